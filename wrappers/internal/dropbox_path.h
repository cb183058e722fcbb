// Paths of Dropbox items: a child's path from its folder's path and its name, joined by the rules
// of a local path and written with forward slashes.
#pragma once

#include <string>

namespace qz::cloudwrap_internal {

// "/" + name under the root (an empty base); otherwise base and name joined with one separator
// unless the base already ends in one, every backslash turned into "/". Throws
// std::invalid_argument when either part holds a character no local path may hold.
std::string CombineDropBoxPath(const std::string& base, const std::string& name);

// The text after the last "/", "\" or ":" of a path; "" for the root.
std::string DropBoxName(const std::string& path);

}  // namespace qz::cloudwrap_internal
