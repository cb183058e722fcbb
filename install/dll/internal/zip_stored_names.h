// The central directory of a ZIP archive as it is stored, read beside libzip: libzip reads a
// NUL inside a name as a blank, and the stored bytes still tell it. Where the two readings of an
// archive disagree (another end record, another count), the stored names say nothing of what
// libzip extracts, and the caller refuses the archive.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qz::setup_internal {

struct StoredEntry {
  std::string name;  // byte for byte
  // The name of the entry's Unicode path field, which libzip takes in place of `name` when the
  // field fits it.
  std::optional<std::string> unicode_name;
};

struct StoredDirectory {
  std::vector<StoredEntry> entries;  // in the order of the directory (libzip's entry indexes)
  std::string comment;               // the archive comment of the end record read
};

// The directory of the archive open at `fd`, found through the last end record whose comment
// reaches the file's end (or, failing that, the last whose comment the file holds); nullopt
// when the end records or the directory cannot be read. Throws nothing.
std::optional<StoredDirectory> ReadStoredDirectory(int fd);

}  // namespace qz::setup_internal
