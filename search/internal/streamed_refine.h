// Whether a text matches compiled REFINE code, decided window by window over a TextWindow, so
// that memory does not grow with the text: the answer TPXTRefineExecuter gives for the whole
// text, read as the content test reads a file.
//
// The code is taken as a tree of its operators over its terms. Whether a term has a hit is known
// at its first hit (or at the text's end), and AND, OR and NOT follow from their operands as
// soon as those are known, so reading stops when the answer is. A NEAR joins two terms, as the
// compiler makes it: it has a hit once two of the terms' hits lie less than its distance apart,
// and keeps only the hits that may still pair with hits to come.
//
// What is held is a chunk and what the terms still read back: a plain term's length; for a
// wildcard term, the word a match is running through, so only a text without white space for a
// long stretch is held that long. A NEAR holds the hits within its distance.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "search/PXTYParser.h"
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
  enum class Kind { kTerm, kNone, kAnd, kOr, kNear, kNot };
  enum class Truth { kUnknown, kNo, kYes };  // whether the node's value holds a hit
  struct Node {
    Kind kind = Kind::kNone;
    int a = -1, b = -1;  // operands; for kTerm, `a` is its scanner
    int near = -1;       // kTerm: the NEAR it is an operand of
    // kNear: whether two hits were found near enough, and the operands' hits that may still
    // pair with hits to come.
    bool paired = false;
    std::deque<int64_t> hits[2];
  };

  StreamedRefine(const TSegment& code, const TermOptions& options, int near_length);
  // What is known of the node's value: a term's from its scanner, the others' from their operands.
  Truth TruthOf(int node) const;
  const TermScanner& ScannerOf(int term_node) const;
  // Whether the scanner of term node `node` still has to search.
  bool Searching(int node) const;
  // Reads the text once; false when it turned out not to be UTF-8 after a character that is
  // not ASCII (the caller starts over in Latin-1).
  bool Read(TextWindow& window);
  // Takes new hits of operand `side` of a NEAR; `frontier` bounds the other operand's hits to come.
  void Pair(Node& near, int side, const std::vector<int64_t>& hits, int64_t frontier);

  std::vector<Node> nodes_;
  int root_ = -1;
  bool near_of_terms_ = true;
  std::vector<TermScanner> scanners_;
  std::vector<int> term_node_;  // per scanner, its node
  int64_t near_length_;
};

}  // namespace qz::search_internal
