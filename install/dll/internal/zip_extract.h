// ZIP extraction for the setup library, over libzip: every entry of an archive is written below
// a destination folder, keeping the archive's folders.
#pragma once

#include <stdexcept>
#include <string>

namespace qz::setup_internal {

class EZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Refuses an archive that libzip reads otherwise than its stored directory says, and one whose
// entries overlap (zip_stored_names.h), before anything is written. Checks every entry name first
// and refuses the archive when one is unsafe, or when a folder on an entry's path inside the
// destination is a symbolic link, so nothing is written; entries that name nothing ("./") are
// skipped. Then extracts in archive order, creating folders and replacing existing files (a
// symbolic link, FIFO or device at a file's place is replaced, as unzip does, never written
// through); a link found on the way, even one made meanwhile, stops the extraction. Each file is
// written to a temporary beside it that is renamed over it once it is on disk; a folder the
// destination lacks is made under a temporary name beside its own, filled with its files under
// their names and renamed into place once they are on disk. So a full disk or a kill never leaves
// a part of a file at its name, and an extraction removes what killed ones left.
// Symbolic-link entries are written as plain files. Throws EZipError with libzip's text (and
// the entry's file) or the system's; what was extracted before the failing entry stays, and that
// entry's old file is kept as it was.
void ExtractZip(const std::string& zip_path, const std::string& dest_dir);

}  // namespace qz::setup_internal
