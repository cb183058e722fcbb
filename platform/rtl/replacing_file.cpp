#include "platform/rtl/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "platform/rtl/internal/temporary_files.h"
#include "platform/rtl/private_file.h"

namespace qz::rtl {
namespace {

// The mode a new file gets from the process's umask, read from /proc (Linux 4.7 and later):
// setting the umask to read it would change the mode of files other threads create meanwhile
// (DESIGN, fault fixes). Without /proc the file stays private (0600).
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (!line.starts_with("Umask:")) continue;
    const unsigned long mask = std::strtoul(line.c_str() + 6, nullptr, 8);
    return 0666 & ~static_cast<mode_t>(mask);
  }
  return 0600;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
  fd_ = internal::CreateTemporaryOf(path_, temp_path_);
  if (fd_ < 0) throw FileOpenError(path_, errno);
  internal::RemoveLeftoversOf(path_);
}

ReplacingFile::~ReplacingFile() {
  // Unlinked before the lock goes with the descriptor, so no sweep sees the file unlocked.
  if (!temp_path_.empty()) unlink(temp_path_.c_str());
  if (fd_ >= 0) close(fd_);
}

std::size_t ReplacingFile::Read(void*, std::size_t) { return 0; }

std::size_t ReplacingFile::Write(const void* buffer, std::size_t count) {
  const char* bytes = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = write(fd_, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileWriteError(path_, errno);
    if (n == 0) throw FileWriteError(path_, ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::int64_t ReplacingFile::Seek(std::int64_t offset, SeekOrigin origin) {
  const int whence = origin == SeekOrigin::kBegin     ? SEEK_SET
                     : origin == SeekOrigin::kCurrent ? SEEK_CUR
                                                      : SEEK_END;
  return lseek(fd_, offset, whence);
}

void ReplacingFile::Commit() {
  struct stat existing {};
  const mode_t mode =
      stat(path_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
  // The temporary's mark goes only after the bytes are on disk, right before the rename; the
  // lock stays until the file is the target.
  if (fsync(fd_) != 0) throw FileWriteError(path_, errno);
  if (fchmod(fd_, mode) != 0) throw FileOpenError(path_, errno);
  if (rename(temp_path_.c_str(), path_.c_str()) != 0) throw FileOpenError(path_, errno);
  temp_path_.clear();
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) throw FileWriteError(path_, errno);
}

}  // namespace qz::rtl
