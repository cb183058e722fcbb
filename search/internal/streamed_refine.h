// Whether a text matches compiled REFINE code, decided window by window over a TextWindow, so
// that memory does not grow with the text: the answer TPXTRefineExecuter gives for the whole
// text, read as the content test reads a file. Reading stops when the answer is known
// (RefineTree).
//
// What is held is a chunk and what the terms still read back: a plain term's length; for a
// wildcard term, the word a match is running through, so only a text without white space for a
// long stretch is held that long. A NEAR holds the hits within its distance.
#pragma once

#include <memory>
#include <vector>

#include "search/PXTYParser.h"
#include "search/internal/refine_tree.h"
#include "search/internal/term_scanner.h"
#include "search/internal/text_window.h"

namespace qz::search_internal {

class StreamedRefine {
 public:
  // The test of `code` as TPXTRefineExecuter runs it with NearLength `near_length`; null when a
  // NEAR in the code joins something else than two terms, which the compiler never makes.
  static std::unique_ptr<StreamedRefine> ForCode(const TSegment& code, const TermOptions& options,
                                                 int near_length);

  // Whether the text of `window` (restarted here) matches; the window ends wherever the answer
  // was known. Throws what reading throws.
  bool Matches(TextWindow& window);

 private:
  explicit StreamedRefine(std::unique_ptr<RefineTree> tree, const TermOptions& options);
  // Reads the text once; false when it turned out not to be UTF-8 after a character that is
  // not ASCII (the caller starts over in Latin-1).
  bool Read(TextWindow& window);
  void UpdateProgress(size_t t);

  std::unique_ptr<RefineTree> tree_;
  std::vector<TermScanner> scanners_;
  RefineTree::Progress progress_;
};

}  // namespace qz::search_internal
