/*
 * Holds a search expression as an editable forest of words, operators and groups, and converts it
 * from compiled code and back to search text. BuildTree replays the postfix code with a stack of
 * nodes; BuildSearchString writes the nodes out with enough parentheses to keep their structure.
 * Parents own their children, while selection_ and parent links are plain pointers, so a node must
 * leave the selection before it is destroyed. Edits that can take an operand from a NEAR end with
 * SettleNearOperators, because the grammar lets NEAR join exactly two plain terms.
 */
#include "search/PXTRVETreeModel.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <variant>

#include "search/PXTBaseRefine.h"
#include "search/PXTREFINELEX.h"

namespace qz {
namespace {

// Called for the three binary opcodes only, so the default stands for NEAR. A further binary
// opcode needs its own case here.
int TagOfOpcode(int opcode) {
  switch (opcode) {
    case kRefineOpAnd:
      return kPXTRVETagAnd;
    case kRefineOpOr:
      return kPXTRVETagOr;
    default:
      return kPXTRVETagNear;
  }
}

// The only kind of operand NEAR can take: the parser accepts nothing but a word or phrase on
// either side of it.
bool IsPlainWord(const TPXTRVENode* node) { return node->IsWord() && !node->GetNOT(); }

bool IsNear(const TPXTRVENode* node) {
  return node->IsOperator() && node->GetTag() == kPXTRVETagNear;
}

// A node counts as within itself, which Unselect relies on to drop the deleted node along with its
// descendants.
bool IsWithin(const TPXTRVENode* node, const TPXTRVENode* ancestor) {
  for (; node != nullptr; node = node->Parent()) {
    if (node == ancestor) return true;
  }
  return false;
}

// Empty parts are skipped so that no operator is left dangling: "a", "" and "b" joined with AND
// give "a AND b".
std::u16string Join(const std::vector<std::u16string>& parts, const std::u16string& op) {
  std::u16string text;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += u" " + op + u" ";
    text += part;
  }
  return text;
}

}  // namespace

TPXTRVETree::TPXTRVETree() = default;

TPXTRVETree::~TPXTRVETree() = default;

void TPXTRVETree::Clear() {
  // The selection points into the nodes that the next line destroys, so it goes first.
  selection_.clear();
  roots_.clear();
}

// The list that owns the children of the parent; null stands for the top level.
std::vector<std::unique_ptr<TPXTRVENode>>& TPXTRVETree::Siblings(TPXTRVENode* parent) {
  return parent == nullptr ? roots_ : parent->children_;
}

TPXTRVENode* TPXTRVETree::Add(TPXTRVENode* parent, TPXTRVENodeKind kind, std::u16string caption) {
  auto node = std::make_unique<TPXTRVENode>(kind, std::move(caption));
  node->parent_ = parent;
  // The returned pointer stays good when the list grows, because the list moves only the owning
  // pointers and not the nodes.
  return Siblings(parent).emplace_back(std::move(node)).get();
}

TPXTRVENode* TPXTRVETree::AddOperator(TPXTRVENode* parent, int tag) {
  TPXTRVENode* node = Add(parent, TPXTRVENodeKind::Operator, OperatorCaption(tag));
  node->SetTag(tag);
  return node;
}

// Hands ownership of the node and its subtree to the caller; dropping the result destroys them.
// The node must belong to this tree, as the search result is used without a test for the end. The
// selection is left alone, so moved nodes stay selected.
std::unique_ptr<TPXTRVENode> TPXTRVETree::Detach(TPXTRVENode* node) {
  auto& siblings = Siblings(node->parent_);
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [node](const auto& n) { return n.get() == node; });
  std::unique_ptr<TPXTRVENode> owned = std::move(*it);
  siblings.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

// Appends the node as the last child. The new parent must not lie within the node, or the subtree
// would end up owning itself.
void TPXTRVETree::MoveInto(TPXTRVENode* node, TPXTRVENode* parent) {
  auto owned = Detach(node);
  owned->parent_ = parent;
  Siblings(parent).push_back(std::move(owned));
}

