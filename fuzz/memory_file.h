// A file of this process's own in memory (/dev/shm where there is one), in a folder of its own,
// that a fuzz target writes each input into for a reader that takes a path: no input costs a disk
// write, and the path is a plain one (readers that follow no link refuse /proc/self/fd paths).
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"

namespace qz::fuzz {

class MemoryFile {
 public:
  // The file `name` in a new folder.
  explicit MemoryFile(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string folder = (base / "qz-fuzz-XXXXXX").string();
    QZ_FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
    path_ = fs::path(folder) / name;
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QZ_FUZZ_CHECK(fd_ >= 0);
  }
  ~MemoryFile() {
    close(fd_);
    std::error_code ignored;
    std::filesystem::remove_all(path_.parent_path(), ignored);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Makes `bytes` the file's content and gives its path.
  const std::filesystem::path& Write(std::string_view bytes) const {
    QZ_FUZZ_CHECK(ftruncate(fd_, 0) == 0);
    QZ_FUZZ_CHECK(pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    return path_;
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace qz::fuzz
