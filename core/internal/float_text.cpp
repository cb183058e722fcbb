/*
 * Writes a finite double as the shortest decimal text that reads back as the same value, plain or
 * with an exponent depending on its magnitude. The scientific form is split into sign, digits and
 * exponent, which are then laid out anew.
 */
#include "core/internal/float_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/rtl/exceptions.h"

namespace qz::core_internal {

void AppendFloatText(std::string& out, double value) {
  // Checked before the first append, so `out` is unchanged when this throws.
  if (!std::isfinite(value)) {
    throw rtl::ConvertError(std::isnan(value) ? "Invalid floating-point value: NaN"
                                              : "Invalid floating-point value: infinity");
  }
  // Shortest round-trip digits and their decimal exponent, e.g. "1.2345e+02".
  char sci[32];
  const auto result = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  const std::string_view text(sci, static_cast<std::size_t>(result.ptr - sci));
  const std::size_t e_pos = text.find('e');
  std::string_view mantissa = text.substr(0, e_pos);
  int exponent = 0;
  const std::string_view exponent_text = text.substr(e_pos + 1);
  // from_chars accepts a minus sign but no plus, so a leading '+' is skipped.
  std::from_chars(exponent_text.data() + (exponent_text.front() == '+'),
                  exponent_text.data() + exponent_text.size(), exponent);

  if (mantissa.front() == '-') {
    out += '-';
    mantissa.remove_prefix(1);
  }
  std::string digits;
  digits.reserve(mantissa.size());
  for (char c : mantissa) {
    if (c != '.') digits += c;
  }

  const bool zero = digits == "0";
  // 0.00001 stays plain while 1e15 becomes "1E15"; negative zero gives "-0".
  if (zero || (exponent >= -5 && exponent <= 14)) {
    if (exponent < 0) {
      out += "0.";
      // 1.5e-03 takes two zeros here and becomes "0.0015".
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
      out += digits;
      // 1.2e+03 has the digits "12" and gets 4 - 2 zeros: "1200".
      out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
      const auto point = static_cast<std::size_t>(exponent) + 1;
      out.append(digits, 0, point);
      out += '.';
      out.append(digits, point);
    }
    return;
  }
  out += digits.front();
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1);
  }
  out += 'E';
  char exp_text[8];
  // The integer form has no plus sign or leading zeros, so 1e-07 ends as "1E-7".
  const auto exp_end = std::to_chars(exp_text, exp_text + sizeof exp_text, exponent).ptr;
  out.append(exp_text, exp_end);
}

std::string FloatToText(double value) {
  std::string out;
  AppendFloatText(out, value);
  return out;
}

}  // namespace qz::core_internal
