// Starting `xdg-open` with one argument: found on PATH, run without a shell, input from
// /dev/null, detached so that nothing waits for the program it opens.
#pragma once

#include <string>

namespace qz::ui::ui_internal {

// False when `xdg-open` is not on PATH or could not be started.
bool SpawnXdgOpen(const std::string& argument);

}  // namespace qz::ui::ui_internal
