// The rows the execute page shows for a failed execution: the exception's class name, then its
// whole message, one row per line.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace qz::apiexplorer_internal {

std::vector<std::string> ErrorLines(const std::exception& error);

// Appends the lines of `text` to `lines`, whether they end in CR LF, LF or CR, with their control
// characters made visible (rtl::EscapeControls); a line break at the end of `text` ends its last
// line.
void AppendLines(std::string_view text, std::vector<std::string>& lines);

}  // namespace qz::apiexplorer_internal
