// Stateless graphics helpers of the dialog library.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace qz {

// The picture is given, holds a graphic and the graphic is not empty.
QZ_EXPORT bool ValidPicture(const ui::Picture* picture);
QZ_EXPORT bool ValidIcon(const ui::Icon* icon);
// Sets the brush style and (unless clNone) the pen colour, then draws the rounded rectangle.
QZ_EXPORT void RoundRect(ui::Canvas& canvas, const ui::Rect& rect, int corner_width,
                         int corner_height, ui::Color pen_color, ui::BrushStyle brush_style);

}  // namespace qz
