/*
 * Compiles a wildcard pattern into tokens and finds the words that fit them by recursion, one
 * token per call of Match. The first token is white space, so a match begins one character before
 * the word, and FindWord and FindWordIn step over it. FindWordIn does the same search on a view
 * that may stop short of the text's end, relying on touched_end_ to learn that an attempt read
 * past the view. Failed attempts are kept in FailedMatches, whose entries hold for one text, so
 * SetText must come before a search of new text.
 */
#include "search/internal/wildcard_matcher.h"

#include <algorithm>
#include <utility>

#include "platform/baselib/pxt_strings.h"
#include "search/PXTStrSupp.h"

namespace qz::search_internal {
namespace {

const std::u16string kWhiteSpaceToken(1, kPXTWhiteSpacePattern);

// The two flags fill bits 0 and 1, the position starts at bit 2 and the token index at bit 43, so
// keys stay distinct for positions below 2^41.
uint64_t KeyOf(size_t index, size_t pos, bool scan, bool span_words) {
  return (static_cast<uint64_t>(index) << 43) ^ (static_cast<uint64_t>(pos) << 2) ^
         (scan ? 2u : 0u) ^ (span_words ? 1u : 0u);
}

}  // namespace

// With whole words, "ab*c" becomes white space, "ab", any sequence, "c", white space. If both
// wildcards are the same character, it counts as the sequence.
TPXTWCTemplateTokens CompileWildcardPattern(std::u16string_view pattern, bool whole_words,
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

// ---- FailedMatches ----------------------------------------------------------------------------

void FailedMatches::Clear() {
  // Raising the generation empties the table without touching its slots, since a slot is live only
  // when its generation is the current one.
  used_ = 0;
  if (++generation_ == 0) {  // after 2^32 clears every slot is reset once
    for (Slot& slot : slots_) slot.generation = 0;
    generation_ = 1;
  }
}

// Probes linearly from the hashed slot to the key's slot or the first one not live. The mask needs
// a power-of-two size, and the loop ends because Add keeps at least half the slots free; the table
// must not be empty.
size_t FailedMatches::SlotOf(uint64_t key) const {
  size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (slots_.size() - 1);
  while (slots_[i].generation == generation_ && slots_[i].key != key) {
    i = (i + 1) & (slots_.size() - 1);
  }
  return i;
}

int64_t FailedMatches::Find(uint64_t key) const {
  if (used_ == 0) return -1;
  const Slot& slot = slots_[SlotOf(key)];
  return slot.generation == generation_ ? slot.pos : -1;
}

void FailedMatches::Add(uint64_t key, int64_t pos) {
  // Of 64 slots, 32 may be used; the 33rd entry doubles the table. Only live entries move over,
  // and they fill at most a quarter of it, so the nested Add calls do not grow it again.
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    const uint32_t live = generation_;
    generation_ = 1;
    used_ = 0;
    for (const Slot& slot : old) {
      if (slot.generation == live) Add(slot.key, slot.pos);
    }
  }
  Slot& slot = slots_[SlotOf(key)];
  if (slot.generation != generation_) ++used_;
  slot = {key, pos, generation_};
}

// ---- WildcardMatcher --------------------------------------------------------------------------

WildcardMatcher::WildcardMatcher(TPXTWCTemplateTokens tokens, bool match_case)
    : tokens_(std::move(tokens)), match_case_(match_case) {
  for (const TPXTWCTemplateToken& token : tokens_) {
    const bool as_is = match_case_ || token.szToken == kWhiteSpaceToken ||
                       token.TokenType != TPXTWCTokenType::ttConst;
    literals_.push_back(as_is ? token.szToken : PXTUpperCase(token.szToken));
  }
  // With two sequences the scans nest, and different hits of the earlier one can lead to the same
  // later token at the same position; remembering failures avoids repeating that work.
  memo_ = std::count_if(tokens_.begin(), tokens_.end(), [](const TPXTWCTemplateToken& token) {
            return token.TokenType == TPXTWCTokenType::ttAnySymbols;
          }) >= 2;
}

void WildcardMatcher::SetText(SearchText text) {
  text_ = text;
  failed_.Clear();
}

int64_t WildcardMatcher::Find(size_t index, size_t& pos, size_t& end, bool scan, bool span_words) {
  return Match(index, pos, end, scan, span_words);
}

int64_t WildcardMatcher::FindWord(size_t& pos, std::u16string& founded, bool whole_words) {
  founded.clear();
  size_t end = 0;
  const int64_t r = Match(0, pos, end, true, true);
  if (r < 0) return -1;
  const auto word_start = static_cast<size_t>(r) + 1;
  if (whole_words) --end;
  if (word_start < end) {
    // NOTE: kept as found: a match that reaches the end of the text loses its last character.
    if (end >= text_.original.size()) --end;
    if (word_start < end) founded = text_.original.substr(word_start, end - word_start);
    // For "cat" as a whole word in " cat ", end goes from 5 to 4 and pos is set to 4, so the
    // closing blank can also open the next word.
    pos = end;
  }
  return static_cast<int64_t>(word_start);
}

WildcardMatcher::WordSearch WildcardMatcher::FindWordIn(size_t& pos, size_t& word_start,
                                                        bool whole_words, bool text_ends) {
  const std::u16string_view text = text_.folded;
  const size_t size = text.size();
  // The first token, white space searched across words, as Match runs it. When a literal must
  // open the word, an attempt anywhere else fails at once, so only white space before that
  // literal is tried.
  const bool opening_literal = tokens_.size() > 1 &&
                               tokens_[1].TokenType == TPXTWCTokenType::ttConst &&
                               literals_[1] != kWhiteSpaceToken;
  for (;;) {
    int64_t hit = -1;
    if (opening_literal) {
      // The literal can start no earlier than one past pos, which leaves room for the white space
      // and keeps the index opens - 1 valid.
      for (size_t at = pos + 1;;) {
        const int64_t opens = FindLiteral(text, at, literals_[1], true);
        if (opens < 0) break;
        const char16_t before = text[static_cast<size_t>(opens) - 1];
        if (before == kPXTWhiteSpacePattern || PXTIsSpace(before)) {
          hit = opens - 1;
          break;
        }
        at = static_cast<size_t>(opens) + 1;
      }
    } else {
      size_t at = pos;
      hit = FindLiteral(text, at, literals_[0], true);
    }
    if (hit < 0) {
      // An opening literal may run past the view's end.
      const size_t open = opening_literal ? literals_[1].size() : 0;
      // With 100 characters and a literal of 3, pos becomes 97: a blank at 96 would have had its
      // whole literal in view, one at 97 would not.
      pos = std::max(pos, size > open ? size - open : 0);
      return text_ends ? WordSearch::kNone : WordSearch::kNeedMore;
    }
    touched_end_ = false;
    size_t rest = static_cast<size_t>(hit) + 1, end = 0;
    const bool matched = Match(1, rest, end, false, true) >= 0;
    // Even a match is put off here, because a branch tried before it may have failed only for lack
    // of text. The search resumes at the same white space.
    if (touched_end_ && !text_ends) {
      pos = static_cast<size_t>(hit);
      return WordSearch::kNeedMore;
    }
    if (!matched) {
      pos = static_cast<size_t>(hit) + 1;
      continue;
    }
    word_start = static_cast<size_t>(hit) + 1;
    pos = rest;
    if (whole_words) --end;
    if (word_start < end) {
      // Whether the last character is dropped depends on the text ending here, which a partial
      // view cannot tell.
      if (end >= size) {
        if (!text_ends) {
          pos = static_cast<size_t>(hit);
          return WordSearch::kNeedMore;
        }
        --end;  // as FindWord does
      }
      pos = end;
    }
    return WordSearch::kFound;
  }
}

// Returns where the token matched, with `end` just past the whole match, or -1 with `pos` where
// the failed search stopped. `scan` lets a literal be looked for further on, and `span_words` lets
// that search cross white space.
int64_t WildcardMatcher::Match(size_t index, size_t& pos, size_t& end, bool scan, bool span_words) {
  const size_t here = pos;
  end = here;
  if (index >= tokens_.size()) return static_cast<int64_t>(here);

  const uint64_t key = KeyOf(index, here, scan, span_words);
  // A remembered failure need not set touched_end_ again: within one FindWordIn call on a partial
  // view, an attempt that touched the end is the last one.
  if (const int64_t left = memo_ ? failed_.Find(key) : -1; left >= 0) {
    pos = static_cast<size_t>(left);
    return -1;
  }

  int64_t result = -1;
  switch (tokens_[index].TokenType) {
    case TPXTWCTokenType::ttConst:
      if (!scan) {
        result = MatchConstAnchored(index, pos, end);
        break;
      }
      for (int64_t hit = FindLiteral(text_.folded, pos, literals_[index], span_words); hit >= 0;
           hit = FindLiteral(text_.folded, pos, literals_[index], span_words)) {
        pos = static_cast<size_t>(hit) + literals_[index].size();
        if (Match(index + 1, pos, end, false, true) >= 0) {
          result = hit;
          break;
        }
        pos = static_cast<size_t>(hit) + 1;
      }
      if (result < 0 && pos >= text_.folded.size()) touched_end_ = true;
      break;
    case TPXTWCTokenType::ttAnySymbols:
      // The sequence takes up characters only through the next token's scan, which for a literal
      // stays inside the current word. As the last token it matches nothing more.
      if (Match(index + 1, pos, end, true, false) >= 0) result = static_cast<int64_t>(here);
      break;
    case TPXTWCTokenType::ttAnySymbol:
      if (here < text_.folded.size()) {
        // Takes exactly one character, white space included, and ignores `scan`, so a sequence
        // just before it adds no characters.
        pos = here + 1;
        if (Match(index + 1, pos, end, false, true) >= 0) result = static_cast<int64_t>(here);
      } else {
        touched_end_ = true;
      }
      break;
  }
  // The position is stored with the failure so that a repeat leaves `pos` just as the full search
  // did.
  if (result < 0 && memo_) failed_.Add(key, static_cast<int64_t>(pos));
  return result;
}

int64_t WildcardMatcher::MatchConstAnchored(size_t index, size_t& pos, size_t& end) {
  const size_t start = pos;
  const std::u16string& literal = literals_[index];
  const bool white_space = literal == kWhiteSpaceToken;
  const std::u16string_view text = text_.folded;
  for (char16_t want : literal) {
    // With "cat" wanted and only "ca" left in view, the third character sets the flag; a mismatch
    // before the end does not.
    if (pos >= text.size()) touched_end_ = true;
    const bool same =
        pos < text.size() && (white_space ? PXTIsSpace(text[pos]) : text[pos] == want);
    if (!same) {
      pos = start;
      return -1;
    }
    ++pos;
  }
  if (Match(index + 1, pos, end, false, true) < 0) return -1;
  return static_cast<int64_t>(start);
}

}  // namespace qz::search_internal
