// Opening a document (a help file, a manual) in the user's default program, through `xdg-open`
// with the file's absolute path as its one argument (no shell), so a name with quotes or shell
// characters reaches it unchanged. Only existing regular files are opened.
#pragma once

#include <functional>
#include <string>

#include "platform/qz_export.h"

namespace qz::ui {

// Opens the file; false when it is not an existing regular file or the launcher could not be
// started.
QZ_EXPORT bool OpenFile(const std::string& file);

// Replaces what opens the file (tests record the path); an empty function restores `xdg-open`.
QZ_EXPORT void SetFileLauncher(std::function<bool(const std::string& file)> launcher);

}  // namespace qz::ui
