/*
 * Builds the resource name of a class's palette picture and registers the painting function under
 * that same name.
 */
#include "platform/ide/palette_picture.h"

#include <cctype>
#include <utility>

#include "platform/ui/graphics.h"

namespace qz::ide {

std::string PalettePictureName(std::string_view class_name, int size) {
  std::string name(class_name);
  // toupper takes no negative character value, which a plain char above 127 can be, hence the
  // inner cast.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (size != kPalettePictureSize) name += std::to_string(size);
  return name;
}

void RegisterPalettePicture(std::string_view class_name, int size,
                            std::function<void(ui::Canvas&)> paint) {
  ui::RegisterImageResource(PalettePictureName(class_name, size), size, size, std::move(paint));
}

}  // namespace qz::ide
