// The palette pictures of dclcloudwrap: the People wrapper has none and shows the host's default
// picture; the OneDrive wrapper's belongs to no class the package registers.
#include "design/registration/palette_pictures.h"

namespace {

// Resources of the library: there as soon as it is mapped.
[[maybe_unused]] const bool kRegistered = (qz::design::RegisterPalettePictures({
    "TQZGDriveWrapper", "TQZGTasksWrapper", "TQZGCalendarsWrapper", "TQZDropBoxWrapper",
    "TQZBoxNetWrapper", "TQZOneDriveWrapper"}), true);

}  // namespace
