// Writing a whole file for the setup units, with errors in their own words.
#pragma once

#include <string>
#include <string_view>

namespace qz::setup_internal {

// Replaces the file at `path` with `bytes`, whole or not at all, through rtl::ReplacingFile: a
// link, FIFO, device or socket at `path` is replaced, never opened, as `install` replaces it.
// Throws EOSError "Cannot create file "<path>": <reason>", the path as Echo gives it.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace qz::setup_internal
