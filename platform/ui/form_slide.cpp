#include "platform/ui/form_slide.h"

#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/manual_clock.h"

namespace qz::ui {
namespace {

constexpr unsigned kFrameMs = 10;

// A mask of `rows` top rows; none shows as a region outside the window (an empty region would
// mean no mask at all).
QRegion TopRows(const QWidget& widget, int rows) {
  if (rows <= 0) return QRegion(-1, -1, 1, 1);
  return QRegion(0, 0, widget.width(), rows);
}

}  // namespace

int SlideShownRows(SlideDirection direction, unsigned elapsed_ms, unsigned duration_ms,
                   int height) {
  height = std::max(height, 0);
  const std::uint64_t elapsed = std::min(elapsed_ms, duration_ms);
  const int grown = duration_ms == 0
                        ? height
                        : static_cast<int>(elapsed * static_cast<std::uint64_t>(height) /
                                           duration_ms);
  return direction == SlideDirection::sdIn ? grown : height - grown;
}

void SlideForm(Form& form, SlideDirection direction, unsigned duration_ms) {
  form.HandleNeeded();
  QWidget* widget = ui_internal::HandleOf(form).widget;
  if (widget == nullptr) return;
  const std::uint32_t start = TickCount();
  for (;;) {
    const unsigned elapsed = TickCount() - start;
    const int rows = SlideShownRows(direction, elapsed, duration_ms, form.Height());
    const bool done = elapsed >= duration_ms;
    if (done && direction == SlideDirection::sdIn) {
      widget->clearMask();
    } else {
      widget->setMask(TopRows(*widget, rows));
    }
    if (widget->isVisible()) widget->repaint();
    if (done) return;
    Sleep(std::min(kFrameMs, duration_ms - elapsed));
  }
}

}  // namespace qz::ui
