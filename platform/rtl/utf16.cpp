/*
 * Converts between UTF-8 and UTF-16 and checks UTF-8 for well-formedness. DecodeOne is the one
 * place that judges a UTF-8 sequence. The lenient conversion keeps its U+FFFD, while the strict
 * functions tell a failure from a real U+FFFD by how far the index moved. DecodeValidUtf8 adds
 * fast paths for ASCII and two-byte text and leaves the rest to DecodeOne. Nothing is shared
 * between calls.
 */
#include "platform/rtl/utf16.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstring>

namespace qz::rtl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing it; a malformed sequence yields U+FFFD and consumes
// one byte.
char32_t DecodeOne(std::string_view text, size_t& i) {
  // Through uint8_t, because a plain char may be signed and would spoil the comparisons and shifts
  // below.
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int extra = 0;
  char32_t cp = 0;
  // The smallest value that needs this length; anything lower is an overlong form.
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    // A stray continuation byte (80 to BF) or a lead of F8 and up.
    ++i;
    return kReplacement;
  }
  // The last byte needed is at i + extra, so it must lie inside the text.
  if (i + extra >= text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms (C0 80 gives 0, under 0x80), values past the Unicode range and encoded
  // surrogates.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}

// Widens sixteen bytes at `in` into `out` when all are ASCII; false (nothing written) otherwise.
bool WidenAsciiBlock(const char* in, char16_t* out) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // The mask gathers the top bit of each byte, so zero means all sixteen are below 0x80.
  if (_mm_movemask_epi8(v) != 0) return false;
  // Interleaving with zero bytes makes each byte the low half of a little-endian unit.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, _mm_setzero_si128()));
  return true;
#else
  uint64_t words[2];
  std::memcpy(words, in, 16);
  if (((words[0] | words[1]) & 0x8080808080808080ull) != 0) return false;
  for (int k = 0; k < 16; ++k) out[k] = static_cast<unsigned char>(in[k]);
  return true;
#endif
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input: no sequence yields more units than it has bytes.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = DecodeOne(text, i);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600: the top ten bits give D83D, the low ten DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::optional<std::string> Utf16ToUtf8Checked(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] < 0xD800 || text[i] > 0xDFFF) continue;
    const bool high = text[i] <= 0xDBFF;
    if (!high || i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
      return std::nullopt;
    }
    // Steps over the low half, which would otherwise count as a lone surrogate on the next turn.
    ++i;
  }
  return Utf16ToUtf8(text);
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // Only a starting size: a single unit can take three bytes.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool DecodeValidUtf8(std::string_view text, char16_t* out, size_t& written) {
  size_t o = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80) {
      // Needs sixteen bytes left in the input; `o` never passes `i`, so `out` has room for them
      // too. When the block holds a non-ASCII byte, one character is copied and the block is tried
      // again from the next.
      if (i + 16 <= text.size() && WidenAsciiBlock(text.data() + i, out + o)) {
        i += 16;
        o += 16;
      } else {
        out[o++] = lead;
        ++i;
      }
      continue;
    }
    // Two bytes, as most letters beyond ASCII take, without the general decoder.
    if (lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() &&
        (static_cast<uint8_t>(text[i + 1]) & 0xC0) == 0x80) {
      // C3 A9 gives 3 << 6 | 0x29 = 0xE9. Leads C0 and C1 can only start overlong forms, so they
      // go on to DecodeOne, which refuses them.
      out[o++] =
          static_cast<char16_t>((lead & 0x1F) << 6 | (static_cast<uint8_t>(text[i + 1]) & 0x3F));
      i += 2;
      continue;
    }
    const size_t before = i;
    char32_t cp = DecodeOne(text, i);
    // U+FFFD itself is valid when it was spelled out in three bytes.
    if (cp == kReplacement && i - before != 3) return false;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out[o++] = static_cast<char16_t>(0xD800 + (cp >> 10));
      out[o++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out[o++] = static_cast<char16_t>(cp);
    }
  }
  // Set only on success; a false return leaves the caller's value as it was.
  written = o;
  return true;
}

std::optional<char32_t> DecodeUtf8At(std::string_view text, size_t& at) {
  const size_t before = at;
  const char32_t cp = DecodeOne(text, at);
  // U+FFFD itself is valid when it was spelled out in three bytes.
  if (cp == kReplacement && at - before != 3) return std::nullopt;
  return cp;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    if (!DecodeUtf8At(text, i)) return false;
  }
  return true;
}

}  // namespace qz::rtl
