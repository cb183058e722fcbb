/*
 * Converts between date-time doubles and text, driven by one process-wide FormatSettings. The
 * settings are built from the locale on first use, by translating strftime-style directives into
 * this module's own tokens, and live in a slot guarded by a mutex; callers work on copies. Writing
 * decodes the value and expands the tokens in FormatParts. Reading splits the text into numbers
 * with Fields, assigns them by position and lets EncodeDate and EncodeTime check the ranges. The
 * internal readers report failure as an empty optional, which the public StrTo functions turn into
 * a ConvertError quoting the user's text.
 */
#include "platform/rtl/date_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"

namespace qz::rtl {
namespace {

// Function-local statics are built on first use, so the settings also work when called from
// another file's static initializer.
std::mutex& SettingsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<FormatSettings>& SettingsSlot() {
  static std::optional<FormatSettings> settings;
  return settings;
}

// Only the text is lowered, so `token` must be given in lower case. `at` must not exceed
// text.size(), or the unsigned subtraction wraps around.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view token) {
  if (text.size() - at < token.size()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != token[i]) return false;
  }
  return true;
}

// Pads with zeros but never cuts: 5 at width 2 gives "05", 123 stays "123".
std::string Padded(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

// Writes `parts` with `format` (the tokens of the header).
std::string FormatParts(std::string_view format, const DateTimeParts& parts,
                        const FormatSettings& settings) {
  // The whole format is searched first, because the hour is usually written before the AM/PM token
  // that changes its meaning.
  const bool twelve_hours = format.find("ampm") != std::string_view::npos ||
                            format.find("AMPM") != std::string_view::npos;
  int hour = parts.hour;
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  if (twelve_hours) hour = hour % 12 == 0 ? 12 : hour % 12;
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    struct Token {
      std::string_view name;
      std::string text;
    };
    // The first match wins, so a longer token must stand before its own prefix; with "m" ahead of
    // "mm", March would come out as "33" instead of "03".
    const Token tokens[] = {
        {"yyyy", Padded(parts.year, 4)},       {"yy", Padded(parts.year % 100, 2)},
        {"mm", Padded(parts.month, 2)},        {"m", std::to_string(parts.month)},
        {"dd", Padded(parts.day, 2)},          {"d", std::to_string(parts.day)},
        {"hh", Padded(hour, 2)},               {"h", std::to_string(hour)},
        {"nn", Padded(parts.minute, 2)},       {"n", std::to_string(parts.minute)},
        {"ss", Padded(parts.second, 2)},       {"s", std::to_string(parts.second)},
        {"ampm", parts.hour < 12 ? "AM" : "PM"}};
    bool matched = false;
    for (const Token& token : tokens) {
      if (StartsWithNoCase(format, i, token.name)) {
        out += token.text;
        i += token.name.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    const char c = format[i++];
    // Quoted text is copied without its quotes and without token matching. A quote that is never
    // closed takes the rest of the format.
    if (c == '"' || c == '\'') {
      const std::size_t end = format.find(c, i);
      out += format.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
      i = end == std::string_view::npos ? format.size() : end + 1;
    } else if (c == '/') {
      out += settings.date_separator;
    } else if (c == ':') {
      out += settings.time_separator;
    } else {
      out += c;
    }
  }
  return out;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The numbers of `text` between separators; nothing when a field is not a plain number.
std::optional<std::vector<int>> Fields(std::string_view text, char separator) {
  // The whole field must be consumed, so "5x" fails, as do a number too large for int, a negative
  // one and an empty field such as the one after the last separator in "5/3/".
  std::vector<int> fields;
  while (true) {
    const std::size_t end = text.find(separator);
    std::string_view field = Trimmed(text.substr(0, end));
    int value = 0;
    auto [ptr, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || ptr != field.data() + field.size() || value < 0)
      return std::nullopt;
    fields.push_back(value);
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

// Goes through Now(), so an active ManualWallClock also decides the default year and the two-digit
// window.
int ThisYear() { return DecodeDateTime(Now()).year; }

// Being noreturn, it lets the StrTo functions end with this call and no return value.
[[noreturn]] void Refuse(std::string_view text, std::string_view what) {
  throw ConvertError("'" + std::string(text) + "' is not a valid " + std::string(what));
}

// Separates syntax from meaning: Fields yields bare numbers, then the format's letter order says
// which is which. With "dd/mm/yyyy" the order is "dmy", so "5/3/2024" is 5 March.
std::optional<double> ReadDate(std::string_view text, const FormatSettings& settings) {
  const std::optional<std::vector<int>> fields = Fields(text, settings.date_separator);
  if (!fields || fields->size() < 2 || fields->size() > 3) return std::nullopt;
  // The order of day, month and year in the format.
  std::string order;
  for (char c : settings.short_date_format) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((lower == 'd' || lower == 'm' || lower == 'y') && order.find(lower) == std::string::npos)
      order += lower;
  }
  // A format that lacks one of the three letters gives no usable order, so month-day-year is
  // assumed. This also guarantees that the erase below finds its 'y'.
  if (order.size() != 3) order = "mdy";
  // Two numbers keep their relative order without the year: "dmy" becomes "dm".
  if (fields->size() == 2) order.erase(order.find('y'), 1);
  int day = 0, month = 0, year = ThisYear();
  bool short_year = false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int value = (*fields)[i];
    if (order[i] == 'd') day = value;
    if (order[i] == 'm') month = value;
    if (order[i] == 'y') {
      year = value;
      short_year = value < 100;
    }
  }
  // Places the year in the hundred years starting 50 years ago. If this is 2024, the window starts
  // at 1974 and the base is 1900: 74 gives 1974, while 73 gives 1973, which is too early and moves
  // to 2073.
  if (short_year) {
    const int window_start = ThisYear() - 50;
    year += window_start / 100 * 100;
    if (year < window_start) year += 100;
  }
  // EncodeDate rejects impossible days such as 31 February. Its exception is swallowed here so
  // that the caller's message can quote the text entered.
  try {
    return EncodeDate(year, month, day);
  } catch (const ConvertError&) {
    return std::nullopt;
  }
}

std::optional<double> ReadTime(std::string_view text, const FormatSettings& settings) {
  text = Trimmed(text);
  int shift = -1;  // -1: 24-hour clock, 0: AM, 12: PM
  for (auto [suffix, hours] : {std::pair{std::string_view("am"), 0}, {"pm", 12}}) {
    // The length check comes first because size() - 2 would wrap around on shorter text.
    if (text.size() >= 2 && StartsWithNoCase(text, text.size() - 2, suffix)) {
      shift = hours;
      text = Trimmed(text.substr(0, text.size() - 2));
    }
  }
  const std::optional<std::vector<int>> fields = Fields(text, settings.time_separator);
  if (!fields || fields->size() < 2 || fields->size() > 3) return std::nullopt;
  int hour = (*fields)[0];
  if (shift >= 0) {
    // With AM or PM the hour must be 1 to 12. Taking it modulo 12 before adding the shift makes 12
    // AM hour 0, 12 PM hour 12 and 1 PM hour 13.
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + shift;
  }
  try {
    return EncodeTime(hour, (*fields)[1], fields->size() == 3 ? (*fields)[2] : 0, 0);
  } catch (const ConvertError&) {
    return std::nullopt;
  }
}

FormatSettings FromLocale() {
  // An empty locale name selects the one set in the environment, without changing the process's
  // global locale. If it cannot be loaded, the defaults of FormatSettings apply.
  locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return FormatSettings();
  // The strings from nl_langinfo_l belong to the locale object, so they must be translated into
  // owned strings before freelocale.
  FormatSettings settings = FormatSettings::FromLocaleFormats(nl_langinfo_l(D_FMT, locale),
                                                              nl_langinfo_l(T_FMT, locale));
  freelocale(locale);
  return settings;
}

}  // namespace

// "%d.%m.%Y" becomes "dd/mm/yyyy" with separator '.', since '/' is the placeholder that
// FormatParts replaces. Date and time are judged apart: a directive unknown here discards only its
// own half, which then keeps the defaults.
FormatSettings FormatSettings::FromLocaleFormats(std::string_view date_format,
                                                 std::string_view time_format) {
  FormatSettings settings;
  // Date: the directives become tokens, the first literal character the separator.
  std::string date;
  char date_separator = 0;
  bool date_ok = true;
  for (std::size_t i = 0; i < date_format.size() && date_ok; ++i) {
    if (date_format[i] != '%') {
      if (date_separator == 0) date_separator = date_format[i];
      date += date_format[i] == date_separator ? '/' : date_format[i];
      continue;
    }
    // A lone '%' at the end yields 0 and so lands in the default case, like an unsupported
    // directive.
    switch (i + 1 < date_format.size() ? date_format[++i] : 0) {
      case 'd': date += "dd"; break;
      case 'e': date += "d"; break;
      case 'm': date += "mm"; break;
      case 'y': date += "yy"; break;
      case 'Y': date += "yyyy"; break;
      case 'D':
        date += "mm/dd/yy";
        if (date_separator == 0) date_separator = '/';
        break;
      // The literal '-' of %F is kept as the separator, while the format itself uses the '/'
      // placeholder.
      case 'F':
        date += "yyyy/mm/dd";
        if (date_separator == 0) date_separator = '-';
        break;
      default: date_ok = false;
    }
  }
  // Without a separator, as in "%Y%m%d", ReadDate could not split the input, so the default format
  // stays.
  if (date_ok && !date.empty() && date_separator != 0) {
    settings.short_date_format = date;
    settings.date_separator = date_separator;
  }
  // Time.
  std::string time;
  char time_separator = 0;
  bool time_ok = true;
  for (std::size_t i = 0; i < time_format.size() && time_ok; ++i) {
    if (time_format[i] != '%') {
      // A space is not taken as the separator, as it usually sets off the AM/PM mark: "%I:%M:%S
      // %p" gives "hh:nn:ss ampm" and ':'.
      if (time_separator == 0 && time_format[i] != ' ') time_separator = time_format[i];
      time += time_format[i] == time_separator ? ':' : time_format[i];
      continue;
    }
    switch (i + 1 < time_format.size() ? time_format[++i] : 0) {
      case 'H': case 'I': time += "hh"; break;
      case 'k': case 'l': time += "h"; break;
      case 'M': time += "nn"; break;
      case 'S': time += "ss"; break;
      case 'p': time += "ampm"; break;
      case 'T': time += "hh:nn:ss"; break;
      case 'R': time += "hh:nn"; break;
      case 'r': time += "hh:nn:ss ampm"; break;
      default: time_ok = false;
    }
    // Catches %T, %R and %r, which bring their own colons, before a later literal could be taken
    // for the separator.
    if (time_separator == 0 && time.find(':') != std::string::npos) time_separator = ':';
  }
  if (time_ok && !time.empty()) {
    settings.long_time_format = time;
    if (time_separator != 0) settings.time_separator = time_separator;
  }
  return settings;
}

FormatSettings FormatSettings::Current() {
  std::lock_guard lock(SettingsMutex());
  // Runs under the lock, so the locale is read once even when several threads ask first. The mutex
  // is not recursive: FromLocale must not call Current or SetCurrent.
  if (!SettingsSlot()) SettingsSlot() = FromLocale();
  return *SettingsSlot();
}

void FormatSettings::SetCurrent(const FormatSettings& settings) {
  std::lock_guard lock(SettingsMutex());
  SettingsSlot() = settings;
}

std::string DateToStr(double date_time) {
  const FormatSettings settings = FormatSettings::Current();
  return FormatParts(settings.short_date_format, DecodeDateTime(date_time), settings);
}

std::string TimeToStr(double date_time) {
  const FormatSettings settings = FormatSettings::Current();
  return FormatParts(settings.long_time_format, DecodeDateTime(date_time), settings);
}

std::string DateTimeToStr(double date_time) {
  const DateTimeParts parts = DecodeDateTime(date_time);
  // Milliseconds count too: half a second past midnight still prints a time, "00:00:00" in the
  // default format.
  const bool midnight =
      parts.hour == 0 && parts.minute == 0 && parts.second == 0 && parts.millisecond == 0;
  return midnight ? DateToStr(date_time) : DateToStr(date_time) + " " + TimeToStr(date_time);
}

double StrToDate(std::string_view text) {
  if (std::optional<double> date = ReadDate(text, FormatSettings::Current())) return *date;
  Refuse(text, "date");
}

double StrToTime(std::string_view text) {
  if (std::optional<double> time = ReadTime(text, FormatSettings::Current())) return *time;
  Refuse(text, "time");
}

double StrToDateTime(std::string_view text) {
  const FormatSettings settings = FormatSettings::Current();
  const std::string_view trimmed = Trimmed(text);
  // The date ends at the first space, and the remainder goes to ReadTime whole, so "5/3/2024 5:30
  // PM" keeps its suffix.
  const std::size_t space = trimmed.find(' ');
  const std::optional<double> date = ReadDate(trimmed.substr(0, space), settings);
  if (date && space == std::string_view::npos) return *date;
  if (date) {
    if (std::optional<double> time = ReadTime(trimmed.substr(space + 1), settings))
      return ComposeDateTime(*date, *time);
  }
  Refuse(text, "date and time");
}

}  // namespace qz::rtl
