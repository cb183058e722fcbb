// Letter-case folding of ASCII text, for names that compare without regard to case (HTTP header
// names, scopes); other bytes compare as they are.
#pragma once

#include <string_view>

namespace qz::rtl {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

constexpr bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace qz::rtl
