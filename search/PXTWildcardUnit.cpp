/*
 * Runs a token matcher over the unread part of a stream held in memory, then turns the matcher's
 * character indexes back into byte offsets and repositions the stream. FindWildcard compiles its
 * pattern first, while InternalFindWildcard takes ready tokens; both get their text from
 * StreamText.
 */
#include "search/PXTWildcardUnit.h"

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/stream.h"
#include "search/internal/text_search.h"
#include "search/internal/wildcard_matcher.h"

namespace qz {
namespace {

// The rest of a stream as a text to search: read from `base`, upper-cased too when case does
// not matter.
struct StreamText {
  StreamText(rtl::Stream& stream, bool match_case)
      : base(stream.Position()), original(search_internal::ReadRest(stream)) {
    if (!match_case) folded = PXTUpperCase(original);
  }
  search_internal::SearchText View() const {
    // `folded` is empty when case matters or there is no text, and `original` serves in both
    // cases. The result views this object's strings, so the object must outlive its use.
    return {original, folded.empty() ? std::u16string_view(original) : folded};
  }
  // Must stay declared before `original`: members initialise in declaration order, and the
  // position has to be taken before ReadRest consumes the stream.
  int64_t base;
  std::u16string original;
  std::u16string folded;
};

}  // namespace

int64_t TPXTWildcardProcessor::FindWildcard(const std::u16string& szTemplate, rtl::Stream& Stream,
                                            std::u16string& Founded, bool WholeWordsOnly,
                                            char16_t AnySingleCharacter,
                                            char16_t AnySequenceCharacter) {
  Founded.clear();
  if (szTemplate.empty()) return 0;
  search_internal::WildcardMatcher matcher(
      search_internal::CompileWildcardPattern(szTemplate, WholeWordsOnly, AnySingleCharacter,
                                              AnySequenceCharacter),
      FMatchCase);
  const StreamText text(Stream, FMatchCase);
  matcher.SetText(text.View());
  size_t pos = 0;
  const int64_t word = matcher.FindWord(pos, Founded, WholeWordsOnly);
  search_internal::SeekTo(Stream, text.base, pos, text.original.size());
  return word < 0 ? -1 : text.base + 2 * word;
}

int64_t TPXTWildcardProcessor::InternalFindWildcard(rtl::Stream& stream,
                                                    const TPXTWCTemplateTokens& tokens,
                                                    size_t index, int64_t& end_offset, bool scan,
                                                    bool span_words) {
  search_internal::WildcardMatcher matcher(tokens, FMatchCase);
  const StreamText text(stream, FMatchCase);
  matcher.SetText(text.View());
  size_t pos = 0, end = 0;
  const int64_t start = matcher.Find(index, pos, end, scan, span_words);
  // Written even when nothing matches, so test the return value first. Base 4 and end 3 give 10.
  end_offset = text.base + 2 * static_cast<int64_t>(end);
  search_internal::SeekTo(stream, text.base, pos, text.original.size());
  return start < 0 ? -1 : text.base + 2 * start;
}

}  // namespace qz
