// The vertical scroll offset of an own-drawn view of the host (the palette, the inspector): a
// scroll bar along the view's right edge while the content is taller than the view, and what the
// bar's requests, a wheel turn and a keyboard move make of the offset, kept within the content.
#pragma once

#include <functional>

#include "platform/ui/control.h"
#include "platform/ui/vert_scroll_bar.h"

namespace qz::design {

class ScrollOffset {
 public:
  // `line`: how far a click on an arrow and a wheel turn scroll.
  ScrollOffset(ui::Control& view, int line);

  int Position() const { return position_; }
  // The height of all that scrolls and of the part of the view that shows it; keeps the offset
  // within them.
  void SetExtent(int content, int page);
  // The width the bar takes from the view (0 while all shows).
  int BarWidth() const { return bar_.Width(); }
  // Moves the offset (clamped); runs on_scroll when it moved, and says whether it did.
  bool ScrollTo(int position);
  // A wheel turn (`wheel_delta` below 0 turns towards the end); whether the offset moved.
  bool Wheel(int wheel_delta);
  // Scrolls as little as it takes to show content from `top` to `bottom`.
  void ShowRange(int top, int bottom);
  // Makes the native bar; the view calls it from its CreateWnd.
  void CreateWnd() { bar_.CreateWnd(); }
  ui::VertScrollBar& Bar() { return bar_; }

  std::function<void()> on_scroll;

 private:
  void Update();

  ui::VertScrollBar bar_;
  int line_;
  int content_ = 0, page_ = 1, position_ = 0;
};

}  // namespace qz::design
