// Wildcard search in a stream of 16-bit characters: a pattern of literals, a single-character and
// a sequence wildcard is compiled to tokens and matched word by word.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz {

enum class TPXTWCTokenType { ttConst, ttAnySymbols, ttAnySymbol };

// A literal (ttConst; the text of one character 1 is the white-space token, which matches one
// white-space character) or a wildcard ("*" for the sequence, "$" for the single character).
struct TPXTWCTemplateToken {
  std::u16string szToken;
  TPXTWCTokenType TokenType = TPXTWCTokenType::ttConst;
};
using PPXTWCTemplateToken = TPXTWCTemplateToken*;
using TPXTWCTemplateTokens = std::vector<TPXTWCTemplateToken>;

class QZ_EXPORT TPXTWildcardProcessor {
 public:
  bool MatchCase() const { return FMatchCase; }
  void SetMatchCase(bool value) { FMatchCase = value; }

  // Finds the next word at or after the stream's position that matches `szTemplate`. Returns its
  // byte offset with the matched text in `Founded` and leaves the stream after the match; -1 when
  // there is none; 0 for an empty pattern.
  int64_t FindWildcard(const std::u16string& szTemplate, rtl::Stream& Stream,
                       std::u16string& Founded, bool WholeWordsOnly, char16_t AnySingleCharacter,
                       char16_t AnySequenceCharacter);

  // Matches tokens[index..] at the stream's position (`scan`: the first token is searched
  // forward). Returns the match's start offset and sets `end_offset`, or -1.
  int64_t InternalFindWildcard(rtl::Stream& stream, const TPXTWCTemplateTokens& tokens,
                               size_t index, int64_t& end_offset, bool scan, bool span_words);

 private:
  int64_t Match(rtl::Stream& stream, const TPXTWCTemplateTokens& tokens, size_t index,
                int64_t& end_offset, bool scan, bool span_words);
  int64_t MatchConstAnchored(rtl::Stream& stream, const TPXTWCTemplateTokens& tokens, size_t index,
                             int64_t& end_offset);

  bool FMatchCase = false;
  // Calls that failed during one InternalFindWildcard from the outside, with where they left the
  // stream. A call fails the same way whenever it is repeated, so this keeps backtracking patterns
  // from taking exponential time without changing any result.
  std::map<std::tuple<size_t, int64_t, bool, bool>, int64_t> failed_;
};

}  // namespace qz