void TPXTRVETree::MoveBefore(TPXTRVENode* node, TPXTRVENode* sibling) {
  auto owned = Detach(node);
  owned->parent_ = sibling->parent_;
  auto& siblings = Siblings(sibling->parent_);
  // The position is looked up after Detach, since taking the node out of the same list shifts the
  // entries behind it.
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [sibling](const auto& n) { return n.get() == sibling; });
  siblings.insert(it, std::move(owned));
}

void TPXTRVETree::Unselect(const TPXTRVENode* node) {
  std::erase_if(selection_, [node](const TPXTRVENode* n) { return IsWithin(n, node); });
}

void TPXTRVETree::Delete(TPXTRVENode* node) {
  // Must come before Detach: the test follows parent links, and the subtree is destroyed as soon
  // as the result of Detach is dropped.
  Unselect(node);
  Detach(node);
}

TPXTRVENode* TPXTRVETree::GetNextSibling(const TPXTRVENode* node) const {
  const auto& siblings = node->parent_ == nullptr ? roots_ : node->parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [node](const auto& n) { return n.get() == node; });
  return it + 1 == siblings.end() ? nullptr : (it + 1)->get();
}

// The node shown just above this one in a fully expanded tree: the last, deepest descendant of the
// previous sibling, or the parent for a first child. The first root has none and gives null.
TPXTRVENode* TPXTRVETree::GetPrev(const TPXTRVENode* node) const {
  const auto& siblings = node->parent_ == nullptr ? roots_ : node->parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [node](const auto& n) { return n.get() == node; });
  if (it == siblings.begin()) return node->parent_;
  TPXTRVENode* prev = std::prev(it)->get();
  while (!prev->children_.empty()) prev = prev->children_.back().get();
  return prev;
}

// Every node starts as a root and moves under its operator once that is read. For 0, "a", 0, "b",
// 1 the words a and b become roots, then both go below a new AND. Values that no operator takes up
// stay as separate roots.
void TPXTRVETree::BuildTree(const TSegment& Code) {
  Clear();
  std::vector<TPXTRVENode*> stack;
  auto pop = [&stack]() -> TPXTRVENode* {
    if (stack.empty()) return nullptr;
    TPXTRVENode* node = stack.back();
    stack.pop_back();
    return node;
  };
  for (int i = 0; i < Code.Count(); ++i) {
    const TSegmentValue value = Code.GetCode(i);
    const auto* opcode = std::get_if<int32_t>(&value);
    if (opcode == nullptr) continue;
    switch (*opcode) {
      case kRefineOpTerm: {
        // Consumes the string after the opcode, so the loop does not meet it as an element of its
        // own.
        const TSegmentValue term = Code.GetCode(++i);
        const auto* text = std::get_if<std::u16string>(&term);
        stack.push_back(Add(nullptr, TPXTRVENodeKind::Word, text ? *text : std::u16string()));
        break;
      }
      case kRefineOpAnd:
      case kRefineOpOr:
      case kRefineOpNear: {
        // The right operand was pushed last and so comes off first; moving left before right then
        // restores the written order.
        TPXTRVENode* right = pop();
        TPXTRVENode* left = pop();
        // Nodes already popped remain in the tree as roots, but later operators no longer see
        // them.
        if (left == nullptr || right == nullptr) break;
        TPXTRVENode* op = AddOperator(nullptr, TagOfOpcode(*opcode));
        MoveInto(left, op);
        MoveInto(right, op);
        stack.push_back(op);
        break;
      }
      case kRefineOpNot:
        if (TPXTRVENode* node = pop()) {
          // NOT becomes a flag on the node, and a second NOT cancels the first. The code of a - b
          // therefore shows as an AND whose second word is negated, and is written as a AND NOT b.
          node->SetNOT(!node->GetNOT());
          stack.push_back(node);
        }
        break;
      default:
        break;
    }
  }
}

