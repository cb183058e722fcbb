/*
 * Reads the rest of the stream into memory, searches that copy, folded when case is ignored, then
 * seeks the stream to match the result.
 */
#include "search/PXTStrSupp.h"

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/stream.h"
#include "search/internal/text_search.h"

namespace qz {

int64_t PXTSPFindInStream(rtl::Stream& stream, std::u16string_view text, bool match_case,
                          bool span_words) {
  if (text.empty()) return -1;
  const int64_t base = stream.Position();
  std::u16string rest = search_internal::ReadRest(stream);
  if (!match_case) PXTUpperCaseInPlace(rest.data(), rest.size());
  size_t pos = 0;
  const int64_t hit = search_internal::FindLiteral(rest, pos, text, span_words);
  search_internal::SeekTo(stream, base, pos, rest.size());
  // Hits count two-byte characters: base 10 and hit 3 give 16.
  return hit < 0 ? -1 : base + 2 * hit;
}

}  // namespace qz
