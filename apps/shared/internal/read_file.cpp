#include "apps/shared/internal/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/text.h"
#include "platform/rtl/unique_fd.h"

namespace qz::setup_internal {

std::string ReadWholeFile(const std::string& path) {
  const std::string open_error = "Cannot open file \"" + Echo(path) + "\": ";
  const std::string read_error = "Cannot read file \"" + Echo(path) + "\": ";
  // Opened without blocking, so a FIFO at the name is refused rather than waited on.
  const rtl::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) RaiseOSError(open_error, errno);
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    throw EOSError(open_error + "Not a regular file");
  }
  if (info.st_size > static_cast<off_t>(kMaxFileBytes)) RaiseOSError(read_error, EFBIG);
  std::string bytes;
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(fd.Get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseOSError(read_error, errno);
    if (n == 0) return bytes;
    if (static_cast<std::size_t>(n) > kMaxFileBytes - bytes.size()) RaiseOSError(read_error, EFBIG);
    bytes.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

}  // namespace qz::setup_internal
