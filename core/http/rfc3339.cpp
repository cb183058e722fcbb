#include "core/http/rfc3339.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/rtl/escaped_controls.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/utc_milliseconds.h"

namespace qz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of digits after the point as a fraction of a second; digits past the 18th are dropped.
double FractionOf(std::string_view run) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                            1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                            1e14, 1e15, 1e16, 1e17, 1e18};
  run = run.substr(0, 18);
  std::int64_t value = 0;
  for (char c : run) value = value * 10 + (c - '0');
  return static_cast<double>(value) / kPowersOfTen[run.size()];
}

// The number of `n` digits at `at`, or -1.
int FixedField(std::string_view text, std::size_t at, std::size_t n) {
  if (text.size() < at + n) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (!IsDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "yyyy-mm-ddThh:nn:ss[.fff]Z", the form services send, with every field in range: read straight
// into milliseconds. False for any other text, which the general reader reads to the same value
// or refuses.
bool ParseUtcQuick(std::string_view text, double& local) {
  rtl::DateTimeParts utc;
  utc.year = FixedField(text, 0, 4);
  utc.month = FixedField(text, 5, 2);
  utc.day = FixedField(text, 8, 2);
  utc.hour = FixedField(text, 11, 2);
  utc.minute = FixedField(text, 14, 2);
  utc.second = FixedField(text, 17, 2);
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' ||
      (text[10] != 'T' && text[10] != 't') || text[13] != ':' || text[16] != ':') {
    return false;
  }
  std::size_t pos = 19;
  std::int64_t fraction_ms = 0;
  if (text[pos] == '.') {
    const std::size_t start = ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    if (pos == start) return false;
    fraction_ms = std::llround(FractionOf(text.substr(start, pos - start)) * 1000);
  }
  if (pos + 1 != text.size() || (text[pos] != 'Z' && text[pos] != 'z')) return false;
  utc.millisecond = 0;
  std::int64_t ms = 0;
  if (!rtl::UtcMillisecondsOf(utc, ms)) return false;  // fields out of range, leap seconds
  local = rtl::LocalFromUtcMilliseconds(ms + fraction_ms);
  return true;
}

// Reads the text left to right; every missing field raises the one conversion error.
class Rfc3339Reader {
 public:
  explicit Rfc3339Reader(std::string_view text) : text_(text) {}

  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  // One or more decimal digits.
  std::string_view DigitRun() {
    const std::size_t start = pos_;
    while (IsDigit(Peek())) ++pos_;
    if (pos_ == start) Fail();
    return text_.substr(start, pos_ - start);
  }

  // A digit group as a date or time field; groups too long for a field saturate (and then fail
  // the date or time encoding).
  int Field() {
    std::int64_t value = 0;
    for (char c : DigitRun()) value = std::min<std::int64_t>(value * 10 + (c - '0'), 0x7fffffff);
    return static_cast<int>(value);
  }

  // A digit group after the point as a fraction of a second.
  double Fraction() { return FractionOf(DigitRun()); }

  void Expect(char c) {
    if (!Accept(c)) Fail();
  }

  bool Accept(char c) {
    if (Peek() != c || c == '\0') return false;
    ++pos_;
    return true;
  }

  // The text often comes from an answer: a CR LF or ESC of its must not break the message.
  [[noreturn]] void Fail() const {
    throw rtl::ConvertError("Invalid RFC-3339 DateTime: " + rtl::EscapeControls(text_));
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string TQZRfc3339::ToStr(double date_time) {
  // The offset in force at that date. A zone's old local mean time is offset by seconds, which
  // the text cannot hold: such dates are written in UTC.
  int offset = rtl::UtcOffsetSecondsAt(date_time);
  if (offset % 60 != 0) {
    date_time = rtl::IncMilliSecond(date_time, -std::int64_t{offset} * 1000);
    offset = 0;
  }
  const rtl::DateTimeParts p = rtl::DecodeDateTime(date_time);
  char text[48];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", p.year, p.month,
                        p.day, p.hour, p.minute, p.second, p.millisecond);
  if (offset == 0) {
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "Z");
  } else {
    const int magnitude = std::abs(offset) / 60;
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%c%02d:%02d",
                  offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  }
  return text;
}

std::string TQZRfc3339::DateToStr(double date) {
  const rtl::DateTimeParts p = rtl::DecodeDateTime(date);
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
  return text;
}

double TQZRfc3339::Parse(std::string_view text) {
  if (double local = 0; ParseUtcQuick(text, local)) return local;
  Rfc3339Reader in(text);
  const int year = in.Field();
  in.Expect('-');
  const int month = in.Field();
  in.Expect('-');
  const int day = in.Field();
  const double date = rtl::EncodeDate(year, month, day);
  if (!in.Accept('T') && !in.Accept('t')) return date;

  const int hour = in.Field();
  in.Expect(':');
  const int minute = in.Field();
  in.Expect(':');
  int second = in.Field();
  double fraction = in.Accept('.') ? in.Fraction() : 0.0;
  // A leap second (23:59:60Z) is held as the last millisecond of its minute: the date-time has no
  // 61st second, and the next second would move it into the next day. It stays on its date and
  // after every earlier instant.
  if (second == 60) {
    second = 59;
    fraction = 0.999;
  }
  bool has_zone = true;
  std::int64_t offset_minutes = 0;
  if (in.Peek() == '+' || in.Peek() == '-') {
    const int sign = in.Peek() == '-' ? -1 : 1;
    in.Accept(in.Peek());
    const int hours = in.Field();
    in.Expect(':');
    const int minutes = in.Field();
    // An offset is refused beyond 23:59, as an out-of-range time field is (the time encoding
    // error); it would move the value by up to millions of years.
    rtl::EncodeTime(hours, minutes, 0, 0);
    offset_minutes = sign * (hours * 60 + minutes);
  } else if (!in.Accept('Z') && !in.Accept('z')) {
    has_zone = false;
  }

  // Milliseconds go on along the calendar, so a fraction rounding up to 1000 ms carries.
  const double whole = rtl::ComposeDateTime(date, rtl::EncodeTime(hour, minute, second, 0));
  const double local = rtl::IncMilliSecond(whole, std::llround(fraction * 1000));
  if (!has_zone) return local;
  return rtl::UtcToLocal(rtl::IncMilliSecond(local, -offset_minutes * 60000));
}

std::string TQZRfc3339::TimeZoneToStr(const rtl::TimeZone& zone) {
  std::string text = zone.Abbreviation();
  if (text.find(':') == std::string::npos) text += ":00";
  return text;
}

std::string TQZRfc3339::LocalTimeZone() { return TimeZoneToStr(rtl::TimeZone::Local()); }

}  // namespace qz
