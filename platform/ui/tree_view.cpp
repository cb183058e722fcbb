/*
 * Keeps a tree of nodes and shows it as rows of equal height. The row list is rebuilt from the
 * expanded nodes on each request, and painting, hit testing and keyboard movement all take their
 * positions from it, so there is no stored layout to refresh. Selection is held as a list in order
 * of selection plus one focused node, and both point into nodes the tree owns. Labels are edited
 * in a single child editor that is created on first use and then reused.
 */
#include "platform/ui/tree_view.h"

#include <algorithm>
#include <string>

#include "platform/rtl/escaped_controls.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui {
namespace {

constexpr int kLeftMargin = 2;
constexpr int kLabelGap = 3;
constexpr int kLabelPadding = 2;
constexpr std::uint16_t kKeyF2 = 113;

// A node counts as within itself; a null `node` is within nothing.
bool IsWithin(const TreeNode* node, const TreeNode* ancestor) {
  for (; node != nullptr; node = node->Parent()) {
    if (node == ancestor) return true;
  }
  return false;
}

// What a node's label shows: its text with line breaks and other control characters made
// visible ("%0A"), which the canvas would draw as nothing; the node keeps its text.
std::string ShownText(const TreeNode& node) { return rtl::EscapeControls(node.Text()); }

// The row of `node` among `rows` (shown rows, top to bottom); -1 when it shows on none.
int RowIn(const std::vector<TreeNode*>& rows, const TreeNode* node) {
  const auto it = std::find(rows.begin(), rows.end(), node);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

}  // namespace

TreeNode::TreeNode(TreeView& tree, TreeNode* parent, std::string text)
    : tree_(tree), parent_(parent), text_(std::move(text)) {}

void TreeNode::SetText(const std::string& text) {
  text_ = text;
  tree_.Invalidate();
}

// Changes this node's own flag, not its ancestors', so a node under a collapsed parent still shows
// on no row.
void TreeNode::Expand(bool recurse) {
  expanded_ = true;
  if (recurse) {
    for (auto& child : children_) child->Expand(true);
  }
  tree_.Invalidate();
}

void TreeNode::Collapse() {
  expanded_ = false;
  tree_.Invalidate();
}

// A linear search of the selection list; nodes hold no flag of their own.
bool TreeNode::Selected() const {
  const auto& s = tree_.selections_;
  return std::find(s.begin(), s.end(), this) != s.end();
}

QZ_UI_DEFINE_COMPONENT_CLASS(TreeView, CustomControl)

TreeView::TreeView(Component* owner) : CustomControl(owner) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

TreeView::~TreeView() { Destroying(); }

TreeNode* TreeView::AddChild(TreeNode* parent, const std::string& text) {
  auto& siblings = parent == nullptr ? roots_ : parent->children_;
  siblings.push_back(std::make_unique<TreeNode>(*this, parent, text));
  Invalidate();
  return siblings.back().get();
}

// Order matters: the edit is cancelled and the pointers to the node and its descendants are
// dropped before the erase frees them. OnChange runs after the erase, so a handler finds the tree
// without the node. If the focused node goes, other selected nodes stay in the list while
// `selected_` is null.
void TreeView::Delete(TreeNode* node) {
  if (editing_ != nullptr && IsWithin(editing_, node)) EndEdit(false);
  std::erase_if(selections_, [node](const TreeNode* n) { return IsWithin(n, node); });
  const bool focused_gone = IsWithin(selected_, node);
  if (focused_gone) selected_ = nullptr;
  auto& siblings = node->parent_ == nullptr ? roots_ : node->parent_->children_;
  std::erase_if(siblings, [node](const auto& n) { return n.get() == node; });
  if (focused_gone) Changed();
  Invalidate();
}

void TreeView::Clear() {
  if (editing_ != nullptr) EndEdit(false);
  // Remembered before the reset, so that OnChange reports the loss of a focused node but stays
  // quiet when there was none.
  const bool had = selected_ != nullptr;
  selections_.clear();
  selected_ = nullptr;
  roots_.clear();
  if (had) Changed();
  Invalidate();
}

// OnChange runs even when `node` is already the selected one. Null clears the selection.
void TreeView::SetSelected(TreeNode* node) {
  selections_.clear();
  if (node != nullptr) selections_.push_back(node);
  selected_ = node;
  Changed();
}

// With multi-select on, Ctrl toggles one node; otherwise the click replaces the selection. If A
// then B are selected, Ctrl on B leaves A selected and focused, and Ctrl on A as well leaves
// neither. Null is ignored here, unlike in SetSelected.
void TreeView::Select(TreeNode* node, ShiftState shift) {
  if (node == nullptr) return;
  if (!multi_select_ || !(shift & ssCtrl)) {
    SetSelected(node);
    return;
  }
  auto it = std::find(selections_.begin(), selections_.end(), node);
  if (it == selections_.end()) {
    selections_.push_back(node);
    selected_ = node;
  } else {
    selections_.erase(it);
    selected_ = selections_.empty() ? nullptr : selections_.back();
  }
  Changed();
}

void TreeView::Changed() {
  Invalidate();
  if (OnChange) OnChange(this, selected_);
}

void TreeView::SetIndent(int indent) {
  indent_ = indent;
  Invalidate();
}

void TreeView::SetRowSelect(bool on) {
  row_select_ = on;
  Invalidate();
}

void TreeView::SetHideSelection(bool on) {
  hide_selection_ = on;
  Invalidate();
}

// A depth-first walk, parents before children, that enters expanded nodes alone. The pointers are
// borrowed and go stale when a node is deleted.
std::vector<TreeNode*> TreeView::Rows() const {
  std::vector<TreeNode*> rows;
  std::function<void(const std::vector<std::unique_ptr<TreeNode>>&)> walk =
      [&](const std::vector<std::unique_ptr<TreeNode>>& nodes) {
        for (const auto& node : nodes) {
          rows.push_back(node.get());
          if (node->expanded_) walk(node->children_);
        }
      };
  walk(roots_);
  return rows;
}

int TreeView::RowOf(const TreeNode* node) const { return RowIn(Rows(), node); }

void TreeView::AskImage(TreeNode* node) const {
  if (OnGetImageIndex) OnGetImageIndex(const_cast<TreeView*>(this), node);
}

Rect TreeView::IconRect(const TreeNode* node) const {
  const int row = RowOf(node);
  // Empty also when no draw handler is set, so hit tests then find no icon and labels move left
  // into its place.
  if (row < 0 || !OnDrawImage) return {};
  const int x = kLeftMargin + node->Level() * indent_;
  const int y = row * kRowHeight + (kRowHeight - image_size_) / 2;
  return {x, y, x + image_size_, y + image_size_};
}

Rect TreeView::LabelRect(const TreeNode* node) const {
  const int row = RowOf(node);
  if (row < 0) return {};
  int x = kLeftMargin + node->Level() * indent_;
  if (OnDrawImage) x += image_size_ + kLabelGap;
  Canvas& measure = Screen::MeasureCanvas();
  measure.SetFont(GetFont());
  // Measures the escaped text, the same string that Paint draws, so the highlight and the hit area
  // match what is seen.
  const int width = measure.TextWidth(ShownText(*node)) + 2 * kLabelPadding;
  return {x, row * kRowHeight, x + width, (row + 1) * kRowHeight};
}

TreeNode* TreeView::GetNodeAt(int, int y) const {
  // Needed before the division, which rounds toward zero and would place a small negative `y` on
  // row 0.
  if (y < 0) return nullptr;
  const auto rows = Rows();
  const size_t row = static_cast<size_t>(y / kRowHeight);
  return row < rows.size() ? rows[row] : nullptr;
}

HitTest TreeView::GetHitTestInfoAt(int x, int y) const {
  const TreeNode* node = GetNodeAt(x, y);
  if (node == nullptr) return HitTest::htNowhere;
  if (IconRect(node).Contains({x, y})) return HitTest::htOnIcon;
  const Rect label = LabelRect(node);
  if (label.Contains({x, y})) return HitTest::htOnLabel;
  // The gap between icon and label also lies left of the label, so it counts as indent.
  return x < label.left ? HitTest::htIndent : HitTest::htOnRight;
}

bool TreeView::EditText(TreeNode* node) {
  if (node == nullptr || read_only_) return false;
  // A node already being edited is finished and accepted first, before OnEditing is asked about
  // the new one.
  if (editing_ != nullptr) EndEdit(true);
  bool allow = true;
  if (OnEditing) OnEditing(this, node, allow);
  if (!allow) return false;
  if (editor_ == nullptr) {
    editor_ = new Edit(this);
    editor_->SetParent(this);
    editor_->OnKeyDown = [this](Object*, std::uint16_t& key, ShiftState) {
      if (key == vkReturn || key == vkEscape) {
        const bool accept = key == vkReturn;
        // Clears the key so that later handling does not act on it again.
        key = 0;
        EndEdit(accept);
      }
    };
    editor_->OnExit = [this](Object*) { EndEdit(true); };
  }
  editing_ = node;
  const Rect label = LabelRect(node);
  // At least 80 pixels wide, so a short label or a narrow tree still leaves room to type.
  editor_->SetBounds(label.left, label.top, std::max(80, Width() - label.left - 2), label.Height());
  editor_->SetText(node->Text());
  editor_->Show();
  if (Showing()) editor_->SetFocus();
  return true;
}

void TreeView::EndEdit(bool accept) {
  TreeNode* node = editing_;
  if (node == nullptr) return;
  // Cleared before the focus moves or the editor is hidden: either can raise OnExit, which calls
  // back here and must find no edit open. Otherwise a cancelled edit could be accepted on the way
  // out.
  editing_ = nullptr;
  std::string text = editor_->Text();
  // An edit its keys end leaves the focus with the tree: hiding the focused editor would pass it
  // on to the next control.
  if (editor_->Focused() && CanFocus()) SetFocus();
  editor_->Hide();
  if (!accept) return;
  // The handler runs while the node still has its old text; the new text is stored afterwards.
  if (OnEdited) OnEdited(this, node, text);
  node->SetText(text);
}

void TreeView::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (CanFocus() && !Focused()) SetFocus();
  TreeNode* node = GetNodeAt(x, y);
  if (node != nullptr && button == MouseButton::mbLeft) {
    // A plain click on the label of the one selected node starts an edit. The first click on a
    // node just selects it, and Ctrl always goes to Select.
    const bool again = node == selected_ && SelectionCount() == 1 && !(shift & ssCtrl);
    if (again && GetHitTestInfoAt(x, y) == HitTest::htOnLabel) {
      EditText(node);
    } else {
      Select(node, shift);
    }
  } else if (node != nullptr && button == MouseButton::mbRight && right_click_select_) {
    Select(node, shift);
  }
  CustomControl::MouseDown(button, shift, x, y);
}

