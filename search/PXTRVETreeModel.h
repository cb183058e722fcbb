// The tree of the visual search builder without any user interface: search words, operators and
// groups, built from compiled REFINE code and written back as an expression, with the rules of
// the builder's buttons. The builder form shows this tree and forwards its actions to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/qz_export.h"
#include "search/PXTYParser.h"

namespace qz {

// A node's kind is its base picture.
enum class TPXTRVENodeKind : int { Group = 0, Word = 1, Operator = 2 };

// Operator tags (the low 15 bits of a node's data word).
inline constexpr int kPXTRVETagOr = 0;
inline constexpr int kPXTRVETagAnd = 1;
inline constexpr int kPXTRVETagNear = 2;
// The NOT flag of a node's data word.
inline constexpr uint16_t kPXTRVENotFlag = 0x8000;

class QZ_EXPORT TPXTRVENode {
 public:
  TPXTRVENode(TPXTRVENodeKind kind, std::u16string caption)
      : Caption(std::move(caption)), kind_(kind) {}

  TPXTRVENodeKind Kind() const { return kind_; }
  bool IsWord() const { return kind_ == TPXTRVENodeKind::Word; }
  bool IsOperator() const { return kind_ == TPXTRVENodeKind::Operator; }
  bool IsGroup() const { return kind_ == TPXTRVENodeKind::Group; }

  // The data word: tag in the low 15 bits, NOT in bit 15; each part is read and written alone.
  uint16_t Data() const { return data_; }
  int GetTag() const { return data_ & 0x7FFF; }
  void SetTag(int tag) { data_ = static_cast<uint16_t>((data_ & kPXTRVENotFlag) | (tag & 0x7FFF)); }
  bool GetNOT() const { return (data_ & kPXTRVENotFlag) != 0; }
  void SetNOT(bool value) {
    data_ = static_cast<uint16_t>(value ? data_ | kPXTRVENotFlag : data_ & ~kPXTRVENotFlag);
  }
  // The picture shown: the base picture, plus 2 with the NOT flag (3 NOT word, 4 NOT operator).
  int ImageIndex() const { return static_cast<int>(kind_) + (GetNOT() ? 2 : 0); }

  TPXTRVENode* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<TPXTRVENode>>& Children() const { return children_; }

  std::u16string Caption;

 private:
  friend class TPXTRVETree;
  TPXTRVENodeKind kind_;
  uint16_t data_ = 0;
  TPXTRVENode* parent_ = nullptr;
  std::vector<std::unique_ptr<TPXTRVENode>> children_;
};

// What the builder's extended-page controls allow (the UpdateBtn rules).
struct TPXTRVEButtonStates {
  bool Add = false;      // AddButton and NOTCheckBox
  bool Del = false;      // DelBtn
  bool Group = false;    // GroupBtn, AddOperatorBtn, ANDRadio, ORRadio
  bool Near = false;     // NEARRadio: two search words without NOT
  bool Ungroup = false;  // UngroupBtn
};

class QZ_EXPORT TPXTRVETree {
 public:
  TPXTRVETree();
  ~TPXTRVETree();
  TPXTRVETree(const TPXTRVETree&) = delete;
  TPXTRVETree& operator=(const TPXTRVETree&) = delete;

  const std::vector<std::unique_ptr<TPXTRVENode>>& Roots() const { return roots_; }
  void Clear();

  // Adds a node as the last child of `parent` (top level for null).
  TPXTRVENode* Add(TPXTRVENode* parent, TPXTRVENodeKind kind, std::u16string caption);
  // Adds an operator node with `tag` and its caption.
  TPXTRVENode* AddOperator(TPXTRVENode* parent, int tag);
  // Moves `node` with its subtree to the end of `parent`'s children (top level for null).
  void MoveInto(TPXTRVENode* node, TPXTRVENode* parent);
  // Moves `node` with its subtree in front of `sibling`.
  void MoveBefore(TPXTRVENode* node, TPXTRVENode* sibling);
  // Deletes `node` with its subtree and drops it from the selection.
  void Delete(TPXTRVENode* node);
  // The node before `node` in display order (the previous sibling's last descendant, else the
  // parent), or null.
  TPXTRVENode* GetPrev(const TPXTRVENode* node) const;
  TPXTRVENode* GetNextSibling(const TPXTRVENode* node) const;

