/*
 * Builds the chain by holding one folder descriptor at a time and making and opening the next
 * level relative to it.
 */
#include "tests/support/folder_chain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qz::testing {

bool MakeFolderChain(const std::filesystem::path& top, int levels, const std::string& name,
                     const std::string& bottom_file) {
  int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int level = 0; fd >= 0 && level < levels; ++level) {
    const int next = ::mkdirat(fd, name.c_str(), 0700) == 0
                         ? ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                         : -1;
    ::close(fd);
    // The parent is closed by now, so one descriptor is enough for any depth; -1 ends the loop and
    // gives false.
    fd = next;
  }
  if (fd < 0) return false;
  bool made = true;
  if (!bottom_file.empty()) {
    const int file = ::openat(fd, bottom_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    made = file >= 0;
    if (made) ::close(file);
  }
  ::close(fd);
  return made;
}

}  // namespace qz::testing
