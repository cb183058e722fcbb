#include "search/internal/utf8_prefix.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qz::search_internal {
namespace {

#if defined(__SSE2__)
// How many of the sixteen bytes at `b` (a sequence's start) are whole sequences of one or two
// bytes, sixteen at a time: ASCII, and the two-byte forms that hold most letters beyond it; 0
// when the block holds anything else. A lead byte at the block's end is left for the next.
size_t AsciiAndTwoByteBlock(const unsigned char* b) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
  if (high == 0) return 16;
  const auto continuation = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xC0))),
                                       _mm_set1_epi8(static_cast<char>(0x80)))));
  // C2 to DF: a lead of two bytes that is not an overlong form.
  const __m128i from_c2 = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(0xC2)));
  const auto lead = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(from_c2, _mm_set1_epi8(0x1D)), from_c2)));
  if ((continuation | lead) != high) return 0;
  // Each lead is followed by one continuation byte, and each continuation byte follows a lead.
  if (continuation != ((lead << 1) & 0xFFFF)) return 0;
  return (lead & 0x8000) != 0 ? 15 : 16;
}
#endif

}  // namespace

size_t ValidUtf8Prefix(std::string_view bytes, bool& invalid) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  invalid = false;
  size_t i = 0;
  while (i < n) {
#if defined(__SSE2__)
    if (i + 16 <= n) {
      const size_t taken = AsciiAndTwoByteBlock(b + i);
      if (taken > 0) {
        i += taken;
        continue;
      }
    }
#endif
    const unsigned char lead = b[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Two bytes (most letters beyond ASCII) first; the second byte's range depends on the
    // lead (no overlong forms, no surrogates, nothing beyond U+10FFFF).
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (i + 1 >= n) return i;  // cut short
      if ((b[i + 1] & 0xC0) != 0x80) break;
      i += 2;
      continue;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      break;
    }
    if (i + 1 < n && (b[i + 1] < low || b[i + 1] > high)) break;
    for (size_t k = 2; k < length && i + k < n; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) {
        invalid = true;
        return i;
      }
    }
    if (i + length > n) return i;  // cut short
    i += length;
  }
  invalid = i < n;
  return i;
}

}  // namespace qz::search_internal
