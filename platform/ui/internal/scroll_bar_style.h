// The look of the scroll bars the layer makes itself (a scroll box's, an own-drawn control's): the
// thumb darker than its track, as the platform draws it. Qt's Fusion style draws the thumb
// lighter than the track, which reads as a thumb at the other end.
#pragma once

class QScrollBar;

namespace qz::ui::ui_internal {

// Gives `bar` the layer's scroll bar look (a style the application object owns).
void ApplyScrollBarStyle(QScrollBar& bar);

}  // namespace qz::ui::ui_internal
