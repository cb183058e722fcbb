// The bound on what a body source of unknown size is read into the temporary folder before it is
// sent: a FIFO, a pipe, a /proc or sysfs file gives no size, so the upload copies it first, and a
// writer that never stops would otherwise fill the disk. One bound for the process, as the
// temporary folder is one for every client.
#pragma once

#include <cstdint>

#include "platform/qz_export.h"

namespace qz {

inline constexpr std::uint64_t kDefaultMaxSpooledBodyBytes = std::uint64_t{1} << 30;  // 1 GiB

// The bound in bytes; a source that gives more fails its request with EQZHttpClient naming it and
// the bound. Safe to change while other threads send; a request reads it when it is built.
QZ_EXPORT std::uint64_t MaxSpooledBodyBytes();
QZ_EXPORT void SetMaxSpooledBodyBytes(std::uint64_t bytes);

}  // namespace qz
