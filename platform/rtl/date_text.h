// Dates and times as the user writes them. The formats come from the process's locale (LC_TIME)
// when first used; a program, or a test, may set its own.
//
// Date format tokens: d, dd (day), m, mm (month), yy, yyyy (year); "/" stands for the date
// separator. Time format tokens: h, hh (hour), n, nn (minute), s, ss (second), "ampm" (12-hour
// clock with AM or PM); ":" stands for the time separator. Other characters are written as they
// are.
#pragma once

#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::rtl {

struct QZ_EXPORT FormatSettings {
  char date_separator = '/';
  char time_separator = ':';
  std::string short_date_format = "mm/dd/yyyy";
  std::string long_time_format = "hh:nn:ss";

  // The settings a locale's C date and time formats (nl_langinfo's D_FMT and T_FMT: "%d.%m.%Y",
  // "%H:%M:%S", "%I:%M:%S %p"...) give; what they cannot express keeps the defaults above.
  static FormatSettings FromLocaleFormats(std::string_view date_format,
                                          std::string_view time_format);
  // The settings in use: the process locale's until SetCurrent.
  static FormatSettings Current();
  static void SetCurrent(const FormatSettings& settings);
};

QZ_EXPORT std::string DateToStr(double date_time);
QZ_EXPORT std::string TimeToStr(double date_time);
// The date, then a space and the time unless the time is midnight.
QZ_EXPORT std::string DateTimeToStr(double date_time);

// Reads the numbers in the order of the short date format; a missing year is this year, a
// two-digit year is the one within 50 years of now. Throws ConvertError "'<text>' is not a valid
// date".
QZ_EXPORT double StrToDate(std::string_view text);
// Hours and minutes, optionally seconds and AM or PM. Throws ConvertError "'<text>' is not a valid
// time".
QZ_EXPORT double StrToTime(std::string_view text);
// A date, optionally followed by a space and a time. Throws ConvertError "'<text>' is not a valid
// date and time".
QZ_EXPORT double StrToDateTime(std::string_view text);

}  // namespace qz::rtl
