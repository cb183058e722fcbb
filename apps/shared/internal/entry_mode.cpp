#include "apps/shared/internal/entry_mode.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace qz::setup_internal {

int ChangeModeOf(int fd, mode_t mode) {
  if (::fchmod(fd, mode) == 0) return 0;
  if (errno != EBADF) return errno;
  // An O_PATH descriptor: its /proc entry names the very entry it was opened on, never one put at
  // its name since (as glibc's fchmodat does without following links).
  const std::string opened = "/proc/self/fd/" + std::to_string(fd);
  return ::chmod(opened.c_str(), mode) == 0 ? 0 : errno;
}

}  // namespace qz::setup_internal
