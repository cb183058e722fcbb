// TQZRfc3339: RFC 3339 text of the platform's local date-times, for JSON values and URLs.
#pragma once

#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/rtl/date_time.h"

namespace qz {

class QZ_EXPORT TQZRfc3339 {
 public:
  // "yyyy-mm-ddThh:nn:ss.zzz" then "Z" or "+hh:mm"/"-hh:mm": the local zone's offset in force at
  // that date, so the text names the same instant in any zone.
  static std::string ToStr(double date_time);
  // "yyyy-mm-dd".
  static std::string DateToStr(double date);
  // A date, optionally "T" (or "t") and a time with seconds, optional fraction and zone; returns
  // local time. A leap second (ss = 60) reads as hh:nn:59.999. Throws rtl::ConvertError "Invalid
  // RFC-3339 DateTime: <text>" (its control characters escaped, rtl::EscapeControls) when a
  // required field or separator is missing, and the date or time encoding error for out-of-range
  // fields.
  static double Parse(std::string_view text);
  // The zone's abbreviation for the current moment, ":00" appended when it holds no colon.
  static std::string TimeZoneToStr(const rtl::TimeZone& zone);
  static std::string LocalTimeZone();
};

}  // namespace qz
