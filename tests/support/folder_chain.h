// Deep trees for tests of walks: a chain of folders, each inside the last, made one level at a
// time relative to the one above, so that its depth is not bound by PATH_MAX.
#pragma once

#include <filesystem>
#include <string>

namespace qz::testing {

// Makes `levels` folders named `name` below the folder `top`, each inside the last, and in the
// deepest an empty file `bottom_file` unless that is empty. False when one could not be made.
bool MakeFolderChain(const std::filesystem::path& top, int levels, const std::string& name,
                     const std::string& bottom_file = {});

}  // namespace qz::testing
