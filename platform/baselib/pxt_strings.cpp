/*
 * Upper-cases UTF-16 text without changing its length, and turns a stream's bytes into such text.
 * ASCII is folded arithmetically, eight units at a time where possible; other single units go
 * through a table built from ICU, and surrogate pairs ask ICU directly.
 */
#include "platform/baselib/pxt_strings.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unicode/uchar.h>

#include <memory>
#include <vector>

#include "platform/baselib/utf.h"
#include "platform/rtl/stream.h"

namespace qz {

namespace {

// Every unit's upper case, made once (128 KiB): a text beyond ASCII upper-cases at the cost of
// a look-up per unit, not of a call into ICU.
const char16_t* UpperTable() {
  // Built on the first call; concurrent first callers wait for it, and afterwards the table is
  // only read.
  static const std::unique_ptr<char16_t[]> table = [] {
    auto upper = std::make_unique<char16_t[]>(0x10000);
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
      const UChar32 u = (c >= 0xD800 && c <= 0xDFFF) ? static_cast<UChar32>(c) : u_toupper(c);
      // A result above 0xFFFF would not fit one unit, so such a character maps to itself.
      upper[c] = u <= 0xFFFF ? static_cast<char16_t>(u) : static_cast<char16_t>(c);
    }
    return upper;
  }();
  return table.get();
}

}  // namespace

char16_t PXTUpperChar(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? c - 32 : c;
  return UpperTable()[c];
}

namespace {

// Upper-cases eight characters in place when all are ASCII; false (nothing changed) otherwise.
bool FoldAsciiBlock(char16_t* text) {
#if defined(__SSE2__)
  auto* at = reinterpret_cast<__m128i*>(text);
  const __m128i v = _mm_loadu_si128(at);
  const __m128i high = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80)));
  // Bits 7 to 15 must be clear in all eight units, which also keeps the signed comparisons below
  // correct.
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) return false;
  const __m128i small = _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16('a' - 1)),
                                      _mm_cmplt_epi16(v, _mm_set1_epi16('z' + 1)));
  _mm_storeu_si128(at, _mm_sub_epi16(v, _mm_and_si128(small, _mm_set1_epi16(32))));
  return true;
#else
  char16_t any = 0;
  for (size_t k = 0; k < 8; ++k) any |= text[k];
  if (any >= 0x80) return false;
  for (size_t k = 0; k < 8; ++k) {
    if (text[k] >= u'a' && text[k] <= u'z') text[k] = static_cast<char16_t>(text[k] - 32);
  }
  return true;
#endif
}

}  // namespace

void PXTUpperCaseInPlace(char16_t* text, size_t count) {
  const char16_t* const upper = UpperTable();
  for (size_t i = 0; i < count; ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      // Runs of ASCII eight characters at a time.
      if (i + 8 <= count && FoldAsciiBlock(text + i)) {
        // Seven here plus the loop's own increment skips the eight folded units.
        i += 7;
      } else {
        text[i] = (c >= u'a' && c <= u'z') ? c - 32 : c;
      }
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      // For example, D801 DC28 is U+10428, whose upper case U+10400 is written back as D801 DC00.
      const UChar32 cased = u_toupper(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      if (cased > 0xFFFF) {
        text[i] = static_cast<char16_t>(0xD800 + ((cased - 0x10000) >> 10));
        text[i + 1] = static_cast<char16_t>(0xDC00 + ((cased - 0x10000) & 0x3FF));
      }
      // Steps over the low surrogate even when the pair was left unchanged.
      ++i;
    } else {
      text[i] = upper[c];
    }
  }
}

std::u16string PXTUpperCase(std::u16string_view text) {
  std::u16string out(text);
  PXTUpperCaseInPlace(out.data(), out.size());
  return out;
}

std::string PXTSlashAdd(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

std::u16string PXTStreamToString(rtl::Stream& stream, int64_t size) {
  if (size <= 0) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  stream.Seek(0, rtl::SeekOrigin::kBegin);
  // A short read trims the buffer, so unread zero bytes never become text.
  bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), size)));
  // The test covers the whole text: one invalid sequence makes every byte Latin-1.
  if (baselib::IsValidUtf8(bytes)) return baselib::Utf8ToUtf16(bytes);
  std::u16string latin1(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) latin1[i] = static_cast<unsigned char>(bytes[i]);
  return latin1;
}

}  // namespace qz