// A null node writes the whole forest, with szOperator between the roots. Operators and groups
// always come back in parentheses, so the result does not depend on the parser's precedence; only
// the outermost pair is removed, which turns (a AND b) into a AND b.
std::u16string TPXTRVETree::BuildSearchString(const TPXTRVENode* Node,
                                              const std::u16string& szOperator) const {
  if (Node == nullptr) {
    std::vector<std::u16string> parts;
    const TPXTRVENode* last = nullptr;
    int written = 0;
    for (const auto& root : roots_) {
      parts.push_back(BuildSearchString(root.get(), szOperator));
      // Roots that write nothing are not counted, so one written root among empty ones still loses
      // its outer parentheses.
      if (parts.back().empty()) continue;
      last = root.get();
      ++written;
    }
    std::u16string text = Join(parts, szOperator);
    // A single operator or group without NOT is one pair of parentheses around the whole text.
    if (written == 1 && !last->IsWord() && !last->GetNOT()) text = text.substr(1, text.size() - 2);
    return text;
  }
  const std::u16string prefix = Node->GetNOT() ? u"NOT " : u"";
  if (Node->IsWord()) {
    // Without this test an empty negated word would leave a lone NOT in the text.
    if (Node->Caption.empty()) return {};
    return prefix + QuoteCaption(Node->Caption);
  }
  if (Node->IsGroup()) {
    std::vector<std::u16string> parts;
    for (const auto& child : Node->children_)
      parts.push_back(BuildSearchString(child.get(), szOperator));
    const std::u16string text = Join(parts, szOperator);
    // An empty group yields no text at all, so Join can leave it out together with its operator.
    return text.empty() ? text : prefix + u"(" + text + u")";
  }
  const int tag = Node->GetTag();
  const std::u16string op = OperatorName(tag);
  std::u16string text;
  if (tag == kPXTRVETagNear) {
    // With fewer than two operands the text stays empty and the operator disappears from the
    // result.
    if (Node->children_.size() >= 2) {
      // An operand that is no plain search word is written in parentheses, which NEAR refuses.
      std::vector<std::u16string> operands;
      for (size_t i = 0; i < 2; ++i) {
        const TPXTRVENode* child = Node->children_[i].get();
        operands.push_back(IsPlainWord(child) ? QuoteCaption(child->Caption)
                                              : u"(" + BuildSearchString(child, op) + u")");
      }
      text = operands[0] + u" NEAR " + operands[1];
    }
  } else {
    std::vector<std::u16string> parts;
    for (const auto& child : Node->children_) parts.push_back(BuildSearchString(child.get(), op));
    text = Join(parts, op);
  }
  return text.empty() ? text : prefix + u"(" + text + u")";
}

// Roots have a null parent and so count as siblings of each other.
bool TPXTRVETree::CheckSelected() const {
  if (selection_.size() < 2) return false;
  const TPXTRVENode* parent = selection_.front()->Parent();
  return std::all_of(selection_.begin(), selection_.end(),
                     [parent](const TPXTRVENode* n) { return n->Parent() == parent; });
}

bool TPXTRVETree::CheckForNearParam(const TPXTRVENode* Node) {
  const TPXTRVENode* parent = Node->Parent();
  return parent != nullptr && parent->IsOperator() && parent->GetTag() == kPXTRVETagNear;
}

bool TPXTRVETree::NearAllowed(const std::vector<TPXTRVENode*>& nodes) {
  return nodes.size() == 2 && IsPlainWord(nodes[0]) && IsPlainWord(nodes[1]);
}

bool TPXTRVETree::NearAllowed(const TPXTRVENode& op) {
  return op.children_.size() == 2 && IsPlainWord(op.children_[0].get()) &&
         IsPlainWord(op.children_[1].get());
}

// The grouping edits do not themselves demand two nodes or a common parent; those rules are held
// only here, through CheckSelected.
TPXTRVEButtonStates TPXTRVETree::UpdateBtn(const std::u16string& wordEdit) const {
  TPXTRVEButtonStates states;
  states.Add = !wordEdit.empty() && CaptionWritable(wordEdit);
  const TPXTRVENode* selected = Selected();
  states.Del = selected != nullptr;
  states.Group = CheckSelected() && !SelectionHoldsNearOperand();
  states.Near = states.Group && NearAllowed(selection_);
  states.Ungroup = selected != nullptr &&
                   (selected->IsGroup() || (selected->Parent() && selected->Parent()->IsGroup()));
  return states;
}

