#include "platform/rtl/date_time.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "platform/rtl/exceptions.h"

namespace qz::rtl {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Milliseconds since 1970-01-01 of a date-time's wall-clock fields.
std::int64_t WallClockMs(const DateTimeParts& p) {
  return DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) *
             kMsPerDay +
         ((p.hour * 60 + p.minute) * 60 + p.second) * std::int64_t{1000} + p.millisecond;
}

double FromWallClockMs(std::int64_t ms) {
  std::int64_t days = ms / kMsPerDay;
  std::int64_t rest = ms % kMsPerDay;
  if (rest < 0) {
    rest += kMsPerDay;
    --days;
  }
  return ComposeDateTime(static_cast<double>(days) + kUnixEpochDays,
                         static_cast<double>(rest) / kMillisecondsPerDay);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

double EncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    throw ConvertError("Invalid argument to date encode");
  }
  return static_cast<double>(
             DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))) +
         kUnixEpochDays;
}

double EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999) {
    throw ConvertError("Invalid argument to time encode");
  }
  return static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) /
         kMillisecondsPerDay;
}

double ComposeDateTime(double date, double time) { return date < 0 ? date - time : date + time; }

DateTimeParts DecodeDateTime(double value) {
  double whole = std::trunc(value);
  auto ms = static_cast<std::int64_t>(std::llround(std::fabs(value - whole) * kMillisecondsPerDay));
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

double IncMilliSecond(double value, std::int64_t milliseconds) {
  return FromWallClockMs(WallClockMs(DecodeDateTime(value)) + milliseconds);
}

double Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return UtcToLocal(static_cast<double>(ts.tv_sec) / 86400.0 + kUnixEpochDays +
                    static_cast<double>(ts.tv_nsec / 1000000) / kMillisecondsPerDay);
}

double LocalToUtc(double local) {
  const DateTimeParts p = DecodeDateTime(local);
  std::tm tm{};
  tm.tm_year = p.year - 1900;
  tm.tm_mon = p.month - 1;
  tm.tm_mday = p.day;
  tm.tm_hour = p.hour;
  tm.tm_min = p.minute;
  tm.tm_sec = p.second;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  return FromWallClockMs(static_cast<std::int64_t>(t) * 1000 + p.millisecond);
}

double UtcToLocal(double utc) {
  const std::int64_t ms = WallClockMs(DecodeDateTime(utc));
  const auto t = static_cast<std::time_t>(FloorDiv(ms, 1000));
  std::tm tm{};
  localtime_r(&t, &tm);
  return FromWallClockMs(ms + static_cast<std::int64_t>(tm.tm_gmtoff) * 1000);
}

const TimeZone& TimeZone::Local() {
  static const TimeZone local;
  return local;
}

int TimeZone::CurrentUtcOffsetMinutes() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return static_cast<int>(tm.tm_gmtoff / 60);
}

std::string TimeZone::Abbreviation() const {
  const int offset = CurrentUtcOffsetMinutes();
  if (offset == 0) return "GMT";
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
