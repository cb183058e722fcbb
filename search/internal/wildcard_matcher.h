// The wildcard matcher over 16-bit text in memory: a compiled pattern matched word by word, with
// the memo of failed sub-matches that keeps backtracking patterns from taking exponential time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "search/PXTWildcardUnit.h"
#include "search/internal/text_search.h"

namespace qz::search_internal {

// The tokens of a FindWildcard pattern: a leading white-space token, literals, "*" and "?"
// (as `any_sequence` and `any_single`), and with `whole_words` a trailing white-space token.
TPXTWCTemplateTokens CompileWildcardPattern(std::u16string_view pattern, bool whole_words,
                                            char16_t any_single, char16_t any_sequence);

// Sub-matches known to fail, with where they left the text: a flat table keyed by token index,
// position and the two flags, cleared in constant time.
class FailedMatches {
 public:
  void Clear();
  // The position a failed call left, or -1 when the call is not known to fail.
  int64_t Find(uint64_t key) const;
  void Add(uint64_t key, int64_t pos);

 private:
  struct Slot {
    uint64_t key = 0;
    int64_t pos = 0;
    uint32_t generation = 0;
  };
  size_t SlotOf(uint64_t key) const;
  std::vector<Slot> slots_;
  size_t used_ = 0;
  uint32_t generation_ = 1;
};

class WildcardMatcher {
 public:
  WildcardMatcher(TPXTWCTemplateTokens tokens, bool match_case);

  // The text that the next calls search; results of earlier calls over another text are
  // forgotten. The views must stay valid while they are searched.
  void SetText(SearchText text);
  // InternalFindWildcard from token `index`: the match's start with `end` set to its end, or -1.
  // `pos` is the cursor, moved as the stream search would move the stream.
  int64_t Find(size_t index, size_t& pos, size_t& end, bool scan, bool span_words);
  // FindWildcard after the compilation: the next matching word's start at or after `pos` (-1
  // for none), its text (from the original characters) in `founded`.
  int64_t FindWord(size_t& pos, std::u16string& founded, bool whole_words);

  enum class WordSearch { kFound, kNone, kNeedMore };
  // FindWord over a text of which the view may hold only a part: when `text_ends` is false, the
  // text goes on after the view, and a search that would read past the view's end gives
  // kNeedMore, with `pos` where FindWordIn over a longer view is to go on (the white space where
  // that attempt began). kFound sets `word_start` and moves `pos` as FindWord does; kNone (only
  // when the text ends) means no more word matches.
  WordSearch FindWordIn(size_t& pos, size_t& word_start, bool whole_words, bool text_ends);

 private:
  int64_t Match(size_t index, size_t& pos, size_t& end, bool scan, bool span_words);
  int64_t MatchConstAnchored(size_t index, size_t& pos, size_t& end);

  TPXTWCTemplateTokens tokens_;
  std::vector<std::u16string> literals_;  // each token's text as the folded text holds it
  bool match_case_;
  SearchText text_;
  // Only a pattern with two sequence wildcards or more can try one sub-match twice.
  bool memo_ = false;
  FailedMatches failed_;
  // Set when a match read up to the view's end, where the text may go on.
  bool touched_end_ = false;
};

}  // namespace qz::search_internal
