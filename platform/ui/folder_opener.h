// Showing where a file is: its folder is opened in the user's file manager, through `xdg-open`
// with the folder as its one argument (no shell), so a file name with quotes or shell characters
// reaches it unchanged.
#pragma once

#include <functional>
#include <string>

#include "platform/qz_export.h"

namespace qz::ui {

// The absolute folder that holds `file` (relative names are taken from the working folder).
QZ_EXPORT std::string FolderOfFile(const std::string& file);

// Opens FolderOfFile(file); false when the launcher could not be started or `file` is empty.
QZ_EXPORT bool ShowFileInFolder(const std::string& file);

// Replaces what opens the folder (tests record the folder); an empty function restores
// `xdg-open`.
QZ_EXPORT void SetFolderLauncher(std::function<bool(const std::string& folder)> launcher);

}  // namespace qz::ui