TPXTRVENode* TPXTRVETree::AddNewNode(TPXTRVENode* Node, TPXTRVENodeKind kind,
                                     std::u16string caption) {
  // The new node goes to the end of the list that holds Node, not directly after it; without a
  // Node it becomes a root.
  return Add(Node == nullptr ? nullptr : Node->Parent(), kind, std::move(caption));
}

// The word joins the selected operator, or else the operator directly above the selected node;
// otherwise it becomes a sibling of the selection. Returns null for a caption that no quoting can
// express. The returned node outlives the settling step, which destroys only NEAR operators.
TPXTRVENode* TPXTRVETree::AddWord(const std::u16string& caption, bool isNot) {
  if (!CaptionWritable(caption)) return nullptr;
  TPXTRVENode* selected = Selected();
  TPXTRVENode* op = nullptr;
  if (selected != nullptr && selected->IsOperator()) {
    op = selected;
  } else if (selected != nullptr && selected->Parent() && selected->Parent()->IsOperator()) {
    op = selected->Parent();
  }
  TPXTRVENode* node;
  if (op != nullptr && IsNear(op) && op->children_.size() >= 2) {
    // NOTE: NEAR joins two operands and writes no third: the word goes beside it.
    node = AddNewNode(op, TPXTRVENodeKind::Word, caption);
  } else if (op != nullptr) {
    node = Add(op, TPXTRVENodeKind::Word, caption);
  } else {
    node = AddNewNode(selected, TPXTRVENodeKind::Word, caption);
  }
  node->SetNOT(isNot);
  SettleNearOperators();
  return node;
}

bool TPXTRVETree::SelectionHoldsNearOperand() const {
  return std::any_of(selection_.begin(), selection_.end(), CheckForNearParam);
}

// The new operator becomes a root wherever the nodes were, and its operands follow the order of
// selection, not their order in the tree. Operands of a NEAR are refused, since taking one away
// would break that pair.
TPXTRVENode* TPXTRVETree::AddOperatorOverSelection(int tag) {
  if (selection_.empty() || SelectionHoldsNearOperand()) return nullptr;
  if (tag == kPXTRVETagNear && !NearAllowed(selection_)) return nullptr;
  TPXTRVENode* op = AddOperator(nullptr, tag);
  // MoveInto does not change selection_, so walking the list during the moves is fine.
  for (TPXTRVENode* node : selection_) MoveInto(node, op);
  SettleNearOperators();
  return op;
}

TPXTRVENode* TPXTRVETree::GroupSelection() {
  if (selection_.empty() || SelectionHoldsNearOperand()) return nullptr;
  TPXTRVENode* group = Add(nullptr, TPXTRVENodeKind::Group, u"Group");
  for (TPXTRVENode* node : selection_) MoveInto(node, group);
  SettleNearOperators();
  return group;
}

void TPXTRVETree::UngroupSelection() {
  // Works on a copy because Delete removes entries from selection_ during the loop.
  const std::vector<TPXTRVENode*> selected = selection_;
  for (TPXTRVENode* node : selected) {
    if (node->IsGroup()) {
      while (!node->children_.empty()) MoveBefore(node->children_.front().get(), node);
      // The children have moved out in front of the group by now, in their old order, so deleting
      // it destroys none of them and later entries of the copy stay valid.
      Delete(node);
    } else if (node->Parent() != nullptr) {
      // Lifts the node one level, out of an operator as well as a group. A NEAR left with one
      // operand is dissolved below.
      MoveBefore(node, node->Parent());
    }
  }
  SettleNearOperators();
}

void TPXTRVETree::DeleteSelected() {
  TPXTRVENode* selected = Selected();
  if (selected == nullptr) return;
  // The successor is chosen while the node still has its place in the tree: the next sibling, or
  // else the node above it.
  TPXTRVENode* next = GetNextSibling(selected);
  if (next == nullptr) next = GetPrev(selected);
  Delete(selected);
  selection_.clear();
  if (next != nullptr) selection_.push_back(next);
  SettleNearOperators();
}

