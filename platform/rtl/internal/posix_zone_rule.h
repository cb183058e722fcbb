// A POSIX TZ rule ("CET-1CEST,M3.5.0,M10.5.0/3"): a standard offset and, optionally, a daylight
// saving offset in force between two yearly dates. Zone files end with one for the years after
// their last transition.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qz::rtl::rtl_internal {

class PosixZoneRule {
 public:
  // Reads "std offset [dst [offset] ,start[/time],end[/time]]"; nullopt for text that is no such
  // rule, and for a daylight saving name without dates (whose dates the C library takes from
  // elsewhere).
  static std::optional<PosixZoneRule> Parse(std::string_view text);

  // Seconds east of UTC in force at a UTC instant (seconds since 1970-01-01).
  std::int32_t OffsetAt(std::int64_t utc) const;

 private:
  // A yearly date: Jn (1..365, February 29 never counted), n (0..365) or Mm.w.d.
  struct Change {
    enum class Kind { kJulian, kZeroBased, kMonthWeekDay } kind = Kind::kMonthWeekDay;
    int day = 0;  // Jn and n
    int month = 0, week = 0, weekday = 0;
    std::int32_t time = 7200;  // seconds after local midnight, in the offset before the change
  };

  // UTC instant of the change in a year, `offset` being the one in force before it.
  static std::int64_t ChangeAt(const Change& change, int year, std::int32_t offset);

  std::int32_t std_offset_ = 0;
  std::optional<std::int32_t> dst_offset_;
  Change start_, end_;
};

}  // namespace qz::rtl::rtl_internal
