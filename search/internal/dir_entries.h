// Listing a folder for the file search: every entry (with "." and "..") and what the search
// tests of it, in name order. Attributes in the platform's terms: read-only is a missing owner
// write bit, hidden a leading dot, archive a regular file; system and volume never occur. A
// folder is opened relative to its open parent, so a tree's depth is not bound by PATH_MAX.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/unique_fd.h"

namespace qz::search_internal {

// Attribute bits of the file search's attribute word.
inline constexpr int kAttrReadOnly = 1;
inline constexpr int kAttrHidden = 2;
inline constexpr int kAttrSystem = 4;
inline constexpr int kAttrVolume = 8;
inline constexpr int kAttrDirectory = 16;
inline constexpr int kAttrArchive = 32;
inline constexpr int kAttrAnyFile = 511;

// What a search reads of each entry besides its name and whether it is a folder of its own;
// what is not asked for is left at zero, and an entry asked nothing of costs no system call.
struct EntryNeeds {
  bool kind = false;       // kAttrDirectory and kAttrArchive, for a link of its target
  bool read_only = false;  // kAttrReadOnly
  bool size = false;
  bool created = false, accessed = false, modified = false;
};

struct DirEntry {
  std::string name;
  int attributes = 0;           // kAttr* bits
  bool real_directory = false;  // a directory that is not reached through a symbolic link
  // A device or a socket (for a link: its target), whose content a search does not read, as
  // grep skips them when it recurses. Known when `kind` was asked for.
  bool device_or_socket = false;
  int64_t size = 0;
  // Local date-times (days since 1899-12-30); creation falls back to the last write.
  double created = 0, accessed = 0, modified = 0;
};

// Opens the folder `name` (relative to the open folder `parent`, or to the working folder when
// it is AT_FDCWD), following a link only for a folder given by the caller (`follow`). Invalid
// when it cannot be opened; then `unreadable` tells a folder that exists but cannot be opened
// (no access, a loop of links, no descriptor left, ...) from one that is missing or not a folder.
rtl::UniqueFd OpenFolder(int parent, const std::string& name, bool follow, bool& unreadable);

// The entries of the open folder `folder`, sorted by name; empty when it cannot be read (then
// `unreadable` is set) or when `stop`, asked between entries and during the sort, says to stop. A
// folder that may be read but not entered is listed all the same, with what its listing tells of
// each entry.
std::vector<DirEntry> ListFolder(int folder, const EntryNeeds& needs, bool& unreadable,
                                 const std::function<bool()>& stop = {});

}  // namespace qz::search_internal
