/*
 * Trims, compares and searches text under one folding rule that maps A to Z onto a to z and leaves
 * other bytes, UTF-8 sequences included, unchanged, whatever the locale.
 */
#include "core/internal/ascii_text.h"

#include <algorithm>

namespace qz::core_internal {
namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool SameIgnoringCase(char a, char b) { return Fold(a) == Fold(b); }

}  // namespace

// The casts matter where char is signed: a UTF-8 byte such as 0xC3 would be negative there and be
// trimmed as a blank.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many bytes of `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameIgnoringCase);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view part, std::size_t from) {
  if (from > text.size()) return std::string_view::npos;
  const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                              part.begin(), part.end(), SameIgnoringCase);
  // An empty `part` matches even at the end: searching "abc" from 3 gives 3, not npos.
  return it == text.end() && !part.empty() ? std::string_view::npos
                                           : static_cast<std::size_t>(it - text.begin());
}

}  // namespace qz::core_internal
