// Moving a file or folder without ever replacing what is at the target: a rename where the file
// system allows one, and for a file on another file system a copy that is whole before the source
// goes. Each returns 0, or the errno value of what failed.
#pragma once

#include <string>

namespace qz::setup_internal {

// Renames `from` to `to` unless `to` exists (EEXIST), atomically where the file system knows
// RENAME_NOREPLACE, else through RenameByClaim. EXDEV when the two are on different file systems.
int RenameNoReplace(const std::string& from, const std::string& to);

// Claims `to` with an exclusive create of `from`'s kind (a folder for a folder, else a file) and
// renames `from` over the claim, which is removed again when the rename fails: the fallback of
// RenameNoReplace for file systems without RENAME_NOREPLACE.
int RenameByClaim(const std::string& from, const std::string& to);

// Moves the regular file `from` to `to` on another file system: copies its bytes, its mode (less
// set-id bits) and times to a temporary beside `to`, flushes it to disk, names it `to` unless that
// exists, and only then removes `from` (when that fails, the copy goes again). EXDEV for anything
// but a regular file.
int MoveFileAcross(const std::string& from, const std::string& to);

}  // namespace qz::setup_internal
