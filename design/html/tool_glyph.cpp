/*
 * Paints a short text on a button-face bitmap the size of the list's images and appends it to that
 * list.
 */
#include "design/html/tool_glyph.h"

#include "platform/ui/canvas.h"

namespace qz::design {

int AddToolGlyph(ui::ImageList& images, const std::string& glyph) {
  const int width = images.Width(), height = images.Height();
  ui::Bitmap picture(width, height);
  ui::Canvas& canvas = picture.GetCanvas();
  canvas.GetBrush().color = ui::clBtnFace;
  canvas.FillRect({0, 0, width, height});
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  canvas.GetFont().SetHeight(height - 3);
  canvas.GetFont().SetColor(ui::clBtnText);
  // An 8 pixel wide text in a 16 pixel image starts at x = 4.
  canvas.TextOut((width - canvas.TextWidth(glyph)) / 2, 1, glyph);
  return images.Add(picture);
}

}  // namespace qz::design
