// The pictures of the visual search builder, drawn: the five node pictures of its tree and the
// buttons of its extended page.
#pragma once

#include "platform/ui/component.h"
#include "platform/ui/types.h"

namespace qz {

namespace ui {
class Canvas;
class SpeedButton;
class WinControl;
}  // namespace ui

// 0 group, 1 search word, 2 operator, 3 NOT search word, 4 NOT operator.
void DrawPXTRVENodePicture(ui::Canvas& canvas, const ui::Rect& rect, int index);

enum class TPXTRVEButtonPicture { Add, AddOperator, Delete, Group, Ungroup };

// A flat 28 x 26 speed button showing the picture, a Tab stop.
ui::SpeedButton* NewPXTRVEPictureButton(ui::Component& owner, ui::WinControl* parent, int left,
                                        int top, TPXTRVEButtonPicture picture);

}  // namespace qz
