/*
 * Looks up a class's picture by name and keeps the result in a map that owns the bitmaps, so
 * drawing a class again loads nothing; a class without a picture gets three blocks drawn in code.
 */
#include "design/host/class_pictures.h"

#include <algorithm>

#include "platform/ide/palette_picture.h"

namespace qz::design {

ClassPictures::ClassPictures() = default;
ClassPictures::~ClassPictures() = default;

const ui::Bitmap* ClassPictures::Find(std::string_view class_name) {
  const auto found = loaded_.find(class_name);
  if (found != loaded_.end()) return found->second.get();
  // The entry is made before the resource is looked for, so a miss is remembered as a null picture
  // and not searched for again.
  std::unique_ptr<ui::Bitmap>& picture = loaded_[std::string(class_name)];
  const std::string resource = ide::PalettePictureName(class_name);
  if (ui::ImageResourceExists(resource)) {
    picture = std::make_unique<ui::Bitmap>();
    picture->LoadFromResourceName(resource);
    picture->SetTransparent(true);  // the bottom-left pixel is the key
  }
  return picture.get();
}

void ClassPictures::Draw(ui::Canvas& canvas, ui::Point at, std::string_view class_name) {
  if (const ui::Bitmap* picture = Find(class_name)) {
    canvas.Draw(at.x, at.y, *picture);
  } else {
    DrawDefaultPicture(canvas, ui::RectFromBounds(at.x, at.y, ide::kPalettePictureSize,
                                                  ide::kPalettePictureSize));
  }
}

void DrawDefaultPicture(ui::Canvas& canvas, const ui::Rect& rect) {
  // In a 24-wide square the unit is 4: blocks of 12 by 8 start at 2,2, 6,8 and 10,14, and the last
  // ends at 22,22.
  const int unit = std::max(2, rect.Width() / 6);
  canvas.GetPen().color = ui::clBtnText;
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  const ui::Color fills[] = {ui::clBtnHighlight, ui::clBtnShadow, ui::clHighlight};
  for (int i = 0; i < 3; ++i) {
    canvas.GetBrush().color = fills[i];
    const int left = rect.left + unit / 2 + unit * i;
    const int top = rect.top + unit / 2 + unit * i * 3 / 2;
    canvas.Rectangle({left, top, left + unit * 3, top + unit * 2});
  }
}

}  // namespace qz::design
