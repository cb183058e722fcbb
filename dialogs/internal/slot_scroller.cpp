#include "dialogs/internal/slot_scroller.h"

#include <algorithm>

#include "dialogs/internal/created_controls.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/system_metrics.h"

namespace qz::dialogs_internal {

void SlotScroller::Begin(ui::WinControl& window, const TRect& viewport, int needed, TColor color) {
  window_ = &window;
  viewport_ = viewport;
  if (needed <= viewport.Height()) {
    Release(window);
    return;
  }
  if (!box_) {
    auto* box = NewControl<ui::ScrollBox>(nullptr, window);
    box->VertScrollBar().SetTracking(true);
    box->SetTabStop(keys_ == Keys::kBox);
    box->OnMouseWheel = [box](ui::Object*, ui::ShiftState, int wheel_delta, TPoint, bool& handled) {
      handled = box->VertScrollBar().ScrollByWheel(wheel_delta);
    };
    box_ = ui::ComponentRef<ui::ScrollBox>(box);
  }
  ui::ScrollBox& box = *box_.get();
  box.SetColor(color);
  box.SetBounds(viewport.left, viewport.top, viewport.Width(), viewport.Height());
  line_ = 0;
  // The children are placed at the scroll position they have; the box measures them at End.
  box.DisableAlign();
}

int SlotScroller::Right(int right) const {
  const int bar = ui::SystemMetrics::VerticalScrollBarWidth();
  if (!box_ || right <= viewport_.right - bar) return right;
  // Beside the bar the control keeps the margin it had from the viewport's edge.
  return right - bar;
}

void SlotScroller::Place(ui::Control& control, const TRect& bounds) {
  ui::ScrollBox* box = box_.get();
  if (box == nullptr) {
    control.SetParent(window_);
    control.SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    return;
  }
  control.SetParent(box);
  // An arrow moves the box by one line of the smallest text it holds.
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(control.GetFont());
  const int line = std::max(1, canvas.TextHeight("Wg"));
  line_ = line_ == 0 ? line : std::min(line_, line);
  box->VertScrollBar().SetIncrement(line_);
  control.SetBounds(bounds.left - viewport_.left,
                    bounds.top - viewport_.top - box->VertScrollBar().Position(), bounds.Width(),
                    bounds.Height());
}

void SlotScroller::End() {
  if (ui::ScrollBox* box = box_.get()) box->EnableAlign();
}

void SlotScroller::PlaceOne(ui::WinControl& window, const TRect& viewport, ui::Control& control,
                            TRect bounds, const std::function<int(int)>& height_at, TColor color) {
  Begin(window, viewport, bounds.top - viewport.top + height_at(bounds.Width()), color);
  bounds.right = Right(bounds.right);
  bounds.bottom = bounds.top + height_at(bounds.Width());
  Place(control, bounds);
  End();
}

void SlotScroller::Release(ui::WinControl& window) {
  ui::ScrollBox* box = box_.get();
  if (box == nullptr) return;
  while (box->ControlCount() > 0) box->Controls(box->ControlCount() - 1)->SetParent(&window);
  FreeControl(box_);
}

}  // namespace qz::dialogs_internal