// The node that carries the focus mark: the first root stands in when nothing is selected, and
// null means an empty tree.
TreeNode* TreeView::CurrentNode() const {
  if (selected_ != nullptr) return selected_;
  return roots_.empty() ? nullptr : roots_.front().get();
}

void TreeView::KeyDown(std::uint16_t& key, ShiftState shift) {
  // The base class goes first and gets the key by reference, so the tests below see whatever value
  // it leaves.
  CustomControl::KeyDown(key, shift);
  if (key == kKeyF2 && selected_ != nullptr) {
    EditText(selected_);
    key = 0;
  } else if (key == vkUp || key == vkDown) {
    const int step = key == vkUp ? -1 : 1;
    key = 0;
    // The step is clamped to these rows, so Up on the first row stays there. A current node on no
    // shown row counts as -1, and either key then leads to row 0.
    const auto rows = Rows();
    if (rows.empty()) return;
    // On from the node the focus mark shows, selected or not.
    const int row =
        std::clamp(RowIn(rows, CurrentNode()) + step, 0, static_cast<int>(rows.size()) - 1);
    if (multi_select_ && (shift & ssShift)) {
      SelectRows(rows, rows[row]);
    } else {
      SetSelected(rows[row]);
    }
  }
}

// From C, Shift+Down gives the list C, D with D focused; C is still the front, so another Down
// extends to C, D, E. From C, Shift+Up gives B, C with B focused; the back is not the focused
// node, so C remains the anchor.
void TreeView::SelectRows(const std::vector<TreeNode*>& rows, TreeNode* node) {
  // The range runs from its anchor: the end that is not focused, or the first node selected;
  // with none selected, the node the focus mark shows.
  TreeNode* anchor = selections_.empty()               ? CurrentNode()
                     : selections_.back() == selected_ ? selections_.front()
                                                       : selections_.back();
  const int to = RowIn(rows, node);
  int from = RowIn(rows, anchor);
  if (from < 0) from = to;  // an anchor on no shown row
  selections_.clear();
  // Stored from top to bottom whichever way the range was extended; the choice of anchor above
  // relies on that order.
  for (int r = std::min(from, to); r <= std::max(from, to); ++r) selections_.push_back(rows[r]);
  selected_ = node;
  Changed();
}

