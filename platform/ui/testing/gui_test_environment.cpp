#include "platform/ui/testing/gui_test_environment.h"

#include <cstdlib>
#include <filesystem>

#include "platform/ui/application.h"

// Leak reports that come from Qt's (WebEngine's Chromium among them) and fontconfig's process-wide
// caches, which live until exit.
// Defined here so that every test that sets up the GUI links it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libQt6Core\n"
         "leak:libQt6Gui\n"
         "leak:libQt6Widgets\n"
         "leak:libQt6WebEngineCore\n"
         "leak:libglib\n"
         "leak:libfreetype\n";
}

namespace qz::ui::testing {

void EnsureGuiForTests() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("FONTCONFIG_FILE", QZ_UI_FONTS_CONF, 0);
  Application::Initialize();
}

std::string ArtefactDir() {
  std::filesystem::path dir = std::filesystem::current_path() / "ui-artefacts";
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace qz::ui::testing
