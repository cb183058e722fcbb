// The pictures of the HTML editors' tool buttons: a letter or sign drawn in the button-text colour.
#pragma once

#include <string>

#include "platform/qz_export.h"
#include "platform/ui/graphics.h"

namespace qz::design {

// Adds a picture of `glyph`, centred, to `images` and returns its index.
QZ_EXPORT int AddToolGlyph(ui::ImageList& images, const std::string& glyph);

}  // namespace qz::design
