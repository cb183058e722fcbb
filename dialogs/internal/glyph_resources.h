// The dialog library's own images (expander glyphs, command-link arrows, shields, check mark),
// registered with the layer's named images on first use.
#pragma once

namespace qz::dialogs_internal {

void RegisterGlyphResources();

}  // namespace qz::dialogs_internal
