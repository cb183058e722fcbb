/*
 * Converts between calendar fields, date-time doubles and UTC. Below zero a double's fraction
 * still counts forward from midnight, so plain addition on it is wrong there; arithmetic therefore
 * goes through WallClockMs, a linear millisecond count, and back through FromWallClockMs. That
 * count carries no zone: the same helpers serve local and UTC fields, and the caller must know
 * which it holds. Offsets come from the zone's own table when there is one, otherwise from the C
 * library.
 */
#include "platform/rtl/date_time.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/internal/civil_days.h"
#include "platform/rtl/internal/local_zone.h"
#include "platform/rtl/manual_wall_clock.h"
#include "platform/rtl/utc_milliseconds.h"

namespace qz::rtl {
namespace {

using rtl_internal::CivilFromDays;
using rtl_internal::DaysFromCivil;
using rtl_internal::DaysInMonth;
using rtl_internal::FloorDiv;

constexpr std::int64_t kMsPerDay = 86400000;

// Milliseconds since 1970-01-01 of a date-time's wall-clock fields.
std::int64_t WallClockMs(const DateTimeParts& p) {
  return DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) *
             kMsPerDay +
         ((p.hour * 60 + p.minute) * 60 + p.second) * std::int64_t{1000} + p.millisecond;
}

double FromWallClockMs(std::int64_t ms) {
  std::int64_t days = ms / kMsPerDay;
  std::int64_t rest = ms % kMsPerDay;
  // Division truncates toward zero, so a negative remainder borrows a day: -1 ms becomes day -1
  // with 86399999 ms, the last millisecond of 1969-12-31.
  if (rest < 0) {
    rest += kMsPerDay;
    --days;
  }
  return ComposeDateTime(static_cast<double>(days) + kUnixEpochDays,
                         static_cast<double>(rest) / kMillisecondsPerDay);
}

// Seconds east of UTC of the local zone at a UTC instant.
std::int32_t OffsetAtUtc(std::int64_t seconds) {
  if (const rtl_internal::ZoneTable* zone = rtl_internal::LocalZoneTable()) {
    return zone->OffsetAt(seconds);
  }
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return static_cast<std::int32_t>(tm.tm_gmtoff);
}

// The month is tested before DaysInMonth is called, so that function only receives months 1 to 12.
bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int millisecond) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
         millisecond >= 0 && millisecond <= 999;
}

}  // namespace

double EncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) throw ConvertError("Invalid argument to date encode");
  return static_cast<double>(
             DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))) +
         kUnixEpochDays;
}

double EncodeTime(int hour, int minute, int second, int millisecond) {
  if (!IsValidTime(hour, minute, second, millisecond)) {
    throw ConvertError("Invalid argument to time encode");
  }
  return static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) /
         kMillisecondsPerDay;
}

// The time moves a negative date away from zero: day -1 at 06:00 is -1.25, not -0.75.
// DecodeDateTime reverses this by taking the fraction's absolute value.
double ComposeDateTime(double date, double time) { return date < 0 ? date - time : date + time; }

DateTimeParts DecodeDateTime(double value) {
  double whole = std::trunc(value);
  auto ms = static_cast<std::int64_t>(std::llround(std::fabs(value - whole) * kMillisecondsPerDay));
  // The next day is whole + 1 for negative dates as well, because the fraction's size is the time
  // of day whatever the sign.
  if (ms >= kMsPerDay) {  // rounding reached the next midnight
    ms = 0;
    whole += 1;
  }
  DateTimeParts p;
  CivilFromDays(static_cast<std::int64_t>(whole - kUnixEpochDays), p.year, p.month, p.day);
  p.millisecond = static_cast<int>(ms % 1000);
  const auto seconds = static_cast<int>(ms / 1000);
  p.second = seconds % 60;
  p.minute = seconds / 60 % 60;
  p.hour = seconds / 3600;
  return p;
}

double EncodeDateTime(const DateTimeParts& p) {
  return ComposeDateTime(EncodeDate(p.year, p.month, p.day),
                         EncodeTime(p.hour, p.minute, p.second, p.millisecond));
}

