// Puts the process into a fixed local time zone with an offset and without daylight saving, so
// that every local date-time names one instant and its text reads back to the same value.
#pragma once

#include <cstdlib>
#include <ctime>

namespace qz::fuzz {

inline bool UseFixedLocalZone() {
  static const bool set = [] {
    setenv("TZ", "<+0130>-1:30", 1);
    tzset();
    return true;
  }();
  return set;
}

}  // namespace qz::fuzz
