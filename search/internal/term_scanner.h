// One term of a compiled REFINE expression searched through a TextWindow, window after window:
// the hits it reports are the ones TPXTRefineExecuter's search of that term finds in the whole
// text, in the same order, whichever way the text is cut into windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "search/internal/text_window.h"
#include "search/internal/wildcard_matcher.h"

namespace qz::search_internal {

struct TermOptions {
  bool whole_words = false;
  bool match_case = true;
  char16_t any_single = u'?';
  char16_t any_sequence = u'*';
};

class TermScanner {
 public:
  // `term` as compiled (upper case when case does not matter, like the window's text).
  TermScanner(const std::u16string& term, const TermOptions& options);

  // Back to the text's start.
  void Reset();
  // Searches the window from where the last call stopped and appends the byte offsets of the
  // hits found to `hits`; with `first_only` it is done after one hit.
  void Advance(const TextWindow& window, std::vector<int64_t>& hits, bool first_only);
  // No hit is left to report.
  bool Done() const { return done_; }
  // A hit has been reported since the text's start.
  bool Found() const { return found_; }
  // Every hit before this character position has been reported.
  int64_t Frontier() const { return pos_; }
  // The first character position the next Advance reads.
  int64_t KeepFrom() const { return wildcards_ ? pos_ : (pos_ > 0 ? pos_ - 1 : 0); }

 private:
  void AdvanceLiteral(const TextWindow& window, std::vector<int64_t>& hits, bool first_only);
  void AdvanceWildcard(const TextWindow& window, std::vector<int64_t>& hits, bool first_only);

  std::u16string term_;
  bool whole_words_;
  std::optional<WildcardMatcher> wildcards_;
  int64_t pos_ = 0;  // where the next search starts
  bool done_ = false;
  bool found_ = false;
};

}  // namespace qz::search_internal
