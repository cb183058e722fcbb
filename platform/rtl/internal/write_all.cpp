/*
 * Loops over write, moving past the bytes each call took, so a zero size returns 0 without a call.
 */
#include "platform/rtl/internal/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace qz::rtl::internal {

int WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // Repeating a write that takes nothing might never end.
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace qz::rtl::internal
