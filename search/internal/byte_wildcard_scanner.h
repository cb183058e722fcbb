// A wildcard term searched in a file's bytes, for whether it has a hit: every match holds the
// pattern's longest literal, so its occurrences are found in the bytes (ByteTermScanner), and
// around each only the few words a match through it may span are decoded and matched as the
// content test matches them (WildcardMatcher). Both readings of the file, as UTF-8 and as
// Latin-1, are served by one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "search/internal/byte_term_scanner.h"
#include "search/internal/byte_window.h"
#include "search/internal/refine_tree.h"
#include "search/internal/term_scanner.h"
#include "search/internal/wildcard_matcher.h"

namespace qz::search_internal {

// Thrown when a file holds so many occurrences of a literal in one stretch without white space
// that trying them one by one would cost more than decoding the file, or a stretch so long that
// holding it would: the caller searches it the decoding way.
struct ByteSearchGaveUp {};

class ByteWildcardScanner {
 public:
  // Null for a pattern without a literal of two characters or more that the byte search takes.
  static std::optional<ByteWildcardScanner> For(const std::u16string& term,
                                                const TermOptions& options);

  // Back to the file's start.
  void Reset();
  // Searches the window from where the last call stopped, in the readings `want` names; a
  // reading is done at its first hit. Throws ByteSearchGaveUp.
  void Advance(const ByteWindow& window, const bool want[2]);
  const RefineTree::TermProgress& Progress(Encoding e) const { return progress_[e]; }
  // The first file offset the next Advance reads.
  int64_t KeepFrom() const { return keep_from_; }

 private:
  // An occurrence of the literal whose matches are still to be tried in a reading.
  struct Candidate {
    int64_t start = 0;        // the literal's file offset
    int64_t from = 0;         // where a match through it may open at the earliest
    size_t blanks_after = 0;  // white space the words from it must show before a try
    // How far the white space after it was counted, and how much was seen.
    int64_t counted_to = -1;
    size_t blanks_seen = 0;
  };
  // Over the compiled pattern, whose token `literal` the literal scanner finds.
  ByteWildcardScanner(const TPXTWCTemplateTokens& tokens, const TermOptions& options,
                      size_t literal, ByteTermScanner literal_scanner);
  // Whether a match through the candidate was found (true) or none (false) in reading `e`;
  // nothing when the window does not hold enough after it yet.
  std::optional<bool> Try(Encoding e, const ByteWindow& window, Candidate& candidate);
  // White space looked for before an offset: the nearest found there, nearest first, as many
  // as blanks_before_ (fewer: the text starts before them).
  struct Blank {
    int64_t before = 0;
    std::vector<int64_t> nearest;
  };
  // The file offset of the `blanks_before_`th white space before `offset` (-1: the blank added
  // before the text): the search goes back no further than the last one (`last`, for an offset
  // not below it), so a long word is looked through once. Updates `last`.
  int64_t BlankBefore(const ByteWindow& window, int64_t offset, Blank& last) const;

  WildcardMatcher matcher_;
  bool whole_words_;
  bool match_case_;
  ByteTermScanner literal_;
  size_t blanks_before_ = 0;  // white space a match may span before the literal, with its first
  size_t blanks_after_ = 0;   // and after it
  std::deque<Candidate> pending_[2];
  RefineTree::TermProgress progress_[2];
  int64_t keep_from_ = 0;
  Blank kept_;                // the white space before what is kept
  Blank candidate_blank_[2];  // per reading, before its last candidate
  // The words last found to hold no match at all, per reading (at the file's end): an
  // occurrence among the same words has none either.
  int64_t tried_from_[2] = {0, 0}, tried_to_[2] = {-1, -1};
  std::u16string text_, folded_;  // a candidate's words, decoded
};

}  // namespace qz::search_internal
