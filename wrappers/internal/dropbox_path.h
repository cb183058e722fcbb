// Paths of Dropbox items: a child's path from its folder's path and its name, and an item's name
// from its path. Names are the service's own: Dropbox separates path components by "/" alone, so
// a backslash or a colon is part of a name.
#pragma once

#include <string>

namespace qz::cloudwrap_internal {

// Throws EQZRestWrapperError for a name Dropbox cannot store under a folder: one holding "/", and
// "", "." and "..", which name no item in it.
void CheckDropBoxName(const std::string& name);

// "/" + name under the root (an empty base), otherwise base + "/" + name. The base is a path the
// service gave and is taken as it is; the name is checked by CheckDropBoxName.
std::string CombineDropBoxPath(const std::string& base, const std::string& name);

// The text after the last "/" of a path; "" for the root.
std::string DropBoxName(const std::string& path);

}  // namespace qz::cloudwrap_internal
