/*
 * Reads whole files under a size limit and replaces private ones through a temporary. Readers open
 * first and then check the descriptor with fstat, so the file checked is the file read even if the
 * path changes meanwhile. The size is tested twice, from the file's status where that helps and
 * again while reading. The writer goes through create, write, flush and rename in that order, and
 * the old file stays in place until the rename.
 */
#include "platform/rtl/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/internal/temporary_files.h"
#include "platform/rtl/internal/write_all.h"
#include "platform/rtl/unique_fd.h"

namespace qz::rtl {
FileOpenError::FileOpenError(const std::string& path, int error)
    : FileOpenError(Text{"Cannot open file \"" + path + "\". " + std::strerror(error),
                         std::strerror(error), error}) {}
FileOpenError::FileOpenError(const std::string& path, const std::string& reason)
    : FileOpenError(Text{"Cannot open file \"" + path + "\". " + reason, reason}) {}
FileOpenError::FileOpenError(Text text)
    : Exception(std::move(text.message)), reason_(std::move(text.reason)), error_(text.error) {}
FileOpenError::~FileOpenError() = default;

FileWriteError::FileWriteError(const std::string& path, int error)
    : FileOpenError(Text{"Cannot write file \"" + path + "\". " + std::strerror(error),
                         std::strerror(error), error}) {}
FileWriteError::~FileWriteError() = default;

namespace {

// The rest of the file; nullopt as soon as it turns out to hold more than `max_bytes`.
std::optional<Bytes> ReadAll(const UniqueFd& fd, const std::string& path, std::size_t max_bytes) {
  Bytes data;
  std::uint8_t buffer[8192];
  while (true) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    // A signal that interrupts the read before any byte arrives is no error, so the read is
    // repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileOpenError(path, errno);
    if (got == 0) return data;
    // The data never exceeds the limit, so the subtraction cannot wrap, whereas adding the two
    // sizes could. With a limit of 10000 and 8192 bytes held, 1808 more are accepted and 1809 end
    // the read with nullopt.
    if (static_cast<std::size_t>(got) > max_bytes - data.size()) return std::nullopt;
    data.insert(data.end(), buffer, buffer + got);
  }
}

std::string TooLargeText(const std::string& path, std::size_t max_bytes) {
  return "Cannot read file \"" + path + "\". It holds more than " + std::to_string(max_bytes) +
         " bytes";
}

Bytes ReadAllOrReadError(const UniqueFd& fd, const std::string& path, std::size_t max_bytes) {
  std::optional<Bytes> data = ReadAll(fd, path, max_bytes);
  if (!data) throw ReadError(TooLargeText(path, max_bytes));
  return std::move(*data);
}

// `path` opened for reading without following a link or blocking, refused unless it is a regular
// file that `owner` owns and nobody else may write.
UniqueFd OpenPrivate(const std::string& path, uid_t owner, struct stat& info) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (fd.Get() < 0) throw FileOpenError(path, errno);
  if (::fstat(fd.Get(), &info) != 0) throw FileOpenError(path, errno);
  if (!S_ISREG(info.st_mode)) throw FileOpenError(path, "Not a regular file");
  if (info.st_uid != owner) throw FileOpenError(path, "Owned by another user");
  // Only write permission counts here: mode 0644 passes, 0664 is refused.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    throw FileOpenError(path, "Writable by other users");
  }
  return fd;
}

// The file open at `fd` (or the error that opening it gave), read as ReadWholeFile reads.
Bytes ReadOpened(const UniqueFd& fd, const std::string& path, std::size_t max_bytes) {
  struct stat info {};
  // For a failed open this reports the errno that open left, so a caller must do nothing between
  // opening and this call that could change it.
  if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) throw FileOpenError(path, errno);
  // A folder is let through to the read, which names it as the system does.
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    throw FileOpenError(path, "Not a regular file");
  }
  // This spares reading a file already known to be too large. The read still counts its bytes,
  // since a file may grow after fstat or, as under /proc, report a size of 0.
  if (static_cast<std::uint64_t>(info.st_size) > max_bytes) {
    throw ReadError(TooLargeText(path, max_bytes));
  }
  return ReadAllOrReadError(fd, path, max_bytes);
}

}  // namespace

Bytes ReadWholeFile(const std::string& path, std::size_t max_bytes) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  return ReadOpened(fd, path, max_bytes);
}

Bytes ReadWholeFileAt(int dir_fd, const std::string& name, const std::string& shown,
                      std::size_t max_bytes) {
  // O_NOFOLLOW guards the last component only, and an absolute `name` would make openat ignore
  // `dir_fd`, so `name` should be a plain entry name.
  const UniqueFd fd(
      ::openat(dir_fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW));
  return ReadOpened(fd, shown, max_bytes);
}

Bytes ReadPrivateFile(const std::string& path, std::size_t max_bytes) {
  struct stat info {};
  const UniqueFd fd = OpenPrivate(path, ::geteuid(), info);
  return ReadAllOrReadError(fd, path, max_bytes);
}

Bytes ReadOwnedFile(const std::string& path, uid_t owner, std::size_t max_bytes) {
  struct stat info {};
  const UniqueFd fd = OpenPrivate(path, owner, info);
  std::optional<Bytes> data;
  // A size over the limit leaves `data` empty, so it ends in the same EFBIG error as a file found
  // too long while reading.
  if (static_cast<std::uint64_t>(info.st_size) <= max_bytes) data = ReadAll(fd, path, max_bytes);
  if (!data) throw FileOpenError(path, EFBIG);
  return std::move(*data);
}

void WritePrivateFile(const std::string& path, const Bytes& data) {
  std::string temp;
  UniqueFd fd(internal::CreateTemporaryOf(path, temp));  // created with mode 0600 or less
  if (fd.Get() < 0) throw FileOpenError(path, errno);
  // The error is built by the caller before unlink runs, so unlink cannot disturb its errno. The
  // generic parameter keeps the exact type, so a FileWriteError is thrown as one and not cut down
  // to its base.
  const auto fail = [&](auto error) {
    ::unlink(temp.c_str());
    throw error;
  };
  internal::RemoveLeftoversOf(path);
  if (const int error = internal::WriteAll(fd.Get(), data.data(), data.size()); error != 0) {
    fail(FileWriteError(path, error));
  }
  // Flushed before the rename, since otherwise a crash could leave `path` naming a file whose
  // bytes never reached the disk.
  if (::fsync(fd.Get()) < 0) fail(FileWriteError(path, errno));
  // Closed after the rename: the lock marks the temporary as a living writer's until then.
  if (const int error = internal::RenameWithMode(
          fd.Get(), S_IRUSR | S_IWUSR,
          [&] { return ::rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno; });
      error != 0) {
    fail(FileOpenError(path, error));
  }
  // Release gives up ownership first, so the descriptor is not closed a second time. The rename is
  // already done, so a failure here is reported with the new file in place and no temporary to
  // unlink.
  if (::close(fd.Release()) < 0) throw FileWriteError(path, errno);
}

}  // namespace qz::rtl
