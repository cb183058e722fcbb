#include "search/PXTStrSupp.h"

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/stream.h"
#include "search/internal/char_stream.h"

namespace qz {

int64_t PXTSPFindInStream(rtl::Stream& stream, std::u16string_view text, bool match_case,
                          bool span_words) {
  if (text.empty()) return -1;
  const bool white_space_mode = text.size() == 1 && text[0] == kPXTWhiteSpacePattern;
  const int64_t size = stream.Size();
  int64_t start = stream.Position();
  size_t i = 0;  // characters of `text` matched so far
  while (stream.Position() < size) {
    char16_t c = 0;
    if (!search_internal::ReadChar(stream, c)) break;
    if (!white_space_mode && !match_case) c = PXTUpperChar(c);
    const bool is_space = PXTIsSpace(c);
    if (c == text[i] || (white_space_mode && is_space)) {
      ++i;
    } else if (i > 0) {
      start += 2;
      stream.Seek(start, rtl::SeekOrigin::kBegin);
      i = 0;
    } else {
      start += 2;
    }
    if (!span_words && is_space && !white_space_mode) return -1;
    if (i == text.size()) {
      stream.Seek(start, rtl::SeekOrigin::kBegin);
      return start;
    }
  }
  return -1;
}

}  // namespace qz
