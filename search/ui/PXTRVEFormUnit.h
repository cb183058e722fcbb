// TPXTRVEForm, the visual search builder: a REFINE expression written in a memo with operator
// buttons (the simple interface) or assembled as a tree of search words, operators and groups
// (the extended interface); the tree follows the text and the text the tree. Also how a search
// component fills the form and takes the user's choices back, and the installation of the form
// as the search components' builder dialog.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/form.h"
#include "search/PXTRVETreeModel.h"
#include "search/PXTSearchBase.h"

namespace qz {

namespace ui {
class Button;
class CheckBox;
class Edit;
class Label;
class Memo;
class MenuItem;
class Notebook;
class NotebookPage;
class PageControl;
class PopupMenu;
class RadioButton;
class SpeedButton;
class TabSheet;
class Timer;
class TreeNode;
class TreeView;
}  // namespace ui

using TOnPXTRVEChange = std::function<void(ui::Object* Sender, const std::u16string& szText)>;

class QZ_EXPORT TPXTRVEForm : public ui::Form {
 public:
  explicit TPXTRVEForm(ui::Component* AOwner);
  ~TPXTRVEForm() override;

  bool SimpleInterface() const { return FSimpleInterface; }
  // Also gives the tree the hint of its keys in the extended interface.
  void SetSimpleInterface(bool value);
  TOnPXTRVEChange OnChangeSearchString;
  char16_t AnySingleCharacter = u'?';
  char16_t AnySequenceCharacter = u'*';

  // Reports the text, restarts the rebuild timer and enables Evaluate when there is text.
  void UpdateBuilder();
  // Shows the page of the interface and empties the word, the memo and the tree.
  void UpdateOnShow();
  void UpdateBtn();
  // In the simple interface the memo's text; otherwise the node's expression, or for null the
  // whole tree's parts joined by `szOperator`.
  std::u16string BuildSearchString(const TPXTRVENode* Node, const std::u16string& szOperator) const;
  // Rebuilds the tree from the text (case kept); false when the text does not compile.
  bool BuildVE(const std::u16string& szString);
  void SetSearchString(const std::u16string& szString);
  void BuildTree(const TSegment& Code);
  // Appends to the memo (without the text's leading blank after a blank or at the start), puts
  // the caret at the end and updates.
  void AddSearchString(const std::u16string& text);
  TPXTRVENode* AddNewNode(TPXTRVENode* Node);
  bool CheckSelected() const { return FTree.CheckSelected(); }
  // The tag and operator of the checked radio button.
  int GetUITag(std::u16string& op) const;
  // Calls OnChangeSearchString with the expression.
  void ChangedSS();
  bool CheckForNearParam(const TPXTRVENode* Node) const {
    return TPXTRVETree::CheckForNearParam(Node);
  }
  TPXTRVETree& Tree() { return FTree; }
  // The tree view's node that shows `node`, or null.
  ui::TreeNode* ViewOf(const TPXTRVENode* node) const;
  TPXTRVENode* NodeOf(const ui::TreeNode* node) const;

  ui::PageControl* PageControl1;
  ui::TabSheet* VESheet;
  ui::TabSheet* OptionsPage;
  ui::TreeView* VETree;
  ui::Notebook* Pages;
  ui::Memo* SearchMemo;
  ui::SpeedButton *OpenBBtn, *CloseBBtn, *AsteriskButton, *QuestButton;
  ui::SpeedButton *AndBtn, *OrBtn, *NotBtn, *NearBtn;
  ui::Label* SearchWordLabel;
  ui::Edit* WordEdit;
  ui::SpeedButton* AddButton;
  ui::CheckBox* NOTCheckBox;
  ui::RadioButton *ANDRadio, *ORRadio, *NEARRadio;
  ui::SpeedButton *AddOperatorBtn, *DelBtn, *GroupBtn, *UngroupBtn;
  ui::CheckBox *WWCheck, *MCCheck;
  ui::Button *EvaluateButton, *HelpButton, *OKButton, *CancelButton;
  ui::PopupMenu* OperatorMenu;
  ui::MenuItem *AND1, *OR1, *NEAR1;
  // The selected node's menu (the menu key, Shift+F10 or a right click): its NOT.
  ui::PopupMenu* NodeMenu;
  ui::MenuItem* NOT1;
  ui::Timer* UpdateTimer;

