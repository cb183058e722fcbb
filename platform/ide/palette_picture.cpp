#include "platform/ide/palette_picture.h"

#include <cctype>

namespace qz::ide {

std::string PalettePictureName(std::string_view class_name, int size) {
  std::string name(class_name);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (size != kPalettePictureSize) name += std::to_string(size);
  return name;
}

}  // namespace qz::ide
