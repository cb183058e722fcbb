/*
 * Scrolls a box by moving its child controls and keeps two native scroll bars in step with them.
 * Position and range live in the two ControlScrollBar members; the Qt bars only mirror them.
 * Wheel, keys, focus changes and bar signals all end in SetPosition, which clamps, shifts the
 * children and refreshes the bars. AlignControls lays out, measures the range and then clamps the
 * positions again. The flag laying_out_ keeps the moving of children from starting another layout.
 */
#include "platform/ui/scroll_box.h"

#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/focus_frame.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/scroll_bar_style.h"
#include "platform/ui/system_metrics.h"

namespace qz::ui {
namespace {
// Both bars are as thick as a vertical one is wide.
constexpr int kScrollBarWidth = SystemMetrics::VerticalScrollBarWidth();
}  // namespace

// QPointer turns null when Qt deletes a bar along with its parent widget, and UpdateScrollBar
// tests for that.
struct ScrollBox::Impl {
  QPointer<QScrollBar> bar;
  QPointer<QScrollBar> horz_bar;
};

bool ControlScrollBar::IsScrollBarVisible() const {
  if (!visible_) return false;
  const bool vertical = kind_ == Kind::kVertical;
  const int room = vertical ? box_.Height() : box_.Width();
  // Both tests for overflow use the full size of the box and not its client size, which itself
  // depends on which bars show.
  if (range_ > room) return true;
  // The other bar, shown because its own content does not fit, takes this one's room.
  const ControlScrollBar& other = vertical ? box_.horz_ : box_.vert_;
  const int other_room = vertical ? box_.Width() : box_.Height();
  // With bars 17 thick, content 90 high in a box 100 high fits until the horizontal bar shows;
  // then only 83 is left and this bar shows too.
  return other.visible_ && other.range_ > other_room && range_ > room - kScrollBarWidth;
}

int ControlScrollBar::ClientExtent() const {
  return kind_ == Kind::kVertical ? box_.ClientHeight() : box_.ClientWidth();
}

void ControlScrollBar::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  box_.AlignControls();
}

void ControlScrollBar::SetPosition(int position) {
  // A range of 300 in a client extent of 100 allows 0 to 200. A bar that may not show allows only
  // 0, so hiding it scrolls the content back at the next layout.
  const int most = visible_ ? std::max(0, range_ - ClientExtent()) : 0;
  position = std::clamp(position, 0, most);
  if (position == position_) return;
  const int delta = position - position_;
  position_ = position;
  if (kind_ == Kind::kVertical) {
    box_.ScrollChildren(0, delta);
  } else {
    box_.ScrollChildren(delta, 0);
  }
  box_.UpdateScrollBar();
}

bool ControlScrollBar::ScrollByWheel(int wheel_delta) {
  const int before = position_;
  // Only the sign of the turn counts, not its size. At either end the clamp leaves the position
  // alone and the result is false.
  SetPosition(before + (wheel_delta < 0 ? increment_ : -increment_));
  return position_ != before;
}

QZ_UI_DEFINE_COMPONENT_CLASS(ScrollBox, WinControl)

ScrollBox::ScrollBox(Component* owner) : WinControl(owner), impl_(std::make_unique<Impl>()) {
  SetControlStyle(Style() | csAcceptsControls);
  SetBounds(0, 0, 185, 41);
}

ScrollBox::~ScrollBox() { Destroying(); }

Rect ScrollBox::ClientRect() const {
  const int beside = vert_.IsScrollBarVisible() ? kScrollBarWidth : 0;
  const int below = horz_.IsScrollBarVisible() ? kScrollBarWidth : 0;
  return {0, 0, std::max(0, Width() - beside), std::max(0, Height() - below)};
}

void ScrollBox::ScrollInView(const Control& control) {
  // Adding up the parents' offsets gives the place relative to this box, already scrolled, so a
  // negative value lies above or left of the visible area.
  int left = control.Left(), top = control.Top();
  for (const WinControl* p = control.Parent(); p != nullptr && p != this; p = p->Parent()) {
    left += p->Left();
    top += p->Top();
  }
  // Scrolls `bar` to show `start` .. `start` + `extent`, the start when they do not fit.
  const auto show = [](ControlScrollBar& bar, int start, int extent) {
    const int end = start + extent, room = bar.ClientExtent();
    if (start < 0) {
      bar.SetPosition(bar.Position() + start);
    } else if (end > room) {
      // In a room of 100, a control at 80 with extent 50 scrolls by 30, just enough to show its
      // end. With extent 150 it scrolls by 80 instead of 130, so its start stays in view.
      bar.SetPosition(bar.Position() + std::min(start, end - room));
    }
  };
  show(vert_, top, control.Height());
  show(horz_, left, control.Width());
}

void ScrollBox::DescendantFocused(Control& control) { ScrollInView(control); }

void ScrollBox::KeyDown(std::uint16_t& key, ShiftState shift) {
  // The inherited handler goes first and can change the key, which is passed by reference.
  WinControl::KeyDown(key, shift);
  if (shift & (ssCtrl | ssAlt)) return;
  const int at = vert_.Position(), page = std::max(1, ClientHeight());
  int to;
  switch (key) {
    case vkUp:
      to = at - vert_.Increment();
      break;
    case vkDown:
      to = at + vert_.Increment();
      break;
    case vkPrior:
      to = at - page;
      break;
    case vkNext:
      to = at + page;
      break;
    case vkHome:
      to = 0;
      break;
    case vkEnd:
      // Beyond the last valid position on purpose: SetPosition clamps it, as it does the other
      // targets.
      to = vert_.Range();
      break;
    default:
      return;
  }
  vert_.SetPosition(to);
  // Marks the key as taken, even when the box was already at its end and did not move.
  key = 0;
}

