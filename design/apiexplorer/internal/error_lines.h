// The rows the execute page shows for a failed execution: the exception's class name, then its
// message, one row per line.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace qz::apiexplorer_internal {

std::vector<std::string> ErrorLines(const std::exception& error);

}  // namespace qz::apiexplorer_internal
