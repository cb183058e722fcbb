#include "platform/ui/testing/gui_test_environment.h"

#include <cstdlib>
#include <filesystem>

#include "platform/ui/application.h"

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