  void FormCreate();
  void FormDeactivate() {}
  void VETreeChange();
  void VETreeEditing(ui::TreeNode* Node, bool& AllowEdit);
  void VETreeEdited(ui::TreeNode* Node, std::string& S);
  void VETreeGetImageIndex(ui::TreeNode* Node);
  // A left click on a word's or operator's picture inverts its NOT, a right click on a node
  // opens its menu (extended interface).
  void VETreeMouseDown(ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
  // Space inverts the selected node's NOT, as a click on its picture does; the menu key and
  // Shift+F10 open its menu below it, F2 an operator's menu (extended interface). With nothing
  // selected they act on the node the focus mark shows, which they select.
  void VETreeKeyDown(std::uint16_t& Key, ui::ShiftState Shift);
  void NOT1Click();
  void SearchMemoChange();
  void WordEditChange();
  void WordEditKeyDown(std::uint16_t& Key, ui::ShiftState Shift);
  void AddButtonClick();
  void NEARRadioClick();
  void AddOperatorBtnClick();
  void DelBtnClick();
  void GroupBtnClick();
  void UngroupBtnClick();
  void OpenBBtnClick();
  void CloseBBtnClick();
  void AsteriskButtonClick();
  void QuestButtonClick();
  void AndBtnClick();
  void OrBtnClick();
  void NotBtnClick();
  void NearBtnClick();
  void EvaluateButtonClick();
  // OK with an expression that does not compile shows Evaluate's syntax error and keeps the
  // form open; an empty expression is accepted.
  bool CloseQuery() override;
  void AND1Click(ui::Object* Sender);
  void UpdateTimerTimer();

 private:
  void CreateControls();
  // The steps of CreateControls, in the order the controls are made (which Tab follows).
  void CreatePages();
  void CreateSimplePage(ui::NotebookPage* simple);
  void CreateExtendedPage(ui::NotebookPage* ext);
  void CreateOptionsPage();
  void CreateFormButtons();
  void CreateMenuAndTimer();
  // The handlers of the tree, the memo, the word edit and the radio buttons; then of the clicks.
  void ConnectEditors();
  void ConnectClicks();
  // Whether the memo's expression compiles, as Evaluate checks it.
  bool ExpressionCompiles() const;
  // Shows the model in the tree view, with its selection.
  void ShowTree();
  // After an edit of the tree: the memo takes the tree's text (the rebuild timer is left alone),
  // then ChangedSS.
  void TreeEdited();
  // The node the tree's keys act on: the selected one, else the one the focus mark shows, which
  // is then selected, as the menus' entries and the in-place edit act on the selected node. Null
  // in an empty tree.
  ui::TreeNode* KeyedNode();
  // Inverts the NOT of the node the view shows, where it has one (not a group, not an operand
  // of NEAR).
  void ToggleNOTOf(ui::TreeNode* view);
  // The screen point below the node's caption, where a menu for it opens from the keyboard.
  ui::Point BelowNode(const ui::TreeNode* view) const;
  // The node's menu and an operator node's menu; opened by keyboard, the first entry is marked,
  // so that Enter takes it.
  void PopupNodeMenu(ui::TreeNode* view, ui::Point at, bool by_keyboard);
  void PopupOperatorMenu(ui::TreeNode* view, bool by_keyboard);

  bool FSimpleInterface = true;
  bool FSyncing = false;
  TPXTRVETree FTree;
  std::map<const ui::TreeNode*, TPXTRVENode*> FNodeOfView;
};

// Fills the form from the component: wildcard characters, buttons, pages, expression and
// options. Does nothing for a null form.
QZ_EXPORT void PXTSPSetUpDialog(TPXTRVEForm* Form, TPXTSearchBaseDlgComponent* Component);
// Writes the form's expression and options back into the component. Does nothing for a null form.
QZ_EXPORT void PXTSPAssignDialogValues(TPXTRVEForm* Form, TPXTSearchBaseDlgComponent* Component);

// Centres `child` over `parent`, or `form` on the screen.
QZ_EXPORT void PXTCenterChild(ui::Form& child, const ui::Form& parent);
QZ_EXPORT void PXTCenterForm(ui::Form& form);

// Makes the form the search components' builder dialog and the error box "Invalid search
// expression" their invalid-template notice. Loading this library does it too.
QZ_EXPORT void InstallPXTRVEForm();

}  // namespace qz
