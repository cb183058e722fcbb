// What Now reads: the system's real-time clock, or while a ManualWallClock exists, the local
// date-time that clock holds, which moves only when its holder sets it. Tests pin "now" with it,
// so that a run across midnight or New Year still sees one day.
#pragma once

#include <optional>

#include "platform/qz_export.h"

namespace qz::rtl {

class QZ_EXPORT ManualWallClock {
 public:
  // Takes over Now with `local_now` (a date-time in local time); the clock it replaces comes back
  // when this one is freed. Made and freed while no other thread reads the clock.
  explicit ManualWallClock(double local_now);
  ~ManualWallClock();
  ManualWallClock(const ManualWallClock&) = delete;
  ManualWallClock& operator=(const ManualWallClock&) = delete;

  // Any thread may set the time while other threads read it.
  void Set(double local_now);

  // The time of the clock in charge; nullopt while the system's clock is.
  static std::optional<double> ActiveTime();

 private:
  std::optional<double> replaced_;
};

}  // namespace qz::rtl
