// Compiled REFINE code as a tree of its operators over its terms, and what is known of its value
// while a text is read term by term: whether a term has a hit is known at its first hit (or at
// the text's end), and AND, OR and NOT follow from their operands as soon as those are known. A
// NEAR joins two terms, as the compiler makes it: it has a hit once two of the terms' hits lie
// less than its distance apart, and keeps only the hits that may still pair with hits to come.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "search/PXTYParser.h"

namespace qz::search_internal {

class RefineTree {
 public:
  enum class Truth { kUnknown, kNo, kYes };  // whether a node's value holds a hit
  // What the search of one term has found so far.
  struct TermProgress {
    bool found = false;    // a hit has been reported
    bool done = false;     // no hit is left to report
    // Every hit before this character position has been reported (it may be negative).
    int64_t frontier = 0;
  };
  using Progress = std::vector<TermProgress>;

  // The tree of `code` as TPXTRefineExecuter runs it with NearLength `near_length`; null when a
  // NEAR in the code joins something else than two terms, which the compiler never makes.
  static std::unique_ptr<RefineTree> ForCode(const TSegment& code, int near_length);

  // The terms, in code order (a term that occurs twice is two terms).
  const std::vector<std::u16string>& Terms() const { return terms_; }
  // Forgets the NEARs' hits, for a new text.
  void Reset();
  // What is known of the whole value, given each term's progress.
  Truth Root(const Progress& terms) const;
  // Whether term `t` still has to be searched: a NEAR's term for all its hits until the NEAR is
  // decided, any other term until its first hit.
  bool Searching(int t, const Progress& terms) const;
  // Whether the hits of term `t` go to Pair (it is an operand of a NEAR).
  bool PairsHits(int t) const;
  // Takes new hits (byte offsets, in order) of term `t`, a NEAR's operand.
  void Pair(int t, const std::vector<int64_t>& hits, const Progress& terms);

 private:
  enum class Kind { kTerm, kNone, kAnd, kOr, kNear, kNot };
  struct Node {
    Kind kind = Kind::kNone;
    int a = -1, b = -1;  // operands; for kTerm, `a` is the term's index
    int near = -1;       // kTerm: the NEAR it is an operand of
    // kNear: whether two hits were found near enough, and the operands' hits that may still
    // pair with hits to come.
    bool paired = false;
    std::deque<int64_t> hits[2];
  };

  RefineTree(const TSegment& code, int near_length);
  Truth TruthOf(int node, const Progress& terms) const;
  const TermProgress& ProgressOf(int term_node, const Progress& terms) const;

  std::vector<Node> nodes_;
  int root_ = -1;
  bool near_of_terms_ = true;
  std::vector<std::u16string> terms_;
  std::vector<int> term_node_;  // per term, its node
  int64_t near_length_;
};

}  // namespace qz::search_internal
