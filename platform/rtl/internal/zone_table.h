// A time zone's offsets from UTC over time: the transitions of a zone file (TZif) and the rule for
// the instants after the last one, or a POSIX rule alone. Converts both ways without the C
// library, whose conversions take a process-wide lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/rtl/internal/posix_zone_rule.h"

namespace qz::rtl::rtl_internal {

class ZoneTable {
 public:
  // Reads the bytes of a zone file; nullopt for anything malformed (offsets beyond 25:59:59
  // included), and for files that count leap seconds (whose instants are not POSIX seconds).
  static std::optional<ZoneTable> FromTzif(std::string_view bytes);
  static ZoneTable FromRule(const PosixZoneRule& rule);

  // Seconds east of UTC in force at a UTC instant (seconds since 1970-01-01).
  std::int32_t OffsetAt(std::int64_t utc) const;
  // The UTC instant of a local wall-clock time (seconds since 1970-01-01 as if local were UTC).
  // A time that a change skips or repeats is read with the offset in force before that change:
  // 02:30 on a spring-forward night is 03:30 daylight time, a repeated 02:30 the first one.
  std::int64_t ToUtc(std::int64_t local) const;

 private:
  std::vector<std::int64_t> transitions_;  // ascending UTC instants
  std::vector<std::int32_t> offsets_;      // in force from the transition of the same index
  std::int32_t initial_offset_ = 0;        // before the first transition
  std::optional<PosixZoneRule> rule_;      // from the last transition on
};

}  // namespace qz::rtl::rtl_internal
