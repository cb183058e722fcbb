// The temporary files that this library's writers create beside the file they replace, and the
// sweep that removes those a killed writer left. A temporary is hidden and named after its
// target with a marker of ours (".<name>.qz-part-XXXXXX"); it is made with the sticky bit, which
// no other file of ours has (and the kernel ignores on a file), and keeps it with its final mode
// until it has the target's name, so whenever a writer dies its temporary shows the mark; while
// its writer lives it is locked. The sweep takes a file only when all of these show: a user's
// file of a similar name, or without the mark, is never touched, and the temporaries that earlier
// versions named otherwise are left alone. Exported for the setup library's file moves, which the
// user interface's programs link with the shared library.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/unique_fd.h"

namespace qz::rtl::internal {

// What a temporary is made with: the mark and write-only for the owner, until RenameWithMode
// gives it the target's mode.
inline constexpr mode_t kTemporaryMode = S_ISVTX | S_IWUSR;

// The hidden name of a file of ours beside the file `name` (a temporary, a lock): ".", `name` and
// `suffix`, with `name` cut at a UTF-8 character boundary where the whole would not fit in
// NAME_MAX bytes; the suffix stays whole.
QZ_EXPORT std::string HiddenNameBeside(std::string_view name, std::string_view suffix);

// The name template of a temporary beside `path`: its folder and the hidden name of its file
// name with ".qz-part-XXXXXX".
std::string TemporaryTemplateOf(const std::string& path);

// Creates a temporary of `path` of kTemporaryMode, open for writing and locked for as long as the
// descriptor is open (on a file system without locks it is not, and no sweep takes it either).
// A killed writer's temporary in the name it tries is removed first. Returns the descriptor and
// sets `temp_path`; -1 with errno when it cannot be created.
QZ_EXPORT int CreateTemporaryOf(const std::string& path, std::string& temp_path);
// CreateTemporaryOf for the file `name` in the open folder `dir_fd`, for writers that reach their
// folder without following links; `temp_name` is the temporary's name in that folder.
QZ_EXPORT int CreateTemporaryAt(int dir_fd, const std::string& name, std::string& temp_name);

// Gives the temporary open at `fd` its final `mode` (no set-id bit) with the mark, calls `rename`,
// which gives it the target's name (0, else an errno value), and then drops the mark: a writer
// killed before the rename leaves a marked temporary, one killed right after it a whole file
// whose sticky bit (which the kernel ignores on a file) its next write drops. Returns the first
// errno value met.
template <typename Rename>
int RenameWithMode(int fd, mode_t mode, const Rename& rename) {
  if (::fchmod(fd, mode | S_ISVTX) != 0) return errno;
  const int error = rename();
  if (error == 0) static_cast<void>(::fchmod(fd, mode));  // whole at its name either way
  return error;
}

// The owner's alone, with the sticky bit no folder of ours is given otherwise: what a temporary
// folder has while its writer fills it, until it gets its final mode just before it is renamed in.
inline constexpr mode_t kTemporaryFolderMode = S_ISVTX | S_IRWXU;

// A temporary folder of the folder `name` in the open folder `dir_fd`, named as a temporary file
// is, made with kTemporaryFolderMode and open and locked for as long as `fd` is. It holds its
// proof, `mark`: a link whose name and text name the folder itself (by device and inode), owned
// by its writer, so that a folder another user renamed to its name (and gave a link of their own
// making) is never taken for it, and which outlasts the folder's final mode; the writer removes it
// once the folder has its name (RemoveMark). Returns a descriptor below 0 with errno when it cannot
// be made.
struct TemporaryFolder {
  UniqueFd fd;
  std::string name;
  std::string mark;  // empty where no link could be made (the folder is then no leftover's kind)
};
QZ_EXPORT TemporaryFolder CreateTemporaryFolderAt(int dir_fd, const std::string& name);
// Removes the mark of `folder`, once it has its name.
QZ_EXPORT void RemoveMark(TemporaryFolder& folder);
// Removes the mark from the folder open at `folder_fd` where it holds one: a writer that died
// right after it renamed the folder in left it there.
QZ_EXPORT void RemoveStaleMark(int folder_fd);
// The temporary folders of `name` in `dir_fd` that killed writers left (in a writer's slot, the
// effective user's, holding its mark or of kTemporaryFolderMode, and not locked), each open and
// locked for the caller to remove. Where another user may write `dir_fd` (it is another's, or
// open to its group or to all), a folder is taken only with its mark in it, the effective
// user's own: that user may have renamed a folder of ours to the slot's name. Symbolic links are
// never followed.
QZ_EXPORT std::vector<TemporaryFolder> ClaimLeftoverFoldersAt(int dir_fd, const std::string& name);

// Removes the temporaries of `path` that writers killed before they finished left: files named
// as TemporaryTemplateOf gives with one of the writers' slots ("000000" to "000015") in place of
// "XXXXXX", regular, the effective user's, marked (the sticky bit, or the mode 0200 that earlier
// versions marked with) and not locked (a lock goes with the process that held it). Only those
// names are probed, so the cost does not grow with the folder; symbolic links are never followed.
QZ_EXPORT void RemoveLeftoversOf(const std::string& path);
// RemoveLeftoversOf for the files `names` in the open folder `dir_fd`. For many names the folder
// is read instead, as long as it holds no more entries than the names' slots would cost to probe;
// a leftover of a writer that took a random name, with all slots in use, then goes too.
QZ_EXPORT void RemoveLeftoversAt(int dir_fd, const std::vector<std::string>& names);

// The process's umask, read without changing it (setting it to read it would change the mode of
// files that other threads create meanwhile); 077 where it cannot be read.
QZ_EXPORT mode_t ProcessUmask();

}  // namespace qz::rtl::internal
