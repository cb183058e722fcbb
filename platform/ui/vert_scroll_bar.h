// VertScrollBar: the vertical scroll bar of an own-drawn control that scrolls its content itself.
// The control sets range, page and position and hears every request of the user (a line or a
// page up or down, the thumb dragged, the ends) through OnScroll; the bar never moves the content.
// It shows along the right edge while the range holds more than one page; the control's
// ClientRect then leaves Width() out.
#pragma once

#include <functional>
#include <memory>

#include "platform/qz_export.h"

namespace qz::ui {

class Control;

enum class ScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scTrack, scTop, scBottom };

class QZ_EXPORT VertScrollBar {
 public:
  explicit VertScrollBar(Control& control);
  ~VertScrollBar();
  VertScrollBar(const VertScrollBar&) = delete;
  VertScrollBar& operator=(const VertScrollBar&) = delete;

  // The range `min` .. `max` (inclusive), the page size and the position, clamped to
  // min .. max - page + 1.
  void SetParams(int min, int max, int page, int position);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Page() const { return page_; }
  int Position() const { return position_; }
  // True while the range holds more than one page.
  bool IsVisible() const { return max_ - min_ + 1 > page_; }
  // The width the bar takes from the control (0 while hidden).
  int Width() const;
  static constexpr int kWidth = 17;

  // What the user asked for; `position` is the thumb's position for scTrack.
  std::function<void(ScrollCode code, int position)> OnScroll;
  // A request as the user makes it on the bar (tests call it directly).
  void Scroll(ScrollCode code, int position = 0);

  // Makes the native bar on the control's window; the control calls it from CreateWnd.
  void CreateWnd();

 private:
  struct Impl;
  void UpdateNative();

  Control& control_;
  int min_ = 0, max_ = 0, page_ = 1, position_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz::ui
