// Changing the mode of an entry through a descriptor of it, so that what was checked is what is
// changed.
#pragma once

#include <sys/types.h>

namespace qz::setup_internal {

// Gives the entry open at `fd` the mode `mode`; `fd` may be an O_PATH descriptor, which reaches an
// entry that may not be read (a FIFO, a file of mode 0200) without opening it for reading. Returns
// 0, or the errno value.
int ChangeModeOf(int fd, mode_t mode);

}  // namespace qz::setup_internal
