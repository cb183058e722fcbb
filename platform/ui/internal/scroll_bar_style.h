// The look of every scroll bar of the layer (a scroll box's, an own-drawn control's, a memo's, a
// combo box's list or another scroll area's): the thumb darker than its track, as the platform
// draws it. Qt's Fusion style draws the thumb lighter than the track, which reads as a thumb at
// the other end.
#pragma once

class QAbstractScrollArea;
class QScrollBar;

namespace qz::ui::ui_internal {

// Gives `bar` the layer's scroll bar look (a style the application object owns).
void ApplyScrollBarStyle(QScrollBar& bar);
// Gives both scroll bars of `area` that look (every bridged scroll area gets it when made).
void ApplyScrollBarStyle(QAbstractScrollArea& area);

}  // namespace qz::ui::ui_internal
