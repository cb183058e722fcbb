/*
 * Keeps range, page and position in the owner and mirrors them into a native Qt scroll bar along
 * the right edge of the control's window. Values flow down through SetParams and UpdateNative;
 * user actions flow up from actionTriggered through kActions and Scroll to OnScroll, whose handler
 * answers by calling SetParams if the position is to change. Until CreateWnd has found a window
 * the values are only stored.
 */
#include "platform/ui/vert_scroll_bar.h"

#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "platform/ui/control.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/scroll_bar_style.h"

namespace qz::ui {
namespace {

constexpr std::pair<int, ScrollCode> kActions[] = {
    {QAbstractSlider::SliderSingleStepSub, ScrollCode::scLineUp},
    {QAbstractSlider::SliderSingleStepAdd, ScrollCode::scLineDown},
    {QAbstractSlider::SliderPageStepSub, ScrollCode::scPageUp},
    {QAbstractSlider::SliderPageStepAdd, ScrollCode::scPageDown},
    {QAbstractSlider::SliderToMinimum, ScrollCode::scTop},
    {QAbstractSlider::SliderToMaximum, ScrollCode::scBottom},
    {QAbstractSlider::SliderMove, ScrollCode::scTrack},
};

}  // namespace

// Places the native bar whenever the control's window changes size.
struct VertScrollBar::Impl : QObject {
  explicit Impl(VertScrollBar& owner) : bar_owner(owner) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == host) bar_owner.UpdateNative();
    return false;
  }
  VertScrollBar& bar_owner;
  QPointer<QWidget> host;
  QPointer<QScrollBar> bar;
  bool updating = false;
};

VertScrollBar::VertScrollBar(Control& control)
    : control_(control), impl_(std::make_unique<Impl>(*this)) {}

VertScrollBar::~VertScrollBar() {
  // Both QPointers are null if Qt has already destroyed the window with its child bar, so nothing
  // is deleted twice.
  if (impl_->host) impl_->host->removeEventFilter(impl_.get());
  delete impl_->bar.data();
}

int VertScrollBar::Width() const { return IsVisible() ? kWidth : 0; }

void VertScrollBar::SetParams(int min, int max, int page, int position) {
  min_ = min;
  max_ = std::max(min, max);
  page_ = std::max(1, page);
  // The last position shows the last full page: 0 to 99 with a page of 10 stops at 90. The inner
  // max keeps clamp's bounds in order when the page exceeds the range.
  position_ = std::clamp(position, min_, std::max(min_, max_ - page_ + 1));
  UpdateNative();
}

void VertScrollBar::Scroll(ScrollCode code, int position) {
  if (OnScroll) OnScroll(code, position);
}

void VertScrollBar::CreateWnd() {
  QWidget* host = ui_internal::HandleOf(control_).widget;
  // A repeated call for the same window keeps its bar.
  if (host == nullptr || host == impl_->host) return;
  if (impl_->host) impl_->host->removeEventFilter(impl_.get());
  delete impl_->bar.data();
  impl_->host = host;
  auto* bar = new QScrollBar(Qt::Vertical, host);
  ui_internal::ApplyScrollBarStyle(*bar);
  impl_->bar = bar;
  host->installEventFilter(impl_.get());
  QObject::connect(bar, &QAbstractSlider::actionTriggered, [this, bar](int action) {
    if (impl_->updating) return;
    // Qt emits actionTriggered with sliderPosition already moved but the value not yet changed, so
    // this is the place asked for.
    const int thumb = bar->sliderPosition();
    for (const auto& [slider_action, code] : kActions) {
      if (slider_action == action) ui_internal::Guarded([&] { Scroll(code, thumb); });
    }
    // The bar shows the control's answer, not its own step.
    if (impl_->bar) bar->setSliderPosition(position_);
  });
  UpdateNative();
}

void VertScrollBar::UpdateNative() {
  QScrollBar* bar = impl_->bar;
  QWidget* host = impl_->host;
  if (bar == nullptr || host == nullptr) return;
  impl_->updating = true;
  const QSignalBlocker quiet(bar);
  bar->setRange(min_, std::max(min_, max_ - page_ + 1));
  bar->setPageStep(page_);
  bar->setValue(position_);
  bar->setGeometry(host->width() - kWidth, 0, kWidth, host->height());
  bar->setVisible(IsVisible());
  impl_->updating = false;
}

}  // namespace qz::ui
