// Writing a whole buffer to a descriptor, for the library's writers of whole files.
#pragma once

#include <cstddef>

#include "platform/qz_export.h"

namespace qz::rtl::internal {

// Writes all `size` bytes of `data` to `fd`, again after an interrupted or short write. 0, or the
// errno value of the write that failed (ENOSPC for one that wrote nothing).
QZ_EXPORT int WriteAll(int fd, const void* data, std::size_t size);

}  // namespace qz::rtl::internal
