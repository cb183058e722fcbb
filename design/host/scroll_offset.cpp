/*
 * Holds a scroll position between 0 and the content height less the page, and mirrors it to a
 * scroll bar. Bar requests, wheel turns and ShowRange all go through ScrollTo, which clamps,
 * updates the bar and then runs on_scroll. SetExtent may move the position without running
 * on_scroll, so its caller repaints.
 */
#include "design/host/scroll_offset.h"

#include <algorithm>

namespace qz::design {

ScrollOffset::ScrollOffset(ui::Control& view, int line) : bar_(view), line_(line) {
  bar_.OnScroll = [this](ui::ScrollCode code, int position) {
    switch (code) {
      case ui::ScrollCode::scLineUp:
        ScrollTo(position_ - line_);
        break;
      case ui::ScrollCode::scLineDown:
        ScrollTo(position_ + line_);
        break;
      case ui::ScrollCode::scPageUp:
        ScrollTo(position_ - page_);
        break;
      case ui::ScrollCode::scPageDown:
        ScrollTo(position_ + page_);
        break;
      case ui::ScrollCode::scTrack:
        ScrollTo(position);
        break;
      case ui::ScrollCode::scTop:
        ScrollTo(0);
        break;
      case ui::ScrollCode::scBottom:
        // Asks for more than the highest position and relies on the clamp in ScrollTo.
        ScrollTo(content_);
        break;
    }
  };
}

void ScrollOffset::SetExtent(int content, int page) {
  content_ = std::max(0, content);
  page_ = std::max(1, page);
  // With content 96 and page 60 the highest position is 36, so an offset of 50 is pulled back to
  // 36.
  position_ = std::clamp(position_, 0, std::max(0, content_ - page_));
  Update();
}

bool ScrollOffset::ScrollTo(int position) {
  position = std::clamp(position, 0, std::max(0, content_ - page_));
  if (position == position_) return false;
  position_ = position;
  Update();
  if (on_scroll) on_scroll();
  return true;
}

bool ScrollOffset::Wheel(int wheel_delta) {
  return ScrollTo(position_ + (wheel_delta < 0 ? line_ : -line_));
}

// A range taller than the page shows its top, which is what the min is for. From position 0 with
// page 60, the range 60 to 96 scrolls to min(60, 36) = 36.
void ScrollOffset::ShowRange(int top, int bottom) {
  if (top < position_)
    ScrollTo(top);
  else if (bottom > position_ + page_)
    ScrollTo(std::min(top, bottom - page_));
}

void ScrollOffset::Update() { bar_.SetParams(0, content_ - 1, page_, position_); }

}  // namespace qz::design
