// The local time zone: the one the TZ environment variable names (a zone name, a file path or a
// POSIX rule, as the C library reads it) or else /etc/localtime, read once per TZ value.
#pragma once

#include "platform/rtl/internal/zone_table.h"

namespace qz::rtl::rtl_internal {

// The table of the zone in force; nullptr when it cannot be read, the caller then converting with
// the C library. The table lives until the process ends. Safe on any thread; a change of TZ is
// seen by the next call.
const ZoneTable* LocalZoneTable();

}  // namespace qz::rtl::rtl_internal
