#include "search/internal/refine_tree.h"

#include <algorithm>
#include <variant>

#include "search/PXTBaseRefine.h"

namespace qz::search_internal {

std::unique_ptr<RefineTree> RefineTree::ForCode(const TSegment& code, int near_length) {
  std::unique_ptr<RefineTree> tree(new RefineTree(code, near_length));
  if (!tree->near_of_terms_) tree.reset();
  return tree;
}

RefineTree::RefineTree(const TSegment& code, int near_length) : near_length_(near_length) {
  // The executer's stack, holding nodes: an operator takes what is there, and nothing when the
  // stack is empty, as the executer's pop does.
  std::vector<int> stack;
  const auto add = [&](Kind kind, int a = -1, int b = -1) {
    Node& node = nodes_.emplace_back();
    node.kind = kind;
    node.a = a;
    node.b = b;
    return static_cast<int>(nodes_.size()) - 1;
  };
  const auto pop = [&] {
    if (stack.empty()) return add(Kind::kNone);
    const int top = stack.back();
    stack.pop_back();
    return top;
  };
  for (int i = 0; i < code.Count(); ++i) {
    const TSegmentValue op = code.GetCode(i);
    const auto* opcode = std::get_if<int32_t>(&op);
    if (opcode == nullptr) continue;
    switch (*opcode) {
      case kRefineOpTerm: {
        const TSegmentValue value = code.GetCode(++i);
        const auto* text = std::get_if<std::u16string>(&value);
        terms_.push_back(text != nullptr ? *text : std::u16string());
        term_node_.push_back(add(Kind::kTerm, static_cast<int>(terms_.size()) - 1));
        stack.push_back(term_node_.back());
        break;
      }
      case kRefineOpAnd:
      case kRefineOpOr:
      case kRefineOpNear: {
        const int right = pop();
        const int left = pop();
        const Kind kind = *opcode == kRefineOpAnd  ? Kind::kAnd
                          : *opcode == kRefineOpOr ? Kind::kOr
                                                   : Kind::kNear;
        const int node = add(kind, left, right);
        if (kind == Kind::kNear) {
          for (const int operand : {left, right}) {
            Node& term = nodes_[static_cast<size_t>(operand)];
            if (term.kind != Kind::kTerm || term.near >= 0) near_of_terms_ = false;
            term.near = node;
          }
        }
        stack.push_back(node);
        break;
      }
      case kRefineOpNot:
        stack.push_back(add(Kind::kNot, pop()));
        break;
      default:
        break;
    }
  }
  if (!stack.empty()) root_ = stack.back();
}

void RefineTree::Reset() {
  for (Node& node : nodes_) {
    node.paired = false;
    node.hits[0].clear();
    node.hits[1].clear();
  }
}

const RefineTree::TermProgress& RefineTree::ProgressOf(int term_node, const Progress& terms) const {
  return terms[static_cast<size_t>(nodes_[static_cast<size_t>(term_node)].a)];
}

RefineTree::Truth RefineTree::Root(const Progress& terms) const {
  return root_ < 0 ? Truth::kNo : TruthOf(root_, terms);
}

RefineTree::Truth RefineTree::TruthOf(int node, const Progress& terms) const {
  const Node& n = nodes_[static_cast<size_t>(node)];
  switch (n.kind) {
    case Kind::kTerm: {
      const TermProgress& term = ProgressOf(node, terms);
      if (term.found) return Truth::kYes;
      return term.done ? Truth::kNo : Truth::kUnknown;
    }
    case Kind::kNone:
      return Truth::kNo;
    case Kind::kAnd: {
      const Truth a = TruthOf(n.a, terms), b = TruthOf(n.b, terms);
      if (a == Truth::kNo || b == Truth::kNo) return Truth::kNo;
      return a == Truth::kYes && b == Truth::kYes ? Truth::kYes : Truth::kUnknown;
    }
    case Kind::kOr: {
      const Truth a = TruthOf(n.a, terms), b = TruthOf(n.b, terms);
      if (a == Truth::kYes || b == Truth::kYes) return Truth::kYes;
      return a == Truth::kNo && b == Truth::kNo ? Truth::kNo : Truth::kUnknown;
    }
    case Kind::kNot: {
      const Truth a = TruthOf(n.a, terms);
      if (a == Truth::kUnknown) return a;
      return a == Truth::kYes ? Truth::kNo : Truth::kYes;
    }
    case Kind::kNear: {
      if (n.paired) return Truth::kYes;
      // No two hits are nearer than a distance of 0 or less, nor is there a pair when a term has
      // no hit, or no more.
      const bool ended = ProgressOf(n.a, terms).done && ProgressOf(n.b, terms).done;
      if (near_length_ <= 0 || ended || TruthOf(n.a, terms) == Truth::kNo ||
          TruthOf(n.b, terms) == Truth::kNo) {
        return Truth::kNo;
      }
      return Truth::kUnknown;
    }
  }
  return Truth::kUnknown;
}

bool RefineTree::Searching(int t, const Progress& terms) const {
  if (terms[static_cast<size_t>(t)].done) return false;
  const int near = nodes_[static_cast<size_t>(term_node_[static_cast<size_t>(t)])].near;
  return near < 0 || TruthOf(near, terms) == Truth::kUnknown;
}

bool RefineTree::PairsHits(int t) const {
  return nodes_[static_cast<size_t>(term_node_[static_cast<size_t>(t)])].near >= 0;
}

// A hit of one term pairs with a hit of the other less than the distance away. A hit is kept
// while a hit of the other term still to come may pair with it; those come at or after the
// other term's frontier. That frontier may lie before the text's start (the byte search looks
// for "es t" from its blank on, and has passed no blank yet): it marks no term as done.
void RefineTree::Pair(int t, const std::vector<int64_t>& hits, const Progress& terms) {
  const int node = term_node_[static_cast<size_t>(t)];
  Node& near = nodes_[static_cast<size_t>(nodes_[static_cast<size_t>(node)].near)];
  const int side = near.a == node ? 0 : 1;
  const TermProgress& other = ProgressOf(side == 0 ? near.b : near.a, terms);
  const auto may_pair_later = [&](int64_t p) {
    return !other.done && p + near_length_ > 2 * other.frontier;
  };
  std::deque<int64_t>& mine = near.hits[side];
  const std::deque<int64_t>& theirs = near.hits[1 - side];
  for (const int64_t p : hits) {
    if (near.paired) return;
    const auto q = std::lower_bound(theirs.begin(), theirs.end(), p - near_length_ + 1);
    if (q != theirs.end() && *q < p + near_length_) {
      near.paired = true;
      return;
    }
    if (may_pair_later(p)) mine.push_back(p);
  }
  while (!mine.empty() && !may_pair_later(mine.front())) mine.pop_front();
}

}  // namespace qz::search_internal
