// TreeView: a tree of captioned nodes drawn by the layer, each with a picture, a state index and
// a data word. Multi-selection keeps the order in which nodes were selected; pictures come from a
// drawing callback by index, asked for through OnGetImageIndex; captions may be edited in place
// unless OnEditing refuses. Rows have a fixed height; children are indented by Indent; no root
// lines or expand buttons are drawn. While the tree has the focus, the current node's caption (its
// row with RowSelect) wears the dotted focus rectangle. The arrows move the selection a row on
// from the current node; with Shift, a multi-select tree selects the rows between the one it
// started from and the one reached. A caption's control characters are drawn escaped ("%0A",
// rtl::EscapeControls); the node keeps them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

class Edit;
class TreeView;

class QZ_EXPORT TreeNode {
 public:
  TreeNode(TreeView& tree, TreeNode* parent, std::string text);
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  int StateIndex() const { return state_index_; }
  void SetStateIndex(int index) { state_index_ = index; }
  std::intptr_t Data() const { return data_; }
  void SetData(std::intptr_t data) { data_ = data; }
  // Set by OnGetImageIndex before the node is drawn or hit-tested.
  int ImageIndex = -1;
  int SelectedIndex = -1;

  TreeNode* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(children_.size()); }
  TreeNode* Item(int index) const { return children_.at(index).get(); }
  int Level() const { return parent_ == nullptr ? 0 : parent_->Level() + 1; }
  bool Expanded() const { return expanded_; }
  void Expand(bool recurse);
  void Collapse();
  bool Selected() const;

 private:
  friend class TreeView;
  TreeView& tree_;
  TreeNode* parent_;
  std::string text_;
  int state_index_ = -1;
  std::intptr_t data_ = 0;
  bool expanded_ = false;
  std::vector<std::unique_ptr<TreeNode>> children_;
};

enum class HitTest { htNowhere, htOnIcon, htOnLabel, htOnRight, htIndent };

using TreeNodeEvent = std::function<void(Object* sender, TreeNode* node)>;
using TreeEditingEvent = std::function<void(Object* sender, TreeNode* node, bool& allow)>;
using TreeEditedEvent = std::function<void(Object* sender, TreeNode* node, std::string& text)>;
// Draws picture `index` into `rect`.
using TreeImageDraw = std::function<void(Canvas& canvas, const Rect& rect, int index)>;

class QZ_EXPORT TreeView : public CustomControl {
  QZ_UI_CLASS(TreeView)
  explicit TreeView(Component* owner);
  ~TreeView() override;

  // Adds a node as the last child of `parent` (top level for null).
  TreeNode* AddChild(TreeNode* parent, const std::string& text);
  // Deletes a node with its subtree (dropping it from the selection).
  void Delete(TreeNode* node);
  void Clear();
  int Count() const { return static_cast<int>(roots_.size()); }
  TreeNode* Item(int index) const { return roots_.at(index).get(); }

  bool MultiSelect() const { return multi_select_; }
  void SetMultiSelect(bool on) { multi_select_ = on; }
  // The focused node (the last one clicked or set).
  TreeNode* Selected() const { return selected_; }
  // The node the keyboard works on: the focused one, else the first shown; null in an empty tree.
  TreeNode* CurrentNode() const;
  // Selects only `node` (none for null) and focuses it; fires OnChange.
  void SetSelected(TreeNode* node);
  // As a click with these keys: with Ctrl in a multi-select tree, toggles `node` and keeps the
  // others; otherwise selects only it.
  void Select(TreeNode* node, ShiftState shift);
  // The selected nodes in the order they were selected.
  const std::vector<TreeNode*>& Selections() const { return selections_; }
  int SelectionCount() const { return static_cast<int>(selections_.size()); }

  int Indent() const { return indent_; }
  void SetIndent(int indent);
  bool RowSelect() const { return row_select_; }
  void SetRowSelect(bool on);
  bool HideSelection() const { return hide_selection_; }
  void SetHideSelection(bool on);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool on) { read_only_ = on; }
  // A right click selects the node under the mouse, as a left click does.
  bool RightClickSelect() const { return right_click_select_; }
  void SetRightClickSelect(bool on) { right_click_select_ = on; }
  int ImageSize() const { return image_size_; }
  static constexpr int kRowHeight = 19;

  // The node on the row at `y`, or null.
  TreeNode* GetNodeAt(int x, int y) const;
  HitTest GetHitTestInfoAt(int x, int y) const;
  // Where the node's picture and caption lie (empty when the node is not on a shown row).
  Rect IconRect(const TreeNode* node) const;
  Rect LabelRect(const TreeNode* node) const;

  // Starts editing the caption in place unless OnEditing refuses; true when it started.
  bool EditText(TreeNode* node);
  bool IsEditing() const { return editing_ != nullptr; }
  Edit* EditControl() const { return editor_; }
  // Ends the edit: with `accept`, OnEdited may change the text, which the node then takes. The
  // focus the editor had goes back to the tree.
  void EndEdit(bool accept);

  TreeNodeEvent OnChange;
  TreeNodeEvent OnGetImageIndex;
  TreeEditingEvent OnEditing;
  TreeEditedEvent OnEdited;
  TreeImageDraw OnDrawImage;

  void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void KeyDown(std::uint16_t& key, ShiftState shift) override;

 protected:
  void Paint() override;

 private:
  friend class TreeNode;
  // The nodes on shown rows, top to bottom.
  std::vector<TreeNode*> Rows() const;
  int RowOf(const TreeNode* node) const;
  // Shift with an arrow: selects the shown rows from the range's anchor to `node`, top to bottom,
  // and focuses `node`.
  void SelectRows(const std::vector<TreeNode*>& rows, TreeNode* node);
  void AskImage(TreeNode* node) const;
  void Changed();

  std::vector<std::unique_ptr<TreeNode>> roots_;
  std::vector<TreeNode*> selections_;
  TreeNode* selected_ = nullptr;
  TreeNode* editing_ = nullptr;
  Edit* editor_ = nullptr;
  bool multi_select_ = false;
  bool row_select_ = false;
  bool hide_selection_ = true;
  bool read_only_ = false;
  bool right_click_select_ = false;
  int indent_ = 19;
  int image_size_ = 16;
};

}  // namespace qz::ui
