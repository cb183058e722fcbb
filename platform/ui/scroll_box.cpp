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
constexpr int kScrollBarWidth = SystemMetrics::VerticalScrollBarWidth();
}  // namespace

struct ScrollBox::Impl {
  QPointer<QScrollBar> bar;
};

bool ControlScrollBar::IsScrollBarVisible() const { return range_ > box_.Height(); }

void ControlScrollBar::SetPosition(int position) {
  const int most = std::max(0, range_ - box_.ClientHeight());
  position = std::clamp(position, 0, most);
  if (position == position_) return;
  const int delta = position - position_;
  position_ = position;
  box_.ScrollChildren(delta);
  box_.UpdateScrollBar();
}

bool ControlScrollBar::ScrollByWheel(int wheel_delta) {
  const int before = position_;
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
  const int bar = vert_.IsScrollBarVisible() ? kScrollBarWidth : 0;
  return {0, 0, std::max(0, Width() - bar), Height()};
}

void ScrollBox::ScrollInView(const Control& control) {
  int top = control.Top();
  for (const WinControl* p = control.Parent(); p != nullptr && p != this; p = p->Parent()) {
    top += p->Top();
  }
  const int bottom = top + control.Height();
  if (top < 0) {
    vert_.SetPosition(vert_.Position() + top);
  } else if (bottom > ClientHeight()) {
    vert_.SetPosition(vert_.Position() + std::min(top, bottom - ClientHeight()));
  }
}

void ScrollBox::DescendantFocused(Control& control) { ScrollInView(control); }

void ScrollBox::KeyDown(std::uint16_t& key, ShiftState shift) {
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
      to = vert_.Range();
      break;
    default:
      return;
  }
  vert_.SetPosition(to);
  key = 0;
}

void ScrollBox::ScrollChildren(int delta) {
  const bool was = laying_out_;
  laying_out_ = true;
  for (int i = 0; i < ControlCount(); ++i) {
    Control* c = Controls(i);
    c->SetBounds(c->Left(), c->Top() - delta, c->Width(), c->Height());
  }
  laying_out_ = was;
}

void ScrollBox::MeasureRange() {
  int range = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    const Control* c = Controls(i);
    if (!c->Visible()) continue;
    const int margin =
        c->AlignWithMargins() && c->GetAlign() != Align::alNone ? c->GetMargins().bottom : 0;
    range = std::max(range, c->Top() + vert_.position_ + c->Height() + margin);
  }
  vert_.range_ = range;
}

void ScrollBox::AlignControls() {
  if (laying_out_ || IsDestroying()) return;
  laying_out_ = true;
  // Twice at most: showing or hiding the scroll bar changes the width the children get.
  for (int pass = 0; pass < 2; ++pass) {
    const bool bar_before = vert_.IsScrollBarVisible();
    WinControl::AlignControls();
    for (int i = 0; i < ControlCount(); ++i) {
      Control* c = Controls(i);
      if (c->GetAlign() != Align::alNone)
        c->SetBounds(c->Left(), c->Top() - vert_.position_, c->Width(), c->Height());
    }
    MeasureRange();
    if (vert_.IsScrollBarVisible() == bar_before) break;
  }
  laying_out_ = false;
  vert_.SetPosition(vert_.position_);  // clamps to the new range
  UpdateScrollBar();
}

void ScrollBox::UpdateScrollBar() {
  QScrollBar* bar = impl_->bar;
  if (bar == nullptr) return;
  const QSignalBlocker quiet(bar);
  bar->setVisible(vert_.IsScrollBarVisible());
  bar->setGeometry(Width() - kScrollBarWidth, 0, kScrollBarWidth, Height());
  bar->setRange(0, std::max(0, vert_.range_ - ClientHeight()));
  bar->setPageStep(std::max(1, ClientHeight()));
  bar->setSingleStep(std::max(1, vert_.increment_));
  bar->setValue(vert_.position_);
}

void ScrollBox::CreateNativeWidget() {
  auto* widget = new ui_internal::Bridged<QWidget>(this);
  Native().widget = widget;
  Native().own_drawn = true;
  ui_internal::AddFocusFrame(*widget);
  auto* bar = new QScrollBar(Qt::Vertical, widget);
  ui_internal::ApplyScrollBarStyle(*bar);
  impl_->bar = bar;
  QObject::connect(bar, &QScrollBar::valueChanged, [this, bar](int value) {
    if (vert_.tracking_ || !bar->isSliderDown())
      ui_internal::Guarded([&] { vert_.SetPosition(value); });
  });
  QObject::connect(bar, &QScrollBar::sliderReleased,
                   [this, bar] { ui_internal::Guarded([&] { vert_.SetPosition(bar->value()); }); });
  UpdateScrollBar();
}

void ScrollBox::Paint() {
  Canvas* canvas = GetCanvas();
  canvas->GetBrush().color = GetColor();
  canvas->GetBrush().style = BrushStyle::bsSolid;
  canvas->FillRect({0, 0, Width(), Height()});
}

}  // namespace qz::ui
