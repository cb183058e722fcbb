// A fresh temporary folder, removed with everything in it when the object goes away.
#pragma once

#include <filesystem>
#include <optional>

namespace qz::testing {

class TempDir {
 public:
  TempDir();
  // A fresh folder inside `base` (another file system than the usual temporary folder, say).
  explicit TempDir(const std::filesystem::path& base);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Where a test that makes many files or syncs often puts its folder: /dev/shm when it is a
// writable folder (a file system in memory), else the usual temporary folder.
std::filesystem::path MemoryBackedBase();

// Where a test puts a folder on another file system than the usual temporary folder's (to cross
// file systems): /dev/shm when it is a folder on another device, else nothing.
std::optional<std::filesystem::path> OtherFileSystemBase();

}  // namespace qz::testing
