/*
 * Walks UTF-8 text one character at a time and case-folds each through ICU, for comparing two
 * names or producing a folded copy. Both go through the same decoding step, so they agree on which
 * texts are equal.
 */
#include "wrappers/internal/name_case.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace qz::cloudwrap_internal {
namespace {

// The next character of `text` from `at` on, case-folded; a byte that starts no UTF-8 character
// stands for itself, apart from every character.
std::int64_t NextFolded(std::string_view text, std::int32_t& at) {
  const std::int32_t start = at;
  UChar32 c = 0;
  U8_NEXT(text.data(), at, static_cast<std::int32_t>(text.size()), c);
  if (c < 0) {
    // U8_NEXT may have passed several bytes of a broken sequence; going back to one past the start
    // lets the rest be read anew.
    at = start + 1;
    // Negative, so it equals no folded code point: byte 0xC3 (195) gives -196, and FoldCase gets
    // 195 back as -1 - c.
    return -1 - static_cast<unsigned char>(text[static_cast<std::size_t>(start)]);
  }
  return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  std::int32_t i = 0;
  std::int32_t j = 0;
  const auto a_size = static_cast<std::int32_t>(a.size());
  const auto b_size = static_cast<std::int32_t>(b.size());
  while (i < a_size && j < b_size) {
    if (NextFolded(a, i) != NextFolded(b, j)) return false;
  }
  // When one text ends first it is only a prefix of the other, which is no match.
  return i == a_size && j == b_size;
}

std::string FoldCase(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  const auto size = static_cast<std::int32_t>(text.size());
  for (std::int32_t at = 0; at < size;) {
    const std::int64_t c = NextFolded(text, at);
    if (c < 0) {
      folded.push_back(static_cast<char>(-1 - c));
      continue;
    }
    // Folding can change the byte length (U+023A takes two bytes, its folding U+2C65 three), so
    // the reserved size is only an estimate.
    char bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
    folded.append(bytes, static_cast<std::size_t>(length));
  }
  return folded;
}

}  // namespace qz::cloudwrap_internal
