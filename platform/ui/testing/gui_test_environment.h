// Headless set-up for user-interface tests: Qt's offscreen platform, the pinned DejaVu fonts and
// the application object; and where tests write their renderings.
#pragma once

#include <string>

namespace qz::ui::testing {

// Sets QT_QPA_PLATFORM=offscreen and FONTCONFIG_FILE (unless already set), then creates the
// application object. Call before anything else of the layer.
void EnsureGuiForTests();

// A folder in the build tree for test renderings (made when missing).
std::string ArtefactDir();

}  // namespace qz::ui::testing
