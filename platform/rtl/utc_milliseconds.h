// Instants as milliseconds since 1970-01-01 UTC, for readers that take UTC date-times apart
// themselves: the count of a UTC date and time, and the local date-time of such an instant.
#pragma once

#include <cstdint>

#include "platform/qz_export.h"
#include "platform/rtl/date_time.h"

namespace qz::rtl {

// The milliseconds of a UTC date and time into `ms`; false when a field is out of the range
// EncodeDate and EncodeTime accept.
QZ_EXPORT bool UtcMillisecondsOf(const DateTimeParts& utc, std::int64_t& ms);
// The local date-time of an instant, with the offset in force then: UtcToLocal without decoding
// a date-time first.
QZ_EXPORT double LocalFromUtcMilliseconds(std::int64_t ms);

}  // namespace qz::rtl
