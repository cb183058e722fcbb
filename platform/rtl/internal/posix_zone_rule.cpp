/*
 * Parses a yearly time zone rule into offsets in seconds east of UTC and picks the one in force at
 * an instant. A cursor feeds the parser, which refuses the whole text at the first piece that does
 * not fit. A lookup turns both yearly dates into UTC instants and compares.
 */
#include "platform/rtl/internal/posix_zone_rule.h"

#include "platform/rtl/internal/civil_days.h"

namespace qz::rtl::rtl_internal {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// The cursor only moves forward: a failed read does not put it back, so the caller must give up
// the parse.
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Accept(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // A zone name: three or more letters, or any text in angle brackets.
  bool Name() {
    if (Accept('<')) {
      const std::size_t close = text_.find('>', pos_);
      if (close == std::string_view::npos || close == pos_) return false;
      pos_ = close + 1;
      return true;
    }
    const std::size_t start = pos_;
    while ((Peek() >= 'A' && Peek() <= 'Z') || (Peek() >= 'a' && Peek() <= 'z')) ++pos_;
    return pos_ - start >= 3;
  }

  // [+|-]hh[:mm[:ss]] in seconds, hours up to `max_hours`.
  bool Duration(int max_hours, std::int32_t& seconds) {
    const bool negative = Accept('-');
    if (!negative) Accept('+');
    int hours = 0, minutes = 0, secs = 0;
    if (!Number(0, max_hours, hours)) return false;
    if (Accept(':')) {
      if (!Number(0, 59, minutes)) return false;
      if (Accept(':') && !Number(0, 59, secs)) return false;
    }
    seconds = (hours * 60 + minutes) * 60 + secs;
    if (negative) seconds = -seconds;
    return true;
  }

  bool Number(int min, int max, int& value) {
    const std::size_t start = pos_;
    value = 0;
    // Three digits are enough for 365 and 167 and cannot overflow; a fourth stays unread and fails
    // whatever is expected next.
    while (Peek() >= '0' && Peek() <= '9' && pos_ - start < 3)
      value = value * 10 + (text_[pos_++] - '0');
    return pos_ > start && value >= min && value <= max;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A template because Change is private to PosixZoneRule: the type is deduced from the member Parse
// passes.
template <class Change>
bool ReadChange(RuleReader& in, Change& change) {
  using Kind = typename Change::Kind;
  if (in.Accept('J')) {
    change.kind = Kind::kJulian;
    if (!in.Number(1, 365, change.day)) return false;
  } else if (in.Accept('M')) {
    change.kind = Kind::kMonthWeekDay;
    if (!in.Number(1, 12, change.month) || !in.Accept('.') || !in.Number(1, 5, change.week) ||
        !in.Accept('.') || !in.Number(0, 6, change.weekday)) {
      return false;
    }
  } else {
    change.kind = Kind::kZeroBased;
    if (!in.Number(0, 365, change.day)) return false;
  }
  // Without a '/', `time` keeps its default of 02:00; with one it may be negative or pass 24
  // hours, moving the change to another day.
  return !in.Accept('/') || in.Duration(167, change.time);
}

}  // namespace

std::optional<PosixZoneRule> PosixZoneRule::Parse(std::string_view text) {
  RuleReader in(text);
  PosixZoneRule rule;
  std::int32_t west = 0;
  if (!in.Name() || !in.Duration(24, west)) return std::nullopt;
  // The text counts west of UTC, hence the sign: "CET-1" reads as -3600 and gives 3600.
  rule.std_offset_ = -west;
  if (in.AtEnd()) return rule;
  if (!in.Name()) return std::nullopt;
  rule.dst_offset_ = rule.std_offset_ + 3600;
  if (in.Peek() != ',') {
    if (!in.Duration(24, west)) return std::nullopt;
    rule.dst_offset_ = -west;
  }
  if (!in.Accept(',') || !ReadChange(in, rule.start_) || !in.Accept(',') ||
      !ReadChange(in, rule.end_) || !in.AtEnd()) {
    return std::nullopt;
  }
  return rule;
}

std::int64_t PosixZoneRule::ChangeAt(const Change& change, int year, std::int32_t offset) {
  const std::int64_t jan1 = DaysFromCivil(year, 1, 1);
  std::int64_t day = 0;
  switch (change.kind) {
    case Change::Kind::kJulian:
      // J60 is March 1 in every year: 59 days after January 1, or 60 in a leap year.
      day = jan1 + change.day - 1 + (IsLeapYear(year) && change.day >= 60);
      break;
    case Change::Kind::kZeroBased:
      day = jan1 + change.day;
      break;
    case Change::Kind::kMonthWeekDay: {
      const std::int64_t first = DaysFromCivil(year, static_cast<unsigned>(change.month), 1);
      const std::int64_t first_weekday = (first % 7 + 11) % 7;  // 1970-01-01 was a Thursday
      // M10.5.0 in 2024: October 1 is a Tuesday (2), so the first Sunday is 5 days on, the 6th;
      // four weeks more give November 3, and the loop steps back to October 27.
      day = first + (change.weekday - first_weekday + 7) % 7 + (change.week - 1) * 7;
      while (day >= first + DaysInMonth(year, change.month)) day -= 7;
      break;
    }
  }
  return day * kSecondsPerDay + change.time - offset;
}

std::int32_t PosixZoneRule::OffsetAt(std::int64_t utc) const {
  if (!dst_offset_) return std_offset_;
  // The changes of the UTC year of the instant, as the C library computes them.
  int year = 0, month = 0, day = 0;
  CivilFromDays(FloorDiv(utc, kSecondsPerDay), year, month, day);
  const std::int64_t start = ChangeAt(start_, year, std_offset_);
  const std::int64_t end = ChangeAt(end_, year, *dst_offset_);
  // A start after the end means daylight saving spans the new year, so either side matches. The
  // start instant is in, the end instant out.
  const bool dst = start <= end ? utc >= start && utc < end : utc >= start || utc < end;
  return dst ? *dst_offset_ : std_offset_;
}

}  // namespace qz::rtl::rtl_internal
