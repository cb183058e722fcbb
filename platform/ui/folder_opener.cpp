/*
 * Finds the folder that holds a file and passes it to the launcher set by SetFolderLauncher, or to
 * xdg-open when none is set. The file itself is not looked up, so a name that does not exist still
 * yields a folder.
 */
#include "platform/ui/folder_opener.h"

#include <filesystem>
#include <system_error>

#include "platform/ui/internal/xdg_open.h"

namespace qz::ui {
namespace {

std::function<bool(const std::string&)>& Launcher() {
  static std::function<bool(const std::string&)> launcher;
  return launcher;
}

}  // namespace

std::string FolderOfFile(const std::string& file) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(file, error);
  // An empty result makes ShowFileInFolder return false. Otherwise, with working folder "/home/u",
  // "docs/a.txt" gives "/home/u/docs".
  if (error) return {};
  // An absolute folder starts with "/", so xdg-open never reads it as an option.
  return path.lexically_normal().parent_path().string();
}

bool ShowFileInFolder(const std::string& file) {
  if (file.empty()) return false;
  const std::string folder = FolderOfFile(file);
  if (folder.empty()) return false;
  if (Launcher()) return Launcher()(folder);
  return ui_internal::SpawnXdgOpen(folder);
}

void SetFolderLauncher(std::function<bool(const std::string& folder)> launcher) {
  Launcher() = std::move(launcher);
}

}  // namespace qz::ui
