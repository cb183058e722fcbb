// Faults that keep a file that is there from being read, for tests that cause them in a forked
// child (tests/support/in_child.h): no descriptor left, no permission.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

namespace qz::testing {

// Lowers the soft limit of open files to the lowest free descriptor, so that the next open fails
// with EMFILE; the limit is as it was again when the object goes.
class OutOfDescriptors {
 public:
  OutOfDescriptors();
  ~OutOfDescriptors();
  OutOfDescriptors(const OutOfDescriptors&) = delete;
  OutOfDescriptors& operator=(const OutOfDescriptors&) = delete;

 private:
  rlimit saved_{};
};

// Makes the process `uid`'s, with `uid` as its group and no other groups, for good; false when
// it cannot (a process that does not run as root).
bool BecomeUser(uid_t uid);

}  // namespace qz::testing
