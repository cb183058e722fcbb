// The temporary files that writers create beside a file with mkostemp ("<file><infix>XXXXXX"), as
// a killed writer leaves them behind; each writer judges which of them are stale.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>

namespace qz::rtl::internal {

// The mkostemp template of a temporary file beside `path`: its folder, its file name, `infix` and
// "XXXXXX". A file name too long for the temporary's name to fit in NAME_MAX bytes is cut (at a
// UTF-8 character boundary); the infix stays whole.
std::string TemporaryTemplateOf(const std::string& path, std::string_view infix);

// Calls `each(folder_fd, name, info)` for every regular file of the effective user in the folder of
// `path` whose name TemporaryTemplateOf(path, infix) gives, six letters or digits in place of
// "XXXXXX", except the one of `own` (a path in the same folder); `info` is its lstat. Symbolic
// links are never followed; a folder that cannot be read gives no call.
void ForEachTemporaryOf(
    const std::string& path, std::string_view infix, const std::string& own,
    const std::function<void(int folder_fd, const char* name, const struct stat& info)>& each);

}  // namespace qz::rtl::internal
