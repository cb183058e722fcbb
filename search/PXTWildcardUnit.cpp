#include "search/PXTWildcardUnit.h"

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/stream.h"
#include "search/PXTStrSupp.h"
#include "search/internal/char_stream.h"

namespace qz {
namespace {

const std::u16string kWhiteSpaceToken(1, kPXTWhiteSpacePattern);

TPXTWCTemplateTokens CompilePattern(const std::u16string& pattern, bool whole_words,
                                    char16_t any_single, char16_t any_sequence) {
  TPXTWCTemplateTokens tokens{{kWhiteSpaceToken, TPXTWCTokenType::ttConst}};
  std::u16string literal;
  auto flush = [&] {
    if (!literal.empty()) tokens.push_back({literal, TPXTWCTokenType::ttConst});
    literal.clear();
  };
  for (char16_t c : pattern) {
    if (c == any_sequence) {
      flush();
      tokens.push_back({u"*", TPXTWCTokenType::ttAnySymbols});
    } else if (c == any_single) {
      flush();
      tokens.push_back({u"$", TPXTWCTokenType::ttAnySymbol});
    } else {
      literal.push_back(c);
    }
  }
  flush();
  if (whole_words) tokens.push_back({kWhiteSpaceToken, TPXTWCTokenType::ttConst});
  return tokens;
}

}  // namespace

int64_t TPXTWildcardProcessor::FindWildcard(const std::u16string& szTemplate, rtl::Stream& Stream,
                                            std::u16string& Founded, bool WholeWordsOnly,
                                            char16_t AnySingleCharacter,
                                            char16_t AnySequenceCharacter) {
  Founded.clear();
  if (szTemplate.empty()) return 0;
  TPXTWCTemplateTokens tokens =
      CompilePattern(szTemplate, WholeWordsOnly, AnySingleCharacter, AnySequenceCharacter);
  int64_t end = 0;
  int64_t r = InternalFindWildcard(Stream, tokens, 0, end, true, true);
  if (r < 0) return -1;
  const int64_t word_start = r + 2;
  if (WholeWordsOnly) end -= 2;
  if (word_start < end) {
    // NOTE: kept as found: a match that reaches the end of the stream loses its last character.
    if (end >= Stream.Size()) end -= 2;
    Stream.Seek(word_start, rtl::SeekOrigin::kBegin);
    for (int64_t at = word_start; at < end; at += 2) {
      char16_t c = 0;
      if (!search_internal::ReadChar(Stream, c)) break;
      Founded.push_back(c);
    }
    Stream.Seek(end, rtl::SeekOrigin::kBegin);
  }
  return word_start;
}

int64_t TPXTWildcardProcessor::InternalFindWildcard(rtl::Stream& stream,
                                                    const TPXTWCTemplateTokens& tokens,
                                                    size_t index, int64_t& end_offset, bool scan,
                                                    bool span_words) {
  failed_.clear();
  int64_t result = Match(stream, tokens, index, end_offset, scan, span_words);
  failed_.clear();
  return result;
}

int64_t TPXTWildcardProcessor::Match(rtl::Stream& stream, const TPXTWCTemplateTokens& tokens,
                                     size_t index, int64_t& end_offset, bool scan,
                                     bool span_words) {
  const int64_t here = stream.Position();
  end_offset = here;
  if (index >= tokens.size()) return here;

  const auto key = std::make_tuple(index, here, scan, span_words);
  if (auto known = failed_.find(key); known != failed_.end()) {
    stream.Seek(known->second, rtl::SeekOrigin::kBegin);
    return -1;
  }

  int64_t result = -1;
  const TPXTWCTemplateToken& token = tokens[index];
  switch (token.TokenType) {
    case TPXTWCTokenType::ttConst:
      if (!scan) {
        result = MatchConstAnchored(stream, tokens, index, end_offset);
        break;
      }
      {
        // The caller hands in upper case when case does not matter; folding again is harmless.
        const std::u16string literal = FMatchCase || token.szToken == kWhiteSpaceToken
                                           ? token.szToken
                                           : PXTUpperCase(token.szToken);
        for (int64_t hit = PXTSPFindInStream(stream, literal, FMatchCase, span_words); hit >= 0;
             hit = PXTSPFindInStream(stream, literal, FMatchCase, span_words)) {
          stream.Seek(hit + 2 * static_cast<int64_t>(literal.size()), rtl::SeekOrigin::kBegin);
          if (Match(stream, tokens, index + 1, end_offset, false, true) >= 0) {
            result = hit;
            break;
          }
          stream.Seek(hit + 2, rtl::SeekOrigin::kBegin);
        }
      }
      break;
    case TPXTWCTokenType::ttAnySymbols:
      if (Match(stream, tokens, index + 1, end_offset, true, false) >= 0) {
        result = here;
      }
      break;
    case TPXTWCTokenType::ttAnySymbol:
      if (here < stream.Size()) {
        stream.Seek(here + 2, rtl::SeekOrigin::kBegin);
        if (Match(stream, tokens, index + 1, end_offset, false, true) >= 0) {
          result = here;
        }
      }
      break;
  }
  if (result < 0) failed_[key] = stream.Position();
  return result;
}

int64_t TPXTWildcardProcessor::MatchConstAnchored(rtl::Stream& stream,
                                                  const TPXTWCTemplateTokens& tokens, size_t index,
                                                  int64_t& end_offset) {
  const int64_t start = stream.Position();
  const std::u16string& literal = tokens[index].szToken;
  const bool white_space = literal == kWhiteSpaceToken;
  for (char16_t want : literal) {
    char16_t c = 0;
    bool same = search_internal::ReadChar(stream, c);
    if (same) {
      if (white_space) {
        same = PXTIsSpace(c);
      } else if (!FMatchCase) {
        same = PXTUpperChar(c) == PXTUpperChar(want);
      } else {
        same = c == want;
      }
    }
    if (!same) {
      stream.Seek(start, rtl::SeekOrigin::kBegin);
      return -1;
    }
  }
  if (Match(stream, tokens, index + 1, end_offset, false, true) < 0) return -1;
  return start;
}

}  // namespace qz
