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

// Checks every entry name first and refuses the archive when one is unsafe, so nothing is
// written; then extracts, overwriting existing files. Symbolic-link entries are written as plain
// files. Throws EZipError with libzip's or the system's text.
void ExtractZip(const std::string& zip_path, const std::string& dest_dir);

}  // namespace qz::setup_internal