// Restores the rule that a NEAR has two operands: an empty one is deleted, and one with a single
// operand is replaced by it. The operators are collected first because the repairs change the
// lists that the walk goes through. Each repair destroys only its own operator, so the remaining
// pointers stay valid.
void TPXTRVETree::SettleNearOperators() {
  std::vector<TPXTRVENode*> near_nodes;
  std::function<void(TPXTRVENode&)> find = [&](TPXTRVENode& node) {
    for (const auto& child : node.children_) find(*child);
    if (IsNear(&node)) near_nodes.push_back(&node);
  };
  for (const auto& root : roots_) find(*root);
  // Innermost first, so an outer NEAR whose operand an inner one was settles by what it then
  // holds.
  for (TPXTRVENode* near_node : near_nodes) {
    if (near_node->children_.empty()) {
      Delete(near_node);
      continue;
    }
    if (near_node->children_.size() != 1) continue;
    TPXTRVENode* operand = near_node->children_.front().get();
    // The operator's NOT passes to its operand, and two of them cancel: a negated NEAR holding a
    // leaves NOT a, while one holding NOT a leaves a.
    operand->SetNOT(operand->GetNOT() != near_node->GetNOT());
    // The operand has to leave before the delete below, which destroys whatever the operator still
    // owns.
    MoveBefore(operand, near_node);
    const bool was_selected =
        std::find(selection_.begin(), selection_.end(), near_node) != selection_.end();
    // If both were selected, the operator is not replaced, as the operand would then be listed
    // twice; Delete drops the operator's entry.
    const bool operand_selected =
        std::find(selection_.begin(), selection_.end(), operand) != selection_.end();
    if (was_selected && !operand_selected) {
      std::replace(selection_.begin(), selection_.end(), near_node, operand);
    }
    Delete(near_node);
  }
}

// An operand of NEAR must stay a plain word to remain valid there, so it cannot be negated; the
// NEAR operator itself can.
bool TPXTRVETree::CanToggleNOT(const TPXTRVENode* node) {
  return !node->IsGroup() && !CheckForNearParam(node);
}

bool TPXTRVETree::ToggleNOT(TPXTRVENode* node) {
  if (!CanToggleNOT(node)) return false;
  node->SetNOT(!node->GetNOT());
  return true;
}

bool TPXTRVETree::SetOperator(TPXTRVENode* node, int tag) {
  if (!node->IsOperator()) return false;
  // A change to NEAR needs exactly two children, both words without NOT, so an AND over three
  // words keeps its tag and caption.
  if (tag == kPXTRVETagNear && !NearAllowed(*node)) return false;
  node->SetTag(tag);
  node->Caption = OperatorCaption(tag);
  return true;
}

std::u16string TPXTRVETree::OperatorName(int tag) {
  switch (tag) {
    case kPXTRVETagAnd:
      return u"AND";
    case kPXTRVETagOr:
      return u"OR";
    default:
      return u"NEAR";
  }
}

std::u16string TPXTRVETree::OperatorCaption(int tag) { return u"Operator " + OperatorName(tag); }

// A phrase ends at the next quote of the kind that opened it and the lexer knows no escape, so a
// caption holding both kinds cannot be written.
bool TPXTRVETree::CaptionWritable(const std::u16string& caption) {
  return caption.find(u'"') == std::u16string::npos || caption.find(u'\'') == std::u16string::npos;
}

// Words that would scan as a keyword are quoted as well, so a search for the word "and" stays a
// term. Double quotes are the normal choice; single ones serve a caption that contains a double
// quote.
std::u16string TPXTRVETree::QuoteCaption(const std::u16string& caption) {
  if (PXTRefineIsPlainWord(caption)) return caption;
  if (!CaptionWritable(caption)) return {};
  const char16_t quote = caption.find(u'"') == std::u16string::npos ? u'"' : u'\'';
  return quote + caption + quote;
}

}  // namespace qz
