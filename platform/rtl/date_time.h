// The platform's date-time: a double counting days since 1899-12-30 in local time, the fraction
// being the time of day. Encoding, decoding, the local time zone and UTC conversion.
#pragma once

#include <cstdint>
#include <string>

#include "platform/qz_export.h"

namespace qz::rtl {

// Days from 1899-12-30 to 1970-01-01.
inline constexpr double kUnixEpochDays = 25569.0;
inline constexpr double kMillisecondsPerDay = 86400000.0;
// The smallest and largest date-times: 0100-01-01 00:00 and 9999-12-31 23:59:59.999.
inline constexpr double kMinDateTime = -657434.0;
inline constexpr double kMaxDateTime = 2958465.0 + 86399999.0 / kMillisecondsPerDay;

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Throws ConvertError "Invalid argument to date encode" outside 1..9999 or an invalid day.
QZ_EXPORT double EncodeDate(int year, int month, int day);
// Throws ConvertError "Invalid argument to time encode" unless h < 24, m < 60, s < 60, ms < 1000.
QZ_EXPORT double EncodeTime(int hour, int minute, int second, int millisecond);
// Date plus time of day; for dates before 1899-12-30 the time still counts forward from midnight.
QZ_EXPORT double ComposeDateTime(double date, double time);
// Fields of a date-time, the time rounded to whole milliseconds.
QZ_EXPORT DateTimeParts DecodeDateTime(double value);
QZ_EXPORT double EncodeDateTime(const DateTimeParts& parts);
// The date-time moved by a number of milliseconds along the calendar (also before 1899-12-30).
QZ_EXPORT double IncMilliSecond(double value, std::int64_t milliseconds);

QZ_EXPORT double Now();
// Conversions with the local zone's offset in force at the given date. A local time that a change
// of offset skips or repeats is read with the offset before the change (02:30 on a spring-forward
// night is 03:30 summer time; a repeated 02:30 is the first one).
QZ_EXPORT double LocalToUtc(double local);
QZ_EXPORT double UtcToLocal(double utc);
// Seconds east of UTC in force at a local date-time: the offset LocalToUtc removes.
QZ_EXPORT int UtcOffsetSecondsAt(double local);

// The local time zone as the platform describes it.
class QZ_EXPORT TimeZone {
 public:
  static const TimeZone& Local();
  // Minutes east of UTC at this moment.
  int CurrentUtcOffsetMinutes() const;
  // "GMT" followed by the current offset: "GMT+01", "GMT-03:30"; "GMT" when the offset is zero.
  std::string Abbreviation() const;
  // The zone's name in the tz database, as services that take zones by name expect it
  // ("Europe/Berlin", "UTC"), where TZ or /etc/localtime names a zone; "UTC" for an empty TZ; ""
  // for a zone they give only by a POSIX rule or a file outside the zone folder or not there.
  std::string Name() const;
};

}  // namespace qz::rtl
