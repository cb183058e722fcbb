// The central directory of a ZIP archive as it is stored, read beside libzip: libzip reads a
// NUL inside a name as a blank, and the stored bytes still tell it. Where the two readings of an
// archive disagree (another end record, another count), the stored names say nothing of what
// libzip extracts, and the caller refuses the archive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qz::setup_internal {

struct StoredEntry {
  std::string name;  // byte for byte
  // The name of the entry's Unicode path field, which libzip takes in place of `name` when the
  // field fits it.
  std::optional<std::string> unicode_name;
  // Where its local header starts, and the size of its data after that header, as the central
  // record (or its zip64 field) gives them.
  uint64_t local_offset = 0;
  uint64_t compressed_size = 0;
};

struct StoredDirectory {
  std::vector<StoredEntry> entries;  // in the order of the directory (libzip's entry indexes)
  std::string comment;               // the archive comment of the end record read
};

// The directory of the archive open at `fd`, found through the last end record whose comment
// reaches the file's end (or, failing that, the last whose comment the file holds); nullopt
// when the end records or the directory cannot be read. Throws nothing.
std::optional<StoredDirectory> ReadStoredDirectory(int fd);

// Whether the entries of `stored`, read from the archive open at `fd`, lie apart: no byte of an
// entry's local header or data is one of another entry's, as unzip 6.0 asks. Entries over one
// body (an "overlap bomb") make a small archive expand many times over. An entry whose local
// header cannot be read counts its fixed part only. Throws nothing.
bool EntriesLieApart(int fd, const StoredDirectory& stored);

}  // namespace qz::setup_internal
