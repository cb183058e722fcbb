// Where the host finds the palette picture of a component class: an image resource named after
// the class in capitals, 24 by 24 pixels, with "16" and "32" appended for the small and the large
// picture (TQZGDRIVE, TQZGDRIVE16, TQZGDRIVE32). A class without one shows the default picture.
// A package registers its pictures when its library is mapped.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::ui {
class Canvas;
}

namespace qz::ide {

inline constexpr int kPalettePictureSize = 24;

// The resource name of the class's picture of that size (16, 24 or 32).
QZ_EXPORT std::string PalettePictureName(std::string_view class_name,
                                         int size = kPalettePictureSize);

// Registers the class's picture of that size; `paint` draws it onto a transparent bitmap when the
// host first loads it. The host leaves out the colour of the bottom-left pixel.
QZ_EXPORT void RegisterPalettePicture(std::string_view class_name, int size,
                                      std::function<void(ui::Canvas&)> paint);

}  // namespace qz::ide
