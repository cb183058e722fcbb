// The local time zone: the one the TZ environment variable names (a zone name, a file path or a
// POSIX rule, as the C library reads it) or else /etc/localtime, read once per TZ value.
#pragma once

#include <string>

#include "platform/rtl/internal/zone_table.h"

namespace qz::rtl::rtl_internal {

// The table of the zone in force; nullptr when it cannot be read, the caller then converting with
// the C library. The table lives until the process ends. Safe on any thread; a change of TZ is
// seen by the next call.
const ZoneTable* LocalZoneTable();

// The zone's name in the tz database ("Europe/Berlin") as TZ or /etc/localtime gives it: a name
// under the zone folder, or the part of a zone file's path (or of the link /etc/localtime is)
// below ".../zoneinfo/", without a "posix/" or "right/" in front; "UTC" for an empty TZ. "" where
// they give none (a POSIX rule, a file elsewhere or not there).
std::string LocalZoneName();

}  // namespace qz::rtl::rtl_internal
