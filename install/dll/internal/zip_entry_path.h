// The check that turns a ZIP entry name into a path below the extraction's destination folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz::setup_internal {

// The entry's path relative to the destination ("/" separated, "." and empty parts dropped), or
// nothing for a name that would leave the destination or is malformed: an absolute path, a drive
// ("C:" as the first part), a ".." part (with "\" counting as a separator too; DESIGN, fault
// fixes) or a NUL, which no file name holds. A colon
// elsewhere is kept as part of a name. A name that names
// nothing, made only of separators and "." parts ("./", which archivers write for the top
// folder, or "/"), gives the empty path.
std::optional<std::string> SafeEntryPath(std::string_view name);

}  // namespace qz::setup_internal
