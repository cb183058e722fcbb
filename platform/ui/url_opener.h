// Opening a link in the user's default program. Only http, https and mailto links are opened, and
// always through `xdg-open` with the link as one argument (no shell): text shown in dialogs may
// come from error messages or server answers, so nothing else may be launched from it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::ui {

// True for links with the scheme http, https or mailto (any letter case) and no control
// characters.
QZ_EXPORT bool IsOpenableUrl(std::string_view url);

// Opens the link when IsOpenableUrl allows it; returns false otherwise or when the launcher
// could not be started.
QZ_EXPORT bool OpenUrl(const std::string& url);

// Replaces what starts the launcher for links that passed the check (tests record them);
// an empty function restores `xdg-open`.
QZ_EXPORT void SetUrlLauncher(std::function<bool(const std::string& url)> launcher);

}  // namespace qz::ui
