/*
 * Creates uniquely named temporary folders, removes them with their object, and chooses base
 * folders by probing /dev/shm.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace qz::testing {

std::filesystem::path MemoryBackedBase() {
  const std::filesystem::path shm = "/dev/shm";
  std::error_code error;
  // With an error code, a missing /dev/shm counts as no folder instead of throwing.
  return std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0
             ? shm
             : std::filesystem::temp_directory_path();
}

std::optional<std::filesystem::path> OtherFileSystemBase() {
  const std::filesystem::path shm = "/dev/shm";
  struct stat here {};
  struct stat there {};
  // Both stat calls must succeed before the device numbers are compared; equal numbers mean the
  // same file system.
  if (::stat(std::filesystem::temp_directory_path().c_str(), &here) != 0 ||
      ::stat(shm.c_str(), &there) != 0 || !S_ISDIR(there.st_mode) || here.st_dev == there.st_dev) {
    return std::nullopt;
  }
  return shm;
}

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& base) {
  // mkdtemp writes the chosen name over the six X's, so it needs a buffer of its own, and path_ is
  // set only afterwards.
  std::string pattern = (base / "qz-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Folders a test made read-only must become writable again before they can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // is_directory follows links, so without the second test a link would change the mode of a
    // folder outside. The mode is changed before the iterator moves on and opens the folder.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace qz::testing
