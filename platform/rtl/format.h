// The platform's Format: a format string with "%" directives filled from a list of typed
// arguments. Every directive is checked against its argument's kind; a mismatch, a missing
// argument or a bad directive throws ConvertError instead of reading the wrong thing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/qz_export.h"

namespace qz::rtl {

// One argument of Format: an integer, a floating-point number, a text or a pointer.
class QZ_EXPORT FormatArg {
 public:
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                             !std::is_same_v<T, char>,
                                         int> = 0>
  FormatArg(T value) : value_(static_cast<std::int64_t>(value)) {}  // NOLINT
  FormatArg(double value) : value_(value) {}                         // NOLINT
  FormatArg(std::string_view text) : value_(text) {}                 // NOLINT
  FormatArg(const std::string& text) : value_(std::string_view(text)) {}  // NOLINT
  FormatArg(const char* text) : value_(std::string_view(text)) {}   // NOLINT
  FormatArg(const void* pointer) : value_(pointer) {}                // NOLINT

  const std::int64_t* Integer() const { return std::get_if<std::int64_t>(&value_); }
  const double* Float() const { return std::get_if<double>(&value_); }
  const std::string_view* Text() const { return std::get_if<std::string_view>(&value_); }
  const void* const* Pointer() const { return std::get_if<const void*>(&value_); }

 private:
  std::variant<std::int64_t, double, std::string_view, const void*> value_;
};

// Directives: "%" [index ":"] ["-"] [width] ["." precision] type, where width and precision
// may be "*" (taken from the next integer argument) and type is one of
//   d (integer, precision = least digits)   u (integer as unsigned)   x (hexadecimal, upper case)
//   e (scientific, precision 15: "1.50000000000000E+000")   f (fixed, precision 2)
//   g (shortest of fixed and scientific, precision 15)   n (fixed with "," thousands, precision 2)
//   m (money: "$" then as n)   p (pointer, 16 hex digits)   s (text, precision = most characters)
// and "%%" writes "%". Throws ConvertError "Format '<format>' invalid or incompatible with
// argument" on a mismatch or a bad directive, and "No argument for format '<format>'" when the
// list runs out. The decimal separator is always '.'.
QZ_EXPORT std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace qz::rtl
