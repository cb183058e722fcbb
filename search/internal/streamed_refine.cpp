#include "search/internal/streamed_refine.h"

#include <algorithm>
#include <string>
#include <variant>

#include "search/PXTBaseRefine.h"

namespace qz::search_internal {

std::unique_ptr<StreamedRefine> StreamedRefine::ForCode(const TSegment& code,
                                                        const TermOptions& options,
                                                        int near_length) {
  std::unique_ptr<StreamedRefine> refine(new StreamedRefine(code, options, near_length));
  if (!refine->near_of_terms_) refine.reset();
  return refine;
}

StreamedRefine::StreamedRefine(const TSegment& code, const TermOptions& options, int near_length)
    : near_length_(near_length) {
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
        scanners_.emplace_back(text != nullptr ? *text : std::u16string(), options);
        term_node_.push_back(add(Kind::kTerm, static_cast<int>(scanners_.size()) - 1));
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

const TermScanner& StreamedRefine::ScannerOf(int term_node) const {
  return scanners_[static_cast<size_t>(nodes_[static_cast<size_t>(term_node)].a)];
}

StreamedRefine::Truth StreamedRefine::TruthOf(int node) const {
  const Node& n = nodes_[static_cast<size_t>(node)];
  switch (n.kind) {
    case Kind::kTerm: {
      const TermScanner& scanner = ScannerOf(node);
      if (scanner.Found()) return Truth::kYes;
      return scanner.Done() ? Truth::kNo : Truth::kUnknown;
    }
    case Kind::kNone:
      return Truth::kNo;
    case Kind::kAnd: {
      const Truth a = TruthOf(n.a), b = TruthOf(n.b);
      if (a == Truth::kNo || b == Truth::kNo) return Truth::kNo;
      return a == Truth::kYes && b == Truth::kYes ? Truth::kYes : Truth::kUnknown;
    }
    case Kind::kOr: {
      const Truth a = TruthOf(n.a), b = TruthOf(n.b);
      if (a == Truth::kYes || b == Truth::kYes) return Truth::kYes;
      return a == Truth::kNo && b == Truth::kNo ? Truth::kNo : Truth::kUnknown;
    }
    case Kind::kNot: {
      const Truth a = TruthOf(n.a);
      if (a == Truth::kUnknown) return a;
      return a == Truth::kYes ? Truth::kNo : Truth::kYes;
    }
    case Kind::kNear: {
      if (n.paired) return Truth::kYes;
      // No two hits are nearer than a distance of 0 or less, nor is there a pair when a term has
      // no hit, or no more.
      const bool ended = ScannerOf(n.a).Done() && ScannerOf(n.b).Done();
      if (near_length_ <= 0 || ended || TruthOf(n.a) == Truth::kNo || TruthOf(n.b) == Truth::kNo) {
        return Truth::kNo;
      }
      return Truth::kUnknown;
    }
  }
  return Truth::kUnknown;
}

bool StreamedRefine::Searching(int node) const {
  if (ScannerOf(node).Done()) return false;
  // A NEAR's term is searched, for all its hits, until the NEAR is decided; any other term until
  // its first hit, which leaves its scanner done.
  const int near = nodes_[static_cast<size_t>(node)].near;
  return near < 0 || TruthOf(near) == Truth::kUnknown;
}

bool StreamedRefine::Matches(TextWindow& window) {
  if (root_ < 0) return false;
  for (bool latin1 = false;; latin1 = true) {
    window.Restart(latin1);
    for (TermScanner& scanner : scanners_) scanner.Reset();
    for (Node& node : nodes_) {
      node.paired = false;
      node.hits[0].clear();
      node.hits[1].clear();
    }
    if (!Read(window)) continue;
    // What was read decided the answer; it stands if the text was decoded as it is to be.
    if (!window.Latin1() && !window.AllAscii() && !window.RestIsUtf8()) continue;
    return TruthOf(root_) == Truth::kYes;
  }
}

bool StreamedRefine::Read(TextWindow& window) {
  std::vector<int64_t> hits;
  while (TruthOf(root_) == Truth::kUnknown) {
    int64_t keep_from = window.Base() + static_cast<int64_t>(window.Text().size());
    for (const int node : term_node_) {
      if (Searching(node)) keep_from = std::min(keep_from, ScannerOf(node).KeepFrom());
    }
    const TextWindow::Step step = window.Next(keep_from);
    if (step == TextWindow::Step::kNotUtf8) return false;
    if (step == TextWindow::Step::kEnd) break;
    for (const int node : term_node_) {
      if (!Searching(node)) continue;
      const Node& term = nodes_[static_cast<size_t>(node)];
      hits.clear();
      scanners_[static_cast<size_t>(term.a)].Advance(window, hits, term.near < 0);
      if (term.near < 0) continue;
      Node& near = nodes_[static_cast<size_t>(term.near)];
      const int side = near.a == node ? 0 : 1;
      const TermScanner& other = ScannerOf(side == 0 ? near.b : near.a);
      Pair(near, side, hits, other.Done() ? -1 : 2 * other.Frontier());
    }
  }
  return true;
}

// A hit of one term pairs with a hit of the other less than the distance away. A hit is kept
// while a hit of the other term still to come may pair with it; those come at or after the
// other term's frontier.
void StreamedRefine::Pair(Node& near, int side, const std::vector<int64_t>& hits,
                          int64_t frontier) {
  std::deque<int64_t>& mine = near.hits[side];
  const std::deque<int64_t>& other = near.hits[1 - side];
  for (const int64_t p : hits) {
    if (near.paired) return;
    const auto q = std::lower_bound(other.begin(), other.end(), p - near_length_ + 1);
    if (q != other.end() && *q < p + near_length_) {
      near.paired = true;
      return;
    }
    if (frontier >= 0 && p + near_length_ > frontier) mine.push_back(p);
  }
  while (!mine.empty() && (frontier < 0 || mine.front() + near_length_ <= frontier)) {
    mine.pop_front();
  }
}

}  // namespace qz::search_internal
