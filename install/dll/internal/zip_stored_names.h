// The entry names of a ZIP archive as its central directory stores them. libzip reads a NUL
// inside a name as a blank; the stored bytes still tell it.
#pragma once

#include <string>
#include <vector>

namespace qz::setup_internal {

// The names in the order of the central directory (libzip's entry indexes), byte for byte;
// empty when the archive's end records or its central directory cannot be read. Throws nothing.
std::vector<std::string> StoredEntryNames(const std::string& zip_path);

}  // namespace qz::setup_internal
