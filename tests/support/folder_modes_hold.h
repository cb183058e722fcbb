// Makes file and folder modes hold for the calling thread (and the threads it starts) also when
// the tests run as root: the thread gives up the super-user's right to read, write and enter what
// its modes refuse while the object lives.
#pragma once

#include <linux/capability.h>

namespace qz::testing {

class ScopedFolderModesHold {
 public:
  ScopedFolderModesHold();
  ~ScopedFolderModesHold();
  ScopedFolderModesHold(const ScopedFolderModesHold&) = delete;
  ScopedFolderModesHold& operator=(const ScopedFolderModesHold&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct old_[2]{};
  bool dropped_ = false;
};

}  // namespace qz::testing
