/*
 * Parses whole texts with from_chars, which ignores the locale and skips no blanks, so " 5" is
 * refused. Failures become a ConvertError quoting the text as it was passed in.
 */
#include "platform/rtl/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "platform/rtl/ascii_text.h"
#include "platform/rtl/exceptions.h"

namespace qz::rtl {
namespace {

[[noreturn]] void ThrowNotInteger(std::string_view text) {
  throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
}

template <class Int>
Int ParseInteger(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;  // from_chars accepts '-' only
  Int value{};
  const auto [end, error] = std::from_chars(first, last, value);
  // from_chars stops at the first character it cannot use: "12x" yields 12 without an error, and
  // only the end check refuses it.
  if (first == last || error != std::errc() || end != last) ThrowNotInteger(text);
  return value;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) { return ParseInteger<std::int32_t>(text); }

std::int64_t StrToInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

std::int32_t StrToIntOrHex(std::string_view text) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative || (!digits.empty() && digits.front() == '+')) digits.remove_prefix(1);
  // Without a '$' the whole text goes on, sign included, to be read as decimal.
  if (digits.empty() || digits.front() != '$') return StrToInt(text);
  digits.remove_prefix(1);
  const char* first = digits.data();
  const char* last = first + digits.size();
  // Wider than the result, so that a magnitude of 2147483648 can be held until its sign is
  // applied.
  std::int64_t value = 0;
  // from_chars would take a second sign after the prefix
  if (first == last || *first == '-') ThrowNotInteger(text);
  const auto [end, error] = std::from_chars(first, last, value, 16);
  // Negated before the range check: "-$80000000" gives -2147483648 and fits, while "$80000000" is
  // refused, as is "$FFFFFFFF", which does not wrap to -1.
  if (negative) value = -value;
  if (error != std::errc() || end != last || value < INT32_MIN || value > INT32_MAX) {
    ThrowNotInteger(text);
  }
  return static_cast<std::int32_t>(value);
}

double StrToFloat(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars also reads "nan" and "inf", which are no decimal numbers.
  if (first == last || error != std::errc() || end != last || !std::isfinite(value)) {
    throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
  }
  return value;
}

// Words are matched first, then numbers: "0.0" is false and "2" true.
bool StrToBool(std::string_view text) {
  if (SameText(text, "true")) return true;
  if (SameText(text, "false")) return false;
  try {
    return StrToFloat(text) != 0;
  } catch (const ConvertError&) {
    // Thrown anew so that the message speaks of a boolean, not of the floating point attempt.
    throw ConvertError("'" + std::string(text) + "' is not a valid boolean value");
  }
}

}  // namespace qz::rtl
