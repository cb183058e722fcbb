/*
 * Checks the sign and first digit, then turns the text into a bare run of decimal digits, which is
 * accumulated in an unsigned 64-bit number and compared with the bound for its sign. Text that is
 * digits throughout skips the rewriting step; a fraction or exponent is resolved by moving the
 * decimal point within the digit string.
 */
#include "core/internal/json_integer.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace qz::core_internal {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Digits(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// The decimal digits of a whole number written with a fraction or an exponent, without sign.
JsonIntegerKind WholeDigits(std::string_view text, std::string& digits) {
  std::size_t pos = 0;
  const std::string_view integral = Digits(text, pos);
  std::string_view fraction;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    fraction = Digits(text, pos);
    if (fraction.empty()) return JsonIntegerKind::kNotInteger;
  }
  std::int64_t exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ++pos;
    const std::string_view run = Digits(text, pos);
    if (run.empty()) return JsonIntegerKind::kNotInteger;
    // Capped so that a long exponent cannot overflow the sum.
    for (char c : run) exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1000000);
    if (negative) exponent = -exponent;
  }
  if (integral.empty() || pos != text.size()) return JsonIntegerKind::kNotInteger;

  // The significant digits, then as many zeros as the exponent adds or digits it takes away.
  digits.assign(integral);
  digits.append(fraction);
  exponent -= static_cast<std::int64_t>(fraction.size());
  // Zero is settled here whatever its exponent ("0.00e9"); past this point the first digit is
  // nonzero, so the loop below stops before emptying the string.
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    digits = "0";
    return JsonIntegerKind::kInteger;
  }
  digits.erase(0, first);
  // "1500.0" arrives as "15000" with exponent -1 and loses one zero; "1.5e0" arrives as "15" with
  // -1 and fails on the 5.
  for (; exponent < 0; ++exponent) {
    if (digits.back() != '0') return JsonIntegerKind::kNotInteger;
    digits.pop_back();
  }
  // UINT64_MAX has 20 digits. Testing before the append keeps "1e1000000" from building its zeros.
  if (static_cast<std::int64_t>(digits.size()) + exponent > 20) {
    return JsonIntegerKind::kOutOfRange;
  }
  digits.append(static_cast<std::size_t>(exponent), '0');
  return JsonIntegerKind::kInteger;
}

}  // namespace

JsonIntegerKind ReadJsonInteger(std::string_view text, std::int64_t min, std::int64_t max,
                                std::int64_t& value) {
  std::string_view magnitude = text;
  const bool negative = !magnitude.empty() && magnitude.front() == '-';
  if (!magnitude.empty() && (negative || magnitude.front() == '+')) magnitude.remove_prefix(1);
  if (magnitude.empty() || !IsDigit(magnitude.front())) return JsonIntegerKind::kNotInteger;

  std::string whole;
  std::size_t end = 0;
  if (Digits(magnitude, end).size() != magnitude.size()) {
    const JsonIntegerKind kind = WholeDigits(magnitude, whole);
    if (kind != JsonIntegerKind::kInteger) return kind;
    magnitude = whole;
  }
  std::uint64_t read = 0;
  for (char c : magnitude) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since the unsigned product would wrap silently.
    if (read > (UINT64_MAX - digit) / 10) return JsonIntegerKind::kOutOfRange;
    read = read * 10 + digit;
  }
  // Negating INT64_MIN directly would overflow, hence the detour through min + 1.
  const std::uint64_t limit =
      negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
  if (read > limit) return JsonIntegerKind::kOutOfRange;
  // Negated while unsigned, so a magnitude of 2^63 yields INT64_MIN.
  value = negative ? static_cast<std::int64_t>(~read + 1) : static_cast<std::int64_t>(read);
  return JsonIntegerKind::kInteger;
}

}  // namespace qz::core_internal
