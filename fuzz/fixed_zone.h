// Puts the process into a fixed local time zone with an offset and without daylight saving, so
// that date-times written at the current offset read back with the offset of their own date.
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
