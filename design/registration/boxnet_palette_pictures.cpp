// The palette picture of dclboxapi.
#include "design/registration/palette_pictures.h"

namespace {

// Resources of the library: there as soon as it is mapped.
[[maybe_unused]] const bool kRegistered =
    (qz::design::RegisterPalettePictures({"TQZBoxNet"}), true);

}  // namespace
