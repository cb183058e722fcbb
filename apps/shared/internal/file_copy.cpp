#include "apps/shared/internal/file_copy.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <vector>

#include "apps/shared/internal/errors.h"

namespace qz::setup_internal {

void CopyOpenFile(int in_fd, const struct stat& source, rtl::ReplacingFile& out,
                  const std::string& prefix) {
  constexpr std::size_t kCopyChunk = 256 * 1024;
  out.KeepModeOf(source);
  std::vector<char> buffer(kCopyChunk);
  for (;;) {
    const ssize_t n = ::read(in_fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseOSError(prefix, errno);
    if (n == 0) break;
    out.Write(buffer.data(), static_cast<std::size_t>(n));
  }
  out.Commit();
}

}  // namespace qz::setup_internal
