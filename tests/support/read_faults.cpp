#include "tests/support/read_faults.h"

#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

namespace qz::testing {

OutOfDescriptors::OutOfDescriptors() {
  ::getrlimit(RLIMIT_NOFILE, &saved_);
  const int lowest_free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (lowest_free < 0) return;  // out of descriptors already
  ::close(lowest_free);
  const rlimit lowered{static_cast<rlim_t>(lowest_free), saved_.rlim_max};
  ::setrlimit(RLIMIT_NOFILE, &lowered);
}

OutOfDescriptors::~OutOfDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

bool BecomeUser(uid_t uid) {
  const gid_t gid = static_cast<gid_t>(uid);
  return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

}  // namespace qz::testing