void TreeView::Paint() {
  Canvas& canvas = *GetCanvas();
  canvas.GetBrush().style = BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(ClientRect());
  canvas.SetFont(GetFont());
  const bool show_selection = !hide_selection_ || Focused();
  const TreeNode* current = CurrentNode();
  for (TreeNode* node : Rows()) {
    // Asked before the image indices are read below, so the handler can set them for this paint.
    AskImage(node);
    const bool selected = show_selection && node->Selected();
    Rect label = LabelRect(node);
    const Rect mark = row_select_ ? Rect{0, label.top, Width(), label.bottom} : label;
    if (selected) {
      canvas.GetBrush().color = clHighlight;
      canvas.FillRect(mark);
    }
    if (node == current && Focused()) canvas.DrawFocusRect(mark);
    if (OnDrawImage) {
      // Uses the node's real selection, not `selected`, so the selected image stays even while the
      // highlight is hidden.
      const int index = node->Selected() ? node->SelectedIndex : node->ImageIndex;
      if (index >= 0) OnDrawImage(canvas, IconRect(node), index);
    }
    // A clear brush keeps the text from painting a background over the highlight. It is made solid
    // again after the text, for the next row's fill.
    canvas.GetBrush().style = BrushStyle::bsClear;
    canvas.GetFont().SetColor(selected ? clHighlightText : GetFont().GetColor());
    label.left += kLabelPadding;
    // tfNoPrefix makes an '&' in a label show as itself.
    canvas.DrawText(ShownText(*node), label, tfVCenter | tfSingleLine | tfNoPrefix);
    canvas.GetBrush().style = BrushStyle::bsSolid;
  }
}

}  // namespace qz::ui
