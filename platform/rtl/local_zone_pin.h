// Pins the local time zone of one thread's date-time conversions: while a LocalZonePin lives, the
// thread converts with the zone in force when the outermost pin was made and reads no
// environment (a decode converts thousands of date-times, and finding TZ costs more than the
// conversion). A change of TZ is seen again once the outermost pin ends.
#pragma once

#include "platform/qz_export.h"

namespace qz::rtl {

class QZ_EXPORT LocalZonePin {
 public:
  LocalZonePin();
  ~LocalZonePin();
  LocalZonePin(const LocalZonePin&) = delete;
  LocalZonePin& operator=(const LocalZonePin&) = delete;
};

}  // namespace qz::rtl
