// Letter-case folding of ASCII text, for names that compare without regard to case (HTTP header
// names, scopes); other bytes compare as they are. Also trimming of blanks and control bytes.
#pragma once

#include <algorithm>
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

constexpr bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// The position of the first `part` at or after `from` without regard to case, or npos.
constexpr std::size_t FindText(std::string_view text, std::string_view part,
                               std::size_t from = 0) {
  for (std::size_t at = from; at + part.size() <= text.size(); ++at) {
    if (SameText(text.substr(at, part.size()), part)) return at;
  }
  return std::string_view::npos;
}

// Without leading and trailing bytes up to 0x20 (blanks and control characters).
constexpr std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace qz::rtl