// Six hours added to -1.25 (06:00) must give -1.5 (12:00); adding 0.25 to the double would give
// -1.0, midnight. The result is also rounded to whole milliseconds.
double IncMilliSecond(double value, std::int64_t milliseconds) {
  return FromWallClockMs(WallClockMs(DecodeDateTime(value)) + milliseconds);
}

double Now() {
  // An active manual clock replaces the system time and its value is returned as it is, with no
  // zone conversion.
  if (const std::optional<double> manual = ManualWallClock::ActiveTime()) return *manual;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return UtcToLocal(static_cast<double>(ts.tv_sec) / 86400.0 + kUnixEpochDays +
                    static_cast<double>(ts.tv_nsec / 1000000) / kMillisecondsPerDay);
}

// The zone's own table where it can be read: the C library's conversions take a process-wide lock.
double LocalToUtc(double local) {
  const std::int64_t ms = WallClockMs(DecodeDateTime(local));
  // The zone lookup works in whole seconds. Rounding down keeps the remainder between 0 and 999
  // before 1970 too: -1 ms is second -1 plus 999 ms, and the remainder is added back at the end.
  const std::int64_t seconds = FloorDiv(ms, 1000);
  std::int64_t utc = 0;
  if (const rtl_internal::ZoneTable* zone = rtl_internal::LocalZoneTable()) {
    utc = zone->ToUtc(seconds);
  } else {
    const DateTimeParts p = DecodeDateTime(local);
    std::tm tm{};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    // A negative value makes mktime work out for itself whether summer time applies.
    tm.tm_isdst = -1;
    utc = std::mktime(&tm);
  }
  return FromWallClockMs(utc * 1000 + (ms - seconds * 1000));
}

double UtcToLocal(double utc) { return LocalFromUtcMilliseconds(WallClockMs(DecodeDateTime(utc))); }

// Checks the fields itself and reports bad ones by returning false, without throwing; `ms` is then
// left unchanged.
bool UtcMillisecondsOf(const DateTimeParts& utc, std::int64_t& ms) {
  if (!IsValidDate(utc.year, utc.month, utc.day) ||
      !IsValidTime(utc.hour, utc.minute, utc.second, utc.millisecond)) {
    return false;
  }
  ms = WallClockMs(utc);
  return true;
}

double LocalFromUtcMilliseconds(std::int64_t ms) {
  // The offset is looked up by the UTC instant, so the result is unambiguous even when local
  // clocks repeat an hour.
  return FromWallClockMs(ms + std::int64_t{OffsetAtUtc(FloorDiv(ms, 1000))} * 1000);
}

// Subtracts the two wall-clock counts: if local 12:00 is 10:00 UTC, the result is 7200.
int UtcOffsetSecondsAt(double local) {
  const std::int64_t local_ms = WallClockMs(DecodeDateTime(local));
  return static_cast<int>((local_ms - WallClockMs(DecodeDateTime(LocalToUtc(local)))) / 1000);
}

const TimeZone& TimeZone::Local() {
  static const TimeZone local;
  return local;
}

int TimeZone::CurrentUtcOffsetMinutes() const { return OffsetAtUtc(std::time(nullptr)) / 60; }

std::string TimeZone::Name() const { return rtl_internal::LocalZoneName(); }

std::string TimeZone::Abbreviation() const {
  const int offset = CurrentUtcOffsetMinutes();
  if (offset == 0) return "GMT";
  // The sign is split off because the remainder of a negative number is negative: -210 minutes
  // becomes 210, giving 3 and 30 for "GMT-03:30".
  const int magnitude = offset < 0 ? -offset : offset;
  char text[16];
  if (magnitude % 60 == 0) {
    std::snprintf(text, sizeof text, "GMT%c%02d", offset < 0 ? '-' : '+', magnitude / 60);
  } else {
    std::snprintf(text, sizeof text, "GMT%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
  }
  return text;
}

}  // namespace qz::rtl
