/*
 * Tests whether pictures and icons hold anything to draw, and draws rounded rectangles, leaving
 * the canvas with the changed brush style and pen colour.
 */
#include "dialogs/QVGraphUtil.h"

namespace qz {

bool ValidPicture(const ui::Picture* picture) {
  // The null tests come first because the later calls need an object.
  return picture != nullptr && picture->GetGraphic() != nullptr && !picture->GetGraphic()->Empty();
}

bool ValidIcon(const ui::Icon* icon) { return icon != nullptr && !icon->Empty(); }

void RoundRect(ui::Canvas& canvas, const ui::Rect& rect, int corner_width, int corner_height,
               ui::Color pen_color, ui::BrushStyle brush_style) {
  canvas.GetBrush().style = brush_style;
  if (pen_color != ui::clNone) canvas.GetPen().color = pen_color;
  canvas.RoundRect(rect, corner_width, corner_height);
}

}  // namespace qz
