#include "search/internal/text_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstddef>

#include "platform/baselib/pxt_strings.h"
#include "search/PXTStrSupp.h"

namespace qz::search_internal {
namespace {

constexpr size_t kNone = std::u16string_view::npos;

// The first index at or after `from` where `literal` (not empty) occurs in `text`.
size_t FindExact(std::u16string_view text, size_t from, std::u16string_view literal) {
  const size_t m = literal.size();
  const size_t n = text.size();
  if (n < m) return kNone;
  const char16_t* t = text.data();
  size_t i = from;
#if defined(__SSE2__)
  // Candidates are where the first and the last character both fit (eight at a time).
  const __m128i first = _mm_set1_epi16(static_cast<short>(literal[0]));
  const __m128i last = _mm_set1_epi16(static_cast<short>(literal[m - 1]));
  for (; i + m - 1 + 8 <= n; i += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + m - 1));
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, first), _mm_cmpeq_epi16(b, last))));
    while (mask != 0) {
      const size_t at = i + static_cast<size_t>(__builtin_ctz(mask)) / 2;
      if (std::equal(literal.begin(), literal.end(), t + at)) return at;
      mask &= mask - 1;
      mask &= mask - 1;  // both bytes of the 16-bit lane
    }
  }
#endif
  for (; i + m <= n; ++i) {
    if (t[i] == literal[0] && std::equal(literal.begin(), literal.end(), t + i)) return i;
  }
  return kNone;
}

}  // namespace

int64_t FindLiteral(std::u16string_view text, size_t& pos, std::u16string_view literal,
                    bool span_words) {
  if (literal.empty()) return -1;
  if (literal.size() == 1 && literal[0] == kPXTWhiteSpacePattern) {
    for (size_t i = pos; i < text.size(); ++i) {
      if (text[i] == kPXTWhiteSpacePattern || PXTIsSpace(text[i])) {
        pos = i;
        return static_cast<int64_t>(i);
      }
    }
    pos = std::max(pos, text.size());
    return -1;
  }
  size_t end = text.size();
  if (!span_words) {
    end = pos;
    while (end < text.size() && !PXTIsSpace(text[end])) ++end;
  }
  const size_t hit = pos < end ? FindExact(text.substr(0, end), pos, literal) : kNone;
  if (hit != kNone) {
    pos = hit;
    return static_cast<int64_t>(hit);
  }
  if (end >= text.size()) {
    pos = std::max(pos, text.size());
    return -1;
  }
  // A search confined to one word gives up when it reads the white space that ends the word.
  // The candidate that reads it is the first whose beginning matches up to there; when the
  // white space does not continue that match either, the stream search has already stepped
  // back to the character after the candidate's start.
  size_t candidate = std::max(pos, end + 1 > literal.size() ? end + 1 - literal.size() : 0);
  while (candidate < end &&
         !std::equal(text.begin() + static_cast<std::ptrdiff_t>(candidate),
                     text.begin() + static_cast<std::ptrdiff_t>(end), literal.begin())) {
    ++candidate;
  }
  const size_t matched = end - candidate;
  pos = matched > 0 && literal[matched] != text[end] ? candidate + 1 : end + 1;
  return -1;
}

bool IsWholeWordAt(std::u16string_view text, size_t at, size_t length) {
  const size_t after = at + length;
  return PXTIsSpace(text[at - 1]) && (after >= text.size() || PXTIsSpace(text[after]));
}

std::u16string ReadRest(rtl::Stream& stream) {
  constexpr size_t kBlock = 64 * 1024;
  std::u16string text;
  std::string bytes;
  const int64_t rest = stream.Size() - stream.Position();
  if (rest > 0) bytes.reserve(static_cast<size_t>(rest));
  char block[kBlock];
  for (size_t n; (n = stream.Read(block, kBlock)) > 0;) bytes.append(block, n);
  text.resize(bytes.size() / 2);
  std::copy_n(bytes.data(), text.size() * 2, reinterpret_cast<char*>(text.data()));
  return text;
}

void SeekTo(rtl::Stream& stream, int64_t base, size_t pos, size_t text_size) {
  if (pos >= text_size) {
    stream.Seek(0, rtl::SeekOrigin::kEnd);
  } else {
    stream.Seek(base + 2 * static_cast<int64_t>(pos), rtl::SeekOrigin::kBegin);
  }
}

}  // namespace qz::search_internal
