// The temporary files that writers create beside a file with mkostemp ("<file><infix>XXXXXX"), as
// a killed writer leaves them behind; each writer judges which of them are stale.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>

namespace qz::rtl::internal {

// Calls `each(folder_fd, name, info)` for every regular file of the effective user in the folder of
// `path` whose name is the file name of `path`, `infix` and six letters or digits, except the one
// of `own` (a path in the same folder); `info` is its lstat. Symbolic links are never followed;
// a folder that cannot be read gives no call.
void ForEachTemporaryOf(
    const std::string& path, std::string_view infix, const std::string& own,
    const std::function<void(int folder_fd, const char* name, const struct stat& info)>& each);

}  // namespace qz::rtl::internal