void ScrollBox::ScrollChildren(int dx, int dy) {
  // Saved and restored rather than cleared, so a call made during a layout does not end that
  // layout's protection.
  const bool was = laying_out_;
  laying_out_ = true;
  for (int i = 0; i < ControlCount(); ++i) {
    Control* c = Controls(i);
    c->SetBounds(c->Left() - dx, c->Top() - dy, c->Width(), c->Height());
  }
  laying_out_ = was;
}

void ScrollBox::MeasureRange() {
  int down = 0, across = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    const Control* c = Controls(i);
    if (!c->Visible()) continue;
    const bool margins = c->AlignWithMargins() && c->GetAlign() != Align::alNone;
    // Children hold scrolled coordinates, so the position is added back: top -40, position 60 and
    // height 30 put the bottom at 50. The position must still be the one the children were moved
    // by.
    down = std::max(
        down, c->Top() + vert_.position_ + c->Height() + (margins ? c->GetMargins().bottom : 0));
    across = std::max(
        across, c->Left() + horz_.position_ + c->Width() + (margins ? c->GetMargins().right : 0));
  }
  vert_.range_ = down;
  horz_.range_ = across;
}

void ScrollBox::AlignControls() {
  if (laying_out_ || IsDestroying()) return;
  laying_out_ = true;
  // Once for each bar at most: showing or hiding one changes the room the children get.
  for (int pass = 0; pass < 3; ++pass) {
    const bool vert_before = vert_.IsScrollBarVisible();
    const bool horz_before = horz_.IsScrollBarVisible();
    WinControl::AlignControls();
    for (int i = 0; i < ControlCount(); ++i) {
      Control* c = Controls(i);
      // The inherited layout puts aligned children at their unscrolled places, so they are shifted
      // here. Unaligned ones already carry the scroll offset and would drift if shifted again.
      if (c->GetAlign() != Align::alNone)
        c->SetBounds(c->Left() - horz_.position_, c->Top() - vert_.position_, c->Width(),
                     c->Height());
    }
    MeasureRange();
    if (vert_.IsScrollBarVisible() == vert_before && horz_.IsScrollBarVisible() == horz_before)
      break;
  }
  // Cleared before the positions are clamped; ScrollChildren sets the flag itself while it moves
  // the children.
  laying_out_ = false;
  vert_.SetPosition(vert_.position_);  // clamps to the new range
  horz_.SetPosition(horz_.position_);
  // Needed although SetPosition also refreshes the bars: it returns early when the position stays
  // the same, while range or size may have changed.
  UpdateScrollBar();
}

void ScrollBox::UpdateScrollBar() {
  const auto sync = [](QScrollBar* bar, const ControlScrollBar& of, const Rect& at) {
    // No bar exists until CreateNativeWidget has run.
    if (bar == nullptr) return;
    // Setting range or value can emit valueChanged, which would call SetPosition while the bar is
    // only half updated.
    const QSignalBlocker quiet(bar);
    bar->setVisible(of.IsScrollBarVisible());
    bar->setGeometry(at.left, at.top, at.Width(), at.Height());
    // The same upper limit as in SetPosition, so the thumb reaches its end exactly where scrolling
    // stops.
    bar->setRange(0, std::max(0, of.range_ - of.ClientExtent()));
    bar->setPageStep(std::max(1, of.ClientExtent()));
    bar->setSingleStep(std::max(1, of.increment_));
    bar->setValue(of.position_);
  };
  const Rect client = ClientRect();
  sync(impl_->bar, vert_, {Width() - kScrollBarWidth, 0, Width(), client.bottom});
  sync(impl_->horz_bar, horz_, {0, Height() - kScrollBarWidth, client.right, Height()});
}

void ScrollBox::CreateNativeWidget() {
  auto* widget = new ui_internal::Bridged<QWidget>(this);
  Native().widget = widget;
  Native().own_drawn = true;
  ui_internal::AddFocusFrame(*widget);
  const auto make = [this, widget](ControlScrollBar& of, Qt::Orientation orientation) {
    auto* bar = new QScrollBar(orientation, widget);
    ui_internal::ApplyScrollBarStyle(*bar);
    QObject::connect(bar, &QScrollBar::valueChanged, [&of, bar](int value) {
      // Without tracking, a drag of the thumb is ignored until sliderReleased applies the final
      // value. Arrow clicks and other changes made without holding the thumb scroll at once.
      if (of.tracking_ || !bar->isSliderDown())
        ui_internal::Guarded([&] { of.SetPosition(value); });
    });
    QObject::connect(bar, &QScrollBar::sliderReleased,
                     [&of, bar] { ui_internal::Guarded([&] { of.SetPosition(bar->value()); }); });
    return bar;
  };
  impl_->bar = make(vert_, Qt::Vertical);
  impl_->horz_bar = make(horz_, Qt::Horizontal);
  UpdateScrollBar();
}

void ScrollBox::Paint() {
  Canvas* canvas = GetCanvas();
  canvas->GetBrush().color = GetColor();
  canvas->GetBrush().style = BrushStyle::bsSolid;
  canvas->FillRect({0, 0, Width(), Height()});
}

}  // namespace qz::ui
