// The walk behind TFileUtils::CopyDirContent. Source and destination are walked as the deletion
// walks its tree (tree_delete.h): every folder is opened relative to its parent without following
// links and every entry copied as what was opened, so an entry swapped for a link meanwhile is
// copied as the link and nothing outside the tree is read. Folders, files, links and FIFOs are made
// relative to the destination folder that was opened; a link or file where a folder is to be made
// is refused, as cp -r refuses it, and a mode is set on what was made. A folder that is one above
// it on the walk (a bind mount's loop), the destination, a folder the copy made or one it is
// copying into (the destination or a folder of it bind-mounted inside the source) is named and
// not entered. Both walks keep their levels on stacks of
// their own and only so many folders open (platform/rtl/internal/walk_levels.h), so neither
// PATH_MAX, the open-file limit nor the thread's stack bounds the depth of a tree it copies.
#pragma once

#include <string>
#include <vector>

#include "apps/shared/FileUtils.h"

namespace qz::setup_internal {

// Copies the entries of `from_dir` that `filter` processes ("." entries only with `copy_hidden`,
// ".svn" never) into `to_dir`, which is made when it is missing. Returns what was not copied, each
// with the reason ("<path> (a socket)"): devices, sockets, folders that cannot be listed and
// loops. A failure to copy an entry raises EOSError naming the entry ("CopyFile: ", "CreateDir: ").
// A missing `from_dir` holds nothing to copy.
std::vector<std::string> CopyFiltered(const std::string& from_dir, const std::string& to_dir,
                                      bool copy_hidden, const TFileUtils::TFilter& filter);

}  // namespace qz::setup_internal
