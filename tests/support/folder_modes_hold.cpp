/*
 * Clears two capabilities from the thread's effective set and later restores the saved sets, which
 * works because the permitted set is left as it was.
 */
#include "tests/support/folder_modes_hold.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace qz::testing {

ScopedFolderModesHold::ScopedFolderModesHold() {
  header_.version = _LINUX_CAPABILITY_VERSION_3;
  if (::syscall(SYS_capget, &header_, old_) != 0) return;
  __user_cap_data_struct now[2] = {old_[0], old_[1]};
  now[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  dropped_ = ::syscall(SYS_capset, &header_, now) == 0;
}

ScopedFolderModesHold::~ScopedFolderModesHold() {
  if (dropped_) ::syscall(SYS_capset, &header_, old_);
}

}  // namespace qz::testing
