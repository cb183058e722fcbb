// The one writer of the layer's PNG files (bitmaps, renderings of controls, browser pictures):
// the image is encoded in memory and written through rtl::ReplacingFile, so a full disk or a kill
// never leaves a part of a picture at its name.
#pragma once

#include <QImage>
#include <string>

#include "platform/qz_export.h"

namespace qz::ui::ui_internal {

// Writes `image` to `path` as PNG, replacing what is there as a download does (a link is
// followed, a dangling one refused; a FIFO or device is written into). False when the image
// cannot be encoded or the file cannot be written; the old file then stays as it was.
QZ_EXPORT bool WritePngFile(const QImage& image, const std::string& path);

}  // namespace qz::ui::ui_internal
