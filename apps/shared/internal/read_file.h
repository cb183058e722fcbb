// Reading a whole file for the setup units, with errors in their own words.
#pragma once

#include <string>

namespace qz::setup_internal {

// The file's bytes. Throws EOSError "Cannot open file "<path>": <reason>" or "Cannot read file
// ..." (a folder, say), the path as Echo gives it.
std::string ReadWholeFile(const std::string& path);

}  // namespace qz::setup_internal
