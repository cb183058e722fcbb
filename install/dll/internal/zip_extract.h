// ZIP extraction for the setup library, over libzip: every entry of an archive is written below
// a destination folder, keeping the archive's folders.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qz::setup_internal {

class EZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The entry's path relative to the destination ("/" separated, "." and empty parts dropped), or
// nothing for a name that would leave the destination: an absolute path, a drive letter or a
// ".." part, with "\" counting as a separator too (DESIGN, fault fixes).
std::optional<std::string> SafeEntryPath(std::string_view name);

// Checks every entry name first and refuses the archive when one is unsafe, so nothing is
// written; then extracts, overwriting existing files. Symbolic-link entries are written as plain
// files. Throws EZipError with libzip's or the system's text.
void ExtractZip(const std::string& zip_path, const std::string& dest_dir);

}  // namespace qz::setup_internal
