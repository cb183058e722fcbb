// Wildcard search in a stream of 16-bit characters: a pattern of literals, a single-character and
// a sequence wildcard is compiled to tokens and matched word by word.
#pragma once

#include <cstdint>
#include <string>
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
  // there is none; 0 for an empty pattern. The rest of the stream is read in blocks.
  int64_t FindWildcard(const std::u16string& szTemplate, rtl::Stream& Stream,
                       std::u16string& Founded, bool WholeWordsOnly, char16_t AnySingleCharacter,
                       char16_t AnySequenceCharacter);

  // Matches tokens[index..] at the stream's position (`scan`: the first token is searched
  // forward). Returns the match's start offset and sets `end_offset`, or -1.
  int64_t InternalFindWildcard(rtl::Stream& stream, const TPXTWCTemplateTokens& tokens,
                               size_t index, int64_t& end_offset, bool scan, bool span_words);

 private:
  bool FMatchCase = false;
};

}  // namespace qz
