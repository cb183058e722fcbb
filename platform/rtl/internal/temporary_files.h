// The temporary files that this library's writers create beside the file they replace, and the
// sweep that removes those a killed writer left. A temporary is hidden and named after its
// target with a marker of ours (".<name>.qz-part-XXXXXX"); while its writer lives it is locked
// and has the mode kTemporaryMode, which no other file is given. The sweep takes a file only when
// all of these show: a user's file of a similar name, or with another mode, is never touched, and
// the temporaries that earlier versions named otherwise are left alone. Exported for the setup
// library's file moves, which the user interface's programs link with the shared library.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/unique_fd.h"

namespace qz::rtl::internal {

// Write-only for the owner: what the writer gives its temporary until it gives it the target's
// mode just before renaming it.
inline constexpr mode_t kTemporaryMode = S_IWUSR;

// The name template of a temporary beside `path`: its folder, ".", its file name and
// ".qz-part-XXXXXX". A file name too long for the temporary's name to fit in NAME_MAX bytes is
// cut at a UTF-8 character boundary; the marker stays whole.
std::string TemporaryTemplateOf(const std::string& path);

// Creates a temporary of `path` open for writing, locks it for as long as the descriptor is open
// and gives it kTemporaryMode (only when it is locked: a file system without locks keeps the 0600
// it is made with, so no sweep ever takes it). Returns the descriptor and sets `temp_path`; -1
// with errno when it cannot be created.
QZ_EXPORT int CreateTemporaryOf(const std::string& path, std::string& temp_path);
// CreateTemporaryOf for the file `name` in the open folder `dir_fd`, for writers that reach their
// folder without following links; `temp_name` is the temporary's name in that folder.
QZ_EXPORT int CreateTemporaryAt(int dir_fd, const std::string& name, std::string& temp_name);

// The owner's alone, with the sticky bit no folder of ours is given otherwise: what a temporary
// folder has while its writer fills it, until it gets its final mode just before it is renamed in.
inline constexpr mode_t kTemporaryFolderMode = S_ISVTX | S_IRWXU;

// A temporary folder of the folder `name` in the open folder `dir_fd`, named as a temporary file
// is, open and locked for as long as `fd` is, of kTemporaryFolderMode (only when it is locked).
// Returns a descriptor below 0 with errno when it cannot be made.
struct TemporaryFolder {
  UniqueFd fd;
  std::string name;
};
QZ_EXPORT TemporaryFolder CreateTemporaryFolderAt(int dir_fd, const std::string& name);
// The temporary folders of `name` in `dir_fd` that killed writers left (in a writer's slot, the
// effective user's, of kTemporaryFolderMode and not locked), each open and locked for the caller
// to remove. Symbolic links are never followed.
QZ_EXPORT std::vector<TemporaryFolder> ClaimLeftoverFoldersAt(int dir_fd, const std::string& name);

// Removes the temporaries of `path` that writers killed before they finished left: files named
// as TemporaryTemplateOf gives with one of the writers' slots ("000000" to "000015") in place of
// "XXXXXX", regular, the effective user's, of kTemporaryMode and not locked (a lock goes with the
// process that held it). Only those names are probed, so the cost does not grow with the folder;
// symbolic links are never followed.
QZ_EXPORT void RemoveLeftoversOf(const std::string& path);
// RemoveLeftoversOf for the files `names` in the open folder `dir_fd`.
QZ_EXPORT void RemoveLeftoversAt(int dir_fd, const std::vector<std::string>& names);

// The process's umask, read without changing it (setting it to read it would change the mode of
// files that other threads create meanwhile); 077 where it cannot be read.
QZ_EXPORT mode_t ProcessUmask();

}  // namespace qz::rtl::internal
