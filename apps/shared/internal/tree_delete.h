// The walk behind TFileUtils::DeleteFromDir. Every folder is opened relative to its parent
// without following links, entries go with unlinkat and folders lose their attributes through
// their own descriptor (DESIGN, fault fixes): a folder swapped for a link while the walk runs
// leads nowhere outside the tree. The walk keeps its levels on a stack of its own and only so
// many folders open (platform/rtl/internal/walk_levels.h), so neither PATH_MAX, the open-file
// limit nor the thread's stack bounds the depth of a tree it deletes.
#pragma once

#include <cstddef>
#include <string>

#include "apps/shared/FileUtils.h"

namespace qz::setup_internal {

// What a deletion could not remove: how many entries, and the first of them with the reason.
struct DeleteLeftovers {
  std::size_t count = 0;
  std::string first_path;
  int first_error = 0;
};

// Deletes the entries of the folder open at `dir_fd` (named `path` for the filter) that `filter`
// processes (all without a filter), a folder with all it holds, and goes into the folders the
// filter skips and descends into when `recursive` is set. An entry that is no folder when it is
// opened as one (a link put in its place) is removed as the entry it has become.
DeleteLeftovers DeleteFiltered(int dir_fd, const std::string& path, bool recursive,
                               const TFileUtils::TFilter& filter);

}  // namespace qz::setup_internal
