#include "platform/rtl/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/private_file.h"

namespace qz::rtl {

FileStream::FileStream(const std::string& path) : FileStream(AT_FDCWD, path, path) {}

FileStream::FileStream(int dir_fd, const std::string& name, const std::string& path) : path_(path) {
  fd_ = ::openat(dir_fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) throw FileOpenError(path, errno);
  // Opened without waiting for a FIFO's writer; reads wait for the bytes of a pipe, which a
  // non-blocking read reports as an error while its writer is slow.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

FileStream::FileStream(Adopted file, std::string path) : path_(std::move(path)), fd_(file.fd) {}

FileStream::~FileStream() { ::close(fd_); }

namespace {

[[noreturn]] void ThrowReadError(const std::string& path, int error) {
  throw ReadError("Cannot read file \"" + path + "\". " + std::strerror(error));
}

}  // namespace

std::size_t FileStream::Read(void* buffer, std::size_t count) {
  std::size_t total = 0;
  auto* out = static_cast<char*>(buffer);
  while (total < count) {
    const ssize_t n = ::read(fd_, out + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowReadError(path_, errno);
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  return total;
}

std::size_t FileStream::Write(const void*, std::size_t) { return 0; }

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
  const int whence = origin == SeekOrigin::kBegin     ? SEEK_SET
                     : origin == SeekOrigin::kCurrent ? SEEK_CUR
                                                      : SEEK_END;
  const off_t at = ::lseek(fd_, offset, whence);
  if (at < 0) ThrowReadError(path_, errno);
  return at;
}

std::int64_t FileStream::Size() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) ThrowReadError(path_, errno);
  return st.st_size;
}

}  // namespace qz::rtl