  // The selection, in the order the nodes were selected; Selected() is the last of them.
  const std::vector<TPXTRVENode*>& Selection() const { return selection_; }
  TPXTRVENode* Selected() const { return selection_.empty() ? nullptr : selection_.back(); }
  void Select(std::vector<TPXTRVENode*> nodes) { selection_ = std::move(nodes); }

  // Empties the tree and rebuilds it from compiled code.
  void BuildTree(const TSegment& Code);
  // The expression of `Node`, or for null of the whole tree, its top-level parts joined by
  // `szOperator`.
  std::u16string BuildSearchString(const TPXTRVENode* Node, const std::u16string& szOperator) const;

  // More than one node selected, all with the same parent.
  bool CheckSelected() const;
  // Whether the node's parent is an operator node with the NEAR tag.
  static bool CheckForNearParam(const TPXTRVENode* Node);
  // Whether an operator over `nodes` may be NEAR: two search words without NOT.
  static bool NearAllowed(const std::vector<TPXTRVENode*>& nodes);
  static bool NearAllowed(const TPXTRVENode& op);
  TPXTRVEButtonStates UpdateBtn(const std::u16string& wordEdit) const;

  // A node next to `Node`: at the top level when it has no parent, else under its parent.
  TPXTRVENode* AddNewNode(TPXTRVENode* Node, TPXTRVENodeKind kind, std::u16string caption);
  // Adds a search word where the selection says (the add button), but beside a NEAR that holds
  // its two operands, not under it; null when the caption cannot be written (it holds both
  // kinds of quote).
  TPXTRVENode* AddWord(const std::u16string& caption, bool isNot);
  // Puts the selected nodes, in selection order, under a new top-level operator node; null when
  // nothing is selected, the selection holds an operand of NEAR (which keeps its two, as they
  // take no NOT), or NEAR is asked over anything but two plain words.
  TPXTRVENode* AddOperatorOverSelection(int tag);
  // Puts the selected nodes under a new top-level group node; null when nothing is selected or
  // the selection holds an operand of NEAR.
  TPXTRVENode* GroupSelection();
  // Dissolves selected groups and moves other selected nodes in front of their parents.
  void UngroupSelection();
  // Deletes the selected node and selects its next sibling, else the node before it.
  void DeleteSelected();
  // The edits above leave no NEAR with fewer than two operands, which it would not write: a NEAR
  // with one becomes it, which takes the NEAR's NOT (and its place in the selection); one with
  // none goes. An AND or OR left empty stays, as the place a word added with it selected goes.
  // Inverts the NOT flag of a word or operator node; false (nothing changed) for a group node
  // and for an operand of NEAR.
  bool ToggleNOT(TPXTRVENode* node);
  // Whether ToggleNOT changes the node.
  static bool CanToggleNOT(const TPXTRVENode* node);
  // Gives an operator node another operator; false when NEAR is asked over anything but two
  // plain words.
  bool SetOperator(TPXTRVENode* node, int tag);

  // "AND", "OR" or "NEAR" for a tag.
  static std::u16string OperatorName(int tag);
  // "Operator " and the operator name.
  static std::u16string OperatorCaption(int tag);
  // How a caption is written: as it stands when it scans as one word, else as a phrase in double
  // quotes (single quotes when it holds a double quote); empty when it holds both kinds.
  static std::u16string QuoteCaption(const std::u16string& caption);
  static bool CaptionWritable(const std::u16string& caption);

 private:
  std::vector<std::unique_ptr<TPXTRVENode>>& Siblings(TPXTRVENode* parent);
  std::unique_ptr<TPXTRVENode> Detach(TPXTRVENode* node);
  void Unselect(const TPXTRVENode* node);
  bool SelectionHoldsNearOperand() const;
  // Replaces every NEAR with one operand by that operand and deletes every NEAR with none.
  void SettleNearOperators();

  std::vector<std::unique_ptr<TPXTRVENode>> roots_;
  std::vector<TPXTRVENode*> selection_;
};

}  // namespace qz
