/*
 * Turns a file name into an absolute path and hands it to the launcher set by SetFileLauncher, or
 * to xdg-open when none is set. The launcher is one function-local static that all callers share
 * and that is set and read without a lock.
 */
#include "platform/ui/file_opener.h"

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

bool OpenFile(const std::string& file) {
  if (file.empty()) return false;
  std::error_code error;
  // With an error_code, a missing or unreachable path gives false here instead of an exception.
  if (!std::filesystem::is_regular_file(file, error)) return false;
  // An absolute path starts with "/", so xdg-open never reads it as an option.
  const std::filesystem::path path = std::filesystem::absolute(file, error);
  if (error) return false;
  // Folds dot segments by text alone: "/srv/a/../b.pdf" becomes "/srv/b.pdf".
  const std::string absolute = path.lexically_normal().string();
  if (Launcher()) return Launcher()(absolute);
  return ui_internal::SpawnXdgOpen(absolute);
}

void SetFileLauncher(std::function<bool(const std::string& file)> launcher) {
  Launcher() = std::move(launcher);
}

}  // namespace qz::ui
