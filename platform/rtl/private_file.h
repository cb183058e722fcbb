// Whole-file reading and the owner-only, all-or-nothing file writing used for saved tokens.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <limits>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/bytes.h"
#include "platform/rtl/exceptions.h"

namespace qz::rtl {

// A file could not be opened, created or replaced: "Cannot open file "%s". %s" with the reason
// (the system's text for `error`, or `reason` as given).
class QZ_EXPORT FileOpenError : public Exception {
 public:
  FileOpenError(const std::string& path, int error);
  FileOpenError(const std::string& path, const std::string& reason);
  ~FileOpenError() override;

  // The reason alone ("No space left on device"), for callers that name the file their own way.
  const std::string& Reason() const noexcept { return reason_; }
  // The system's error behind the reason; 0 for a reason of the library's own.
  int Error() const noexcept { return error_; }

 protected:
  struct Text {
    std::string message;
    std::string reason;
    int error = 0;
  };
  explicit FileOpenError(Text text);

 private:
  std::string reason_;
  int error_;
};

// Bytes could not be written to a file or flushed to its disk (a full disk, a quota, an I/O
// error): "Cannot write file "%s". %s" with the system's text for `error`. A FileOpenError, as
// the file could not be made or replaced.
class QZ_EXPORT FileWriteError : public FileOpenError {
 public:
  FileWriteError(const std::string& path, int error);
  ~FileWriteError() override;
};

// The file's bytes. Opened without blocking: what is no regular file (a FIFO, a device, a socket)
// is refused with FileOpenError ("Not a regular file"), never waited on or read without end.
// Throws FileOpenError when it cannot be opened or read, and ReadError (from binary_stream.h)
// naming it as soon as its size or its bytes show more than `max_bytes`.
QZ_EXPORT Bytes ReadWholeFile(const std::string& path,
                              std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// ReadWholeFile for the entry `name` of the folder open at `dir_fd`, without following a link
// there: what is reached is what the folder holds under that name. `shown` names it in errors.
QZ_EXPORT Bytes ReadWholeFileAt(int dir_fd, const std::string& name, const std::string& shown,
                                std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// ReadWholeFile for a file that holds secrets: a symbolic link is not followed and nothing blocks
// (a FIFO is refused, not waited on); anything but a regular file owned by the effective user and
// writable by nobody else is refused with FileOpenError, so a planted file is never read.
QZ_EXPORT Bytes ReadPrivateFile(const std::string& path,
                                std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// ReadPrivateFile for a file that `owner` owns (a store that a process running as root keeps for
// the user whose folder holds it), refused with FileOpenError ("File too large") as soon as its
// size or its bytes show more than `max_bytes`.
QZ_EXPORT Bytes ReadOwnedFile(const std::string& path, uid_t owner, std::size_t max_bytes);

// Writes `data` to a new file in the same folder, readable and writable by the owner only, flushes
// it to disk and renames it over `path`: readers see the old file or the whole new one, never a
// part, and a replaced file's looser permissions are not inherited. The temporary files of `path`
// that writers killed before they finished left are removed, and no other file (the temporaries
// of platform/rtl/internal/temporary_files.h). Throws FileOpenError, FileWriteError when the
// bytes cannot be written or flushed.
QZ_EXPORT void WritePrivateFile(const std::string& path, const Bytes& data);

}  // namespace qz::rtl
