/*
 * Builds the search builder dialog in code and keeps the memo's text, the node model in FTree and
 * the tree view in step. Text goes from the memo through UpdateBuilder and a short timer to
 * BuildVE, which compiles it and rebuilds the model; an edit in the tree changes the model first,
 * and TreeEdited then writes the memo. ShowTree and TreeEdited set FSyncing so that the change
 * handlers ignore their own updates. FNodeOfView links view nodes to model nodes by raw pointer,
 * so a change to the model's structure must be followed by ShowTree. RunBuilder fills the form
 * from a component, shows it modally and copies the values back on OK.
 */
#include "search/ui/PXTRVEFormUnit.h"

#include <cctype>
#include <utility>
#include <vector>

#include "platform/rtl/utf16.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "platform/ui/notebook.h"
#include "platform/ui/page_control.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/timer.h"
#include "platform/ui/tree_view.h"
#include "search/PXTRefineCompile.h"
#include "search/PXTRefineUnit.h"
#include "search/ui/PXTRVEPictures.h"

namespace qz {
namespace {

using rtl::Utf16ToUtf8;
using rtl::Utf8ToUtf16;

constexpr int kClientWidth = 563;
// The pages end at 6 + 264 = 270 and the bottom buttons start at 310 - 33 = 277, so a change here
// moves the buttons but not the height of the pages.
constexpr int kClientHeight = 310;
constexpr ui::Color kButtonTextColor = ui::clRed;

// The form's string table.
constexpr const char* kFormCaption = "Visual Search Builder";
constexpr const char* kVisualEditor = "Visual Editor";
constexpr const char* kOptions = "&Options";
constexpr const char* kEvaluate = "&Evaluate";
constexpr const char* kCancel = "Cancel";
constexpr const char* kOK = "OK";
constexpr const char* kHelp = "&Help";
constexpr const char* kMatchCase = "Match &Case";
constexpr const char* kWholeWords = "&Whole Words";
constexpr const char* kSyntaxCorrect = "Expression syntax is correct!";
constexpr const char* kSyntaxError = "Syntax error! Please check expression and fix syntax error.";
constexpr const char* kTreeHint =
    "Space or a click on its picture: NOT. F2: edit a word, change an operator. Shift+F10: menu";
// The key after the tab is only text for the user; VETreeKeyDown handles Space itself.
constexpr const char* kNotItem = "NOT\tSpace";

// Owner and parent differ: each control is owned by the form, whichever page it is placed on, and
// nothing here deletes the returned pointer.
template <class T>
T* Place(ui::Component& owner, ui::WinControl* parent, int left, int top, int width, int height) {
  auto* control = new T(&owner);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

}  // namespace

// The controls must exist before FormCreate, which sets captions through the pointer fields; those
// have no value until CreateControls has run.
TPXTRVEForm::TPXTRVEForm(ui::Component* AOwner) : ui::Form(AOwner) {
  CreateControls();
  FormCreate();
}

// Runs while FTree and FNodeOfView still exist, since members are destroyed after the destructor's
// body.
TPXTRVEForm::~TPXTRVEForm() { Destroying(); }

void TPXTRVEForm::CreateControls() {
  SetBorderStyle(ui::FormBorderStyle::bsDialog);
  SetBorderIcons(ui::biSystemMenu);
  SetFormStyle(ui::FormStyle::fsStayOnTop);
  SetPosition(ui::FormPosition::poScreenCenter);
  GetFont().SetName("Segoe UI");
  SetClientSize(kClientWidth, kClientHeight);

  // The two notebook pages come first because their controls are placed on them, and the Connect
  // steps come last because they dereference controls and menu items made by the steps before.
  CreatePages();
  // SetActivePage finds the pages by these names in UpdateOnShow and PXTSPSetUpDialog, so a rename
  // has to be made there too.
  ui::NotebookPage* simple = Pages->AddPage("SimplePage");
  ui::NotebookPage* ext = Pages->AddPage("ExtPage");
  CreateSimplePage(simple);
  CreateExtendedPage(ext);
  CreateOptionsPage();
  CreateFormButtons();
  CreateMenuAndTimer();
  ConnectEditors();
  ConnectClicks();
}

void TPXTRVEForm::CreatePages() {
  PageControl1 = Place<ui::PageControl>(*this, this, 6, 6, kClientWidth - 12, 264);
  VESheet = PageControl1->AddSheet("Visual Editor");
  OptionsPage = PageControl1->AddSheet("&Options");

  Pages = Place<ui::Notebook>(*this, VESheet, 4, 4, 280, 228);
  VETree = Place<ui::TreeView>(*this, VESheet, 290, 4, 249, 228);
  // Grouping and putting an operator over nodes work on several selected nodes at once.
  VETree->SetMultiSelect(true);
  // The selection stays visible while the focus is in the word edit, so the user still sees which
  // nodes the buttons act on.
  VETree->SetHideSelection(false);
  VETree->SetRowSelect(true);
  VETree->SetIndent(19);
  // The node menu's NOT1Click acts on the selected node, so a right click has to select the node
  // under the pointer for the menu to change the right one.
  VETree->SetRightClickSelect(true);
  VETree->OnDrawImage = DrawPXTRVENodePicture;
}

void TPXTRVEForm::CreateSimplePage(ui::NotebookPage* simple) {
  SearchMemo = Place<ui::Memo>(*this, simple, 0, 0, 280, 190);
  SearchMemo->SetWantReturns(false);
  SearchMemo->SetScrollBars(ui::ScrollStyle::ssVertical);
  struct SimpleButton {
    ui::SpeedButton** field;
    const char* caption;
    int width;
  };
  // Each entry holds the address of a form field, which the loop fills with the new button. With a
  // gap of 3 the last button starts at 4 * 31 + 3 * 39 = 241 and ends at 277, just inside the
  // memo's width of 280.
  const SimpleButton kSimple[] = {{&OpenBBtn, "(", 28},       {&CloseBBtn, ")", 28},
                                  {&AsteriskButton, "*", 28}, {&QuestButton, "?", 28},
                                  {&AndBtn, "And", 36},       {&OrBtn, "Or", 36},
                                  {&NotBtn, "Not", 36},       {&NearBtn, "Near", 36}};
  int left = 0;
  for (const auto& b : kSimple) {
    auto* button = Place<ui::SpeedButton>(*this, simple, left, 198, b.width, 26);
    button->SetFlat(true);
    button->SetTabStop(true);  // reached by Tab, pressed by Enter or Space
    button->SetCaption(b.caption);
    button->SetParentFont(false);
    button->GetFont().SetColor(kButtonTextColor);
    button->GetFont().SetStyle(ui::fsBold);
    *b.field = button;
    left += b.width + 3;
  }
}

void TPXTRVEForm::CreateExtendedPage(ui::NotebookPage* ext) {
  SearchWordLabel = Place<ui::Label>(*this, ext, 0, 2, 120, 17);
  SearchWordLabel->SetCaption("Search word");
  WordEdit = Place<ui::Edit>(*this, ext, 0, 20, 244, 23);
  AddButton = NewPXTRVEPictureButton(*this, ext, 250, 19, TPXTRVEButtonPicture::Add);
  NOTCheckBox = Place<ui::CheckBox>(*this, ext, 0, 50, 150, 19);
  NOTCheckBox->SetCaption("NOT exist");
  ANDRadio = Place<ui::RadioButton>(*this, ext, 0, 86, 60, 19);
  ANDRadio->SetCaption("AND");
  // One button must start checked, because GetUITag reads "neither AND nor OR" as NEAR.
  ANDRadio->SetChecked(true);
  ORRadio = Place<ui::RadioButton>(*this, ext, 64, 86, 60, 19);
  ORRadio->SetCaption("OR");
  NEARRadio = Place<ui::RadioButton>(*this, ext, 128, 86, 70, 19);
  NEARRadio->SetCaption("NEAR");
  AddOperatorBtn = NewPXTRVEPictureButton(*this, ext, 0, 114, TPXTRVEButtonPicture::AddOperator);
  DelBtn = NewPXTRVEPictureButton(*this, ext, 32, 114, TPXTRVEButtonPicture::Delete);
  GroupBtn = NewPXTRVEPictureButton(*this, ext, 64, 114, TPXTRVEButtonPicture::Group);
  UngroupBtn = NewPXTRVEPictureButton(*this, ext, 96, 114, TPXTRVEButtonPicture::Ungroup);
}

void TPXTRVEForm::CreateOptionsPage() {
  WWCheck = Place<ui::CheckBox>(*this, OptionsPage, 12, 12, 220, 19);
  WWCheck->SetCaption("Whole words only");
  MCCheck = Place<ui::CheckBox>(*this, OptionsPage, 12, 38, 220, 19);
  MCCheck->SetCaption("Match case");
}

void TPXTRVEForm::CreateFormButtons() {
  // Made left to right, which is also the order Tab takes.
  const int top = kClientHeight - 33;
  // Placed from the right edge: Cancel at 563 - 6 - 85 = 472, OK at 381 and Help at 290. Hiding
  // one leaves its gap, as the others do not move.
  const int cancel_left = kClientWidth - 6 - 85;
  const int ok_left = cancel_left - 6 - 85;
  EvaluateButton = Place<ui::Button>(*this, this, 6, top, 85, 25);
  EvaluateButton->SetCaption("&Evaluate");
  HelpButton = Place<ui::Button>(*this, this, ok_left - 6 - 85, top, 85, 25);
  HelpButton->SetCaption("&Help");
  HelpButton->SetVisible(false);
  OKButton = Place<ui::Button>(*this, this, ok_left, top, 85, 25);
  OKButton->SetCaption("Ok");
  OKButton->SetDefault(true);
  // CloseQuery checks the expression only for this result; Cancel's result lets the form close
  // with a broken one.
  OKButton->SetModalResult(ui::mrOk);
  CancelButton = Place<ui::Button>(*this, this, cancel_left, top, 85, 25);
  CancelButton->SetCaption("Cancel");
  CancelButton->SetCancel(true);
  CancelButton->SetModalResult(ui::mrCancel);
}

void TPXTRVEForm::CreateMenuAndTimer() {
  OperatorMenu = new ui::PopupMenu(this);
  // The tags are the link to the model: PopupOperatorMenu compares them with the node's tag to set
  // the check mark, and AND1Click passes the chosen one to SetOperator.
  AND1 = OperatorMenu->AddItem("AND", kPXTRVETagAnd);
  OR1 = OperatorMenu->AddItem("OR", kPXTRVETagOr);
  NEAR1 = OperatorMenu->AddItem("NEAR", kPXTRVETagNear);
  NodeMenu = new ui::PopupMenu(this);
  NOT1 = NodeMenu->AddItem(kNotItem, 0);
  UpdateTimer = new ui::Timer(this);
  // Stays off until UpdateBuilder starts it after a change of the text.
  UpdateTimer->SetEnabled(false);
  UpdateTimer->SetInterval(100);
}

void TPXTRVEForm::ConnectEditors() {
  VETree->OnChange = [this](ui::Object*, ui::TreeNode*) { VETreeChange(); };
  VETree->OnEditing = [this](ui::Object*, ui::TreeNode* n, bool& allow) {
    VETreeEditing(n, allow);
  };
  VETree->OnEdited = [this](ui::Object*, ui::TreeNode* n, std::string& s) { VETreeEdited(n, s); };
  VETree->OnGetImageIndex = [this](ui::Object*, ui::TreeNode* n) { VETreeGetImageIndex(n); };
  VETree->OnMouseDown = [this](ui::Object*, ui::MouseButton b, ui::ShiftState s, int x, int y) {
    VETreeMouseDown(b, s, x, y);
  };
  VETree->OnKeyDown = [this](ui::Object*, std::uint16_t& key, ui::ShiftState s) {
    VETreeKeyDown(key, s);
  };
  SearchMemo->OnChange = [this](ui::Object*) { SearchMemoChange(); };
  WordEdit->OnChange = [this](ui::Object*) { WordEditChange(); };
  WordEdit->OnKeyDown = [this](ui::Object*, std::uint16_t& key, ui::ShiftState s) {
    WordEditKeyDown(key, s);
  };
  NEARRadio->OnClick = [this](ui::Object*) { NEARRadioClick(); };
  ANDRadio->OnClick = [this](ui::Object*) { UpdateBtn(); };
  ORRadio->OnClick = [this](ui::Object*) { UpdateBtn(); };
}

void TPXTRVEForm::ConnectClicks() {
  // A new button whose handler takes no arguments needs only a line here. Help is absent, since
  // its handler comes from the component in PXTSPSetUpDialog.
  const std::pair<ui::Control*, void (TPXTRVEForm::*)()> kClicks[] = {
      {AddButton, &TPXTRVEForm::AddButtonClick},
      {AddOperatorBtn, &TPXTRVEForm::AddOperatorBtnClick},
      {DelBtn, &TPXTRVEForm::DelBtnClick},
      {GroupBtn, &TPXTRVEForm::GroupBtnClick},
      {UngroupBtn, &TPXTRVEForm::UngroupBtnClick},
      {OpenBBtn, &TPXTRVEForm::OpenBBtnClick},
      {CloseBBtn, &TPXTRVEForm::CloseBBtnClick},
      {AsteriskButton, &TPXTRVEForm::AsteriskButtonClick},
      {QuestButton, &TPXTRVEForm::QuestButtonClick},
      {AndBtn, &TPXTRVEForm::AndBtnClick},
      {OrBtn, &TPXTRVEForm::OrBtnClick},
      {NotBtn, &TPXTRVEForm::NotBtnClick},
      {NearBtn, &TPXTRVEForm::NearBtnClick},
      {EvaluateButton, &TPXTRVEForm::EvaluateButtonClick},
  };
  for (auto [control, handler] : kClicks) {
    // The member pointer is copied into each closure, because the table is gone once this method
    // returns, long before a click.
    control->OnClick = [this, handler = handler](ui::Object*) { (this->*handler)(); };
  }
  // The three entries share one handler, which tells them apart by the sender's tag.
  for (ui::MenuItem* item : {AND1, OR1, NEAR1}) {
    item->OnClick = [this](ui::Object* sender) { AND1Click(sender); };
  }
  NOT1->OnClick = [this](ui::Object*) { NOT1Click(); };
  UpdateTimer->SetOnTimer([this](ui::Object*) { UpdateTimerTimer(); });
  OnDeactivate = [this](ui::Object*) { FormDeactivate(); };
}

// Does not switch the notebook page; a caller that changes the interface sets the page as well, as
// PXTSPSetUpDialog does. The hint is empty in the simple interface because the tree's mouse and
// key handlers return at once there.
void TPXTRVEForm::SetSimpleInterface(bool value) {
  FSimpleInterface = value;
  VETree->SetHint(value ? "" : kTreeHint);
}

// Replaces captions given when the controls were made, such as "Ok" by "OK" and "Whole words only"
// by "&Whole Words", so a caption has to be changed in the string table to take effect.
void TPXTRVEForm::FormCreate() {
  SetSimpleInterface(true);
  AnySingleCharacter = u'?';
  AnySequenceCharacter = u'*';
  SetCaption(kFormCaption);
  VESheet->SetCaption(kVisualEditor);
  OptionsPage->SetCaption(kOptions);
  EvaluateButton->SetCaption(kEvaluate);
  CancelButton->SetCaption(kCancel);
  OKButton->SetCaption(kOK);
  HelpButton->SetCaption(kHelp);
  MCCheck->SetCaption(kMatchCase);
  WWCheck->SetCaption(kWholeWords);
  UpdateBtn();
}

// The map is keyed by view node, so this direction is a linear search; NodeOf is the quick one.
ui::TreeNode* TPXTRVEForm::ViewOf(const TPXTRVENode* node) const {
  for (const auto& [view, model] : FNodeOfView) {
    if (model == node) return const_cast<ui::TreeNode*>(view);
  }
  return nullptr;
}

TPXTRVENode* TPXTRVEForm::NodeOf(const ui::TreeNode* node) const {
  auto it = FNodeOfView.find(node);
  return it == FNodeOfView.end() ? nullptr : it->second;
}

void TPXTRVEForm::ShowTree() {
  // Clearing and selecting can report a change of selection; without the flag VETreeChange would
  // overwrite the model's selection, which is read further down.
  FSyncing = true;
  VETree->Clear();
  // The keys point to view nodes that Clear has just removed, so the map has to be emptied along
  // with the view.
  FNodeOfView.clear();
  // A std::function because the lambda calls itself. It adds a parent before its children, as each
  // child needs its parent's view node.
  std::function<void(ui::TreeNode*, const TPXTRVENode&)> add = [&](ui::TreeNode* parent,
                                                                   const TPXTRVENode& node) {
    ui::TreeNode* view = VETree->AddChild(parent, Utf16ToUtf8(node.Caption));
    view->SetStateIndex(static_cast<int>(node.Kind()));
    view->SetData(node.Data());
    FNodeOfView[view] = const_cast<TPXTRVENode*>(&node);
    for (const auto& child : node.Children()) add(view, *child);
    view->Expand(false);
  };
  for (const auto& root : FTree.Roots()) add(nullptr, *root);
  bool first = true;
  for (TPXTRVENode* node : FTree.Selection()) {
    if (ui::TreeNode* view = ViewOf(node)) {
      // The first node is selected plainly and replaces any selection, and the others are added as
      // with Ctrl held: of three selected nodes, the second and third pass ssCtrl.
      VETree->Select(view, first ? 0 : ui::ssCtrl);
      first = false;
    }
  }
  FSyncing = false;
}

void TPXTRVEForm::UpdateBuilder() {
  ChangedSS();
  // Turning the timer off and on restarts its interval, so a burst of typing leads to one rebuild:
  // changes at 0, 60 and 120 ms rebuild the tree at about 220 ms.
  UpdateTimer->SetEnabled(false);
  UpdateTimer->SetEnabled(true);
  if (EvaluateButton->Visible()) EvaluateButton->SetEnabled(!SearchMemo->Text().empty());
}

void TPXTRVEForm::UpdateOnShow() {
  Pages->SetActivePage(FSimpleInterface ? "SimplePage" : "ExtPage");
  WordEdit->SetText("");
  SearchMemo->SetText("");
  // The map still points at the removed model nodes until ShowTree has run, so nothing that looks
  // up nodes may come between the two calls.
  FTree.Clear();
  ShowTree();
  UpdateBtn();
}

// The model decides from the typed word and its own selection, so this has to run after a change
// to either of them.
void TPXTRVEForm::UpdateBtn() {
  const TPXTRVEButtonStates states = FTree.UpdateBtn(Utf8ToUtf16(WordEdit->Text()));
  AddButton->SetEnabled(states.Add);
  NOTCheckBox->SetEnabled(states.Add);
  DelBtn->SetEnabled(states.Del);
  GroupBtn->SetEnabled(states.Group);
  ANDRadio->SetEnabled(states.Group);
  ORRadio->SetEnabled(states.Group);
  NEARRadio->SetEnabled(states.Near);
  // The button depends on the checked radio button too: where grouping is allowed but NEAR is not,
  // it is enabled for AND and OR and disabled for NEAR. That is why a click on any of the three
  // radio buttons calls this method.
  AddOperatorBtn->SetEnabled(states.Group && (!NEARRadio->Checked() || states.Near));
  UngroupBtn->SetEnabled(states.Ungroup);
}

std::u16string TPXTRVEForm::BuildSearchString(const TPXTRVENode* Node,
                                              const std::u16string& szOperator) const {
  if (FSimpleInterface) return Utf8ToUtf16(SearchMemo->Text());
  return FTree.BuildSearchString(Node, szOperator);
}

bool TPXTRVEForm::BuildVE(const std::u16string& szString) {
  TSegment code;
  std::vector<std::u16string> errors;
  const bool ok = PXTCompileRefine(szString, code, errors);
  // The tree is rebuilt even when compiling fails, from what the compiler left in `code`; the
  // error texts are dropped and only the result is returned. The memo is not written, so a
  // half-typed expression stays as it is.
  BuildTree(code);
  UpdateBtn();
  return ok;
}

void TPXTRVEForm::SetSearchString(const std::u16string& szString) {
  SearchMemo->SetText(Utf16ToUtf8(szString));
  // Builds the tree at once, without waiting for the timer.
  BuildVE(szString);
}

void TPXTRVEForm::BuildTree(const TSegment& Code) {
  FTree.BuildTree(Code);
  ShowTree();
}

void TPXTRVEForm::AddSearchString(const std::u16string& text) {
  const std::string memo = SearchMemo->Text();
  std::string added = Utf16ToUtf8(text);
  // The cast matters: the memo holds UTF-8, whose bytes above 127 may be negative as char, and
  // std::isspace is undefined for those.
  const bool after_blank = memo.empty() || std::isspace(static_cast<unsigned char>(memo.back()));
  // Keeps blanks single: after "cat", " AND " gives "cat AND ", and " NOT " then gives "cat AND
  // NOT ".
  if (after_blank && !added.empty() && added.front() == ' ') added.erase(0, 1);
  SearchMemo->SetText(memo + added);
  // The caret counts UTF-16 units, not bytes: "é" takes two bytes in UTF-8 but moves the caret by
  // one.
  SearchMemo->SetSelStart(static_cast<int>(Utf8ToUtf16(SearchMemo->Text()).size()));
  if (SearchMemo->CanFocus()) SearchMemo->SetFocus();
  UpdateBuilder();
}

// Changes the model only; the view shows the new node after the next ShowTree.
TPXTRVENode* TPXTRVEForm::AddNewNode(TPXTRVENode* Node) {
  return FTree.AddNewNode(Node, TPXTRVENodeKind::Word, {});
}

int TPXTRVEForm::GetUITag(std::u16string& op) const {
  const int tag = ANDRadio->Checked()  ? kPXTRVETagAnd
                  : ORRadio->Checked() ? kPXTRVETagOr
                                       : kPXTRVETagNear;
  op = TPXTRVETree::OperatorName(tag);
  return tag;
}

void TPXTRVEForm::ChangedSS() {
  // Calling an empty std::function would throw, and the handler is optional.
  if (OnChangeSearchString) OnChangeSearchString(this, BuildSearchString(nullptr, u"AND"));
}

void TPXTRVEForm::TreeEdited() {
  if (!FSimpleInterface) {
    // Keeps SearchMemoChange from starting the rebuild timer, which would replace the tree just
    // edited with one compiled from its own text.
    FSyncing = true;
    SearchMemo->SetText(Utf16ToUtf8(FTree.BuildSearchString(nullptr, u"AND")));
    FSyncing = false;
  }
  ChangedSS();
}

void TPXTRVEForm::VETreeChange() {
  // While ShowTree refills the view the model's selection is the source, so it must not be read
  // back from a half-filled view.
  if (FSyncing) return;
  std::vector<TPXTRVENode*> selection;
  for (ui::TreeNode* view : VETree->Selections()) {
    if (TPXTRVENode* node = NodeOf(view)) selection.push_back(node);
  }
  FTree.Select(std::move(selection));
  UpdateBtn();
}

void TPXTRVEForm::VETreeEditing(ui::TreeNode* Node, bool& AllowEdit) {
  TPXTRVENode* node = NodeOf(Node);
  // Only a word is edited in place. An operator refuses the edit and offers its menu instead; a
  // node that is neither does nothing.
  AllowEdit = node != nullptr && node->IsWord();
  if (node != nullptr && node->IsOperator()) PopupOperatorMenu(Node, false);
}

void TPXTRVEForm::VETreeEdited(ui::TreeNode* Node, std::string& S) {
  TPXTRVENode* node = NodeOf(Node);
  if (node == nullptr) return;
  const std::u16string caption = Utf8ToUtf16(S);
  if (!TPXTRVETree::CaptionWritable(caption)) {
    // S is also the way back to the view: writing the old caption into it undoes the typed one,
    // and the model is left unchanged.
    S = Utf16ToUtf8(node->Caption);  // a caption with both quotes cannot be written
    return;
  }
  node->Caption = caption;
  TreeEdited();
  VETree->Invalidate();
}

void TPXTRVEForm::VETreeGetImageIndex(ui::TreeNode* Node) {
  const TPXTRVENode* node = NodeOf(Node);
  if (node == nullptr) return;
  Node->ImageIndex = node->ImageIndex();
  // The same picture is used for a selected node, so selecting it does not change what it shows.
  Node->SelectedIndex = Node->ImageIndex;
}

void TPXTRVEForm::VETreeMouseDown(ui::MouseButton Button, ui::ShiftState, int X, int Y) {
  if (FSimpleInterface) return;
  ui::TreeNode* view = VETree->GetNodeAt(X, Y);
  if (view == nullptr) return;
  if (Button == ui::MouseButton::mbRight) {
    // The menu opens in screen coordinates, while the mouse position is relative to the tree.
    PopupNodeMenu(view, VETree->ClientToScreen({X, Y}), false);
  } else if (Button == ui::MouseButton::mbLeft &&
             VETree->GetHitTestInfoAt(X, Y) == ui::HitTest::htOnIcon) {
    ToggleNOTOf(view);
  }
}

void TPXTRVEForm::VETreeKeyDown(std::uint16_t& Key, ui::ShiftState Shift) {
  const bool not_key = Key == ui::vkSpace && Shift == 0;
  const bool menu_key = Key == ui::vkApps || (Key == ui::vkF10 && Shift == ui::ssShift);
  // Other keys leave before KeyedNode, which may change the selection, so typing or moving in the
  // tree selects nothing here.
  if (FSimpleInterface || !(not_key || menu_key || Key == ui::vkF2)) return;
  ui::TreeNode* view = KeyedNode();
  if (view == nullptr) return;
  if (not_key) {
    Key = 0;
    ToggleNOTOf(view);
  } else if (menu_key) {
    Key = 0;
    PopupNodeMenu(view, BelowNode(view), true);
  } else {
    const TPXTRVENode* node = NodeOf(view);
    // Key keeps its value here, so F2 goes on to the tree's own editing; the handled cases set it
    // to 0 to stop that.
    if (node == nullptr || !node->IsOperator()) return;  // a word's caption is edited in place
    Key = 0;
    PopupOperatorMenu(view, true);
  }
}

ui::TreeNode* TPXTRVEForm::KeyedNode() {
  if (VETree->Selected() == nullptr) VETree->SetSelected(VETree->CurrentNode());
  return VETree->Selected();
}

void TPXTRVEForm::NOT1Click() {
  if (ui::TreeNode* view = VETree->Selected()) ToggleNOTOf(view);
}

void TPXTRVEForm::ToggleNOTOf(ui::TreeNode* view) {
  TPXTRVENode* node = NodeOf(view);
  // The model may refuse, and then nothing is redrawn or reported. On success the structure is
  // unchanged, so updating this one view node is enough and the selection survives.
  if (node == nullptr || !FTree.ToggleNOT(node)) return;
  view->SetData(node->Data());
  VETree->Invalidate();
  TreeEdited();
}

ui::Point TPXTRVEForm::BelowNode(const ui::TreeNode* view) const {
  const ui::Rect label = VETree->LabelRect(view);
  return VETree->ClientToScreen({label.left, label.bottom});
}

void TPXTRVEForm::PopupNodeMenu(ui::TreeNode* view, ui::Point at, bool by_keyboard) {
  const TPXTRVENode* node = NodeOf(view);
  if (node == nullptr) return;
  // One menu serves all nodes, so its state is set afresh for the node each time it opens.
  NOT1->SetChecked(node->GetNOT());
  NOT1->SetEnabled(TPXTRVETree::CanToggleNOT(node));
  NodeMenu->Popup(at.x, at.y, by_keyboard);
}

// The view must show an operator node, as its node is used without a null check; both callers test
// IsOperator first.
void TPXTRVEForm::PopupOperatorMenu(ui::TreeNode* view, bool by_keyboard) {
  const TPXTRVENode* node = NodeOf(view);
  for (ui::MenuItem* item : {AND1, OR1, NEAR1}) item->SetChecked(item->Tag() == node->GetTag());
  NEAR1->SetEnabled(TPXTRVETree::NearAllowed(*node));
  // At the node: F2 opened it wherever the mouse happened to be.
  const ui::Point at = BelowNode(view);
  OperatorMenu->Popup(at.x, at.y, by_keyboard);
}

void TPXTRVEForm::SearchMemoChange() {
  if (!FSyncing) UpdateBuilder();
}

void TPXTRVEForm::WordEditChange() { UpdateBtn(); }

void TPXTRVEForm::WordEditKeyDown(std::uint16_t& Key, ui::ShiftState) {
  if (Key != ui::vkReturn) return;
  // Enter is used up even when Add is disabled, so it has no further effect in the word edit.
  Key = 0;
  if (AddButton->Enabled()) AddButtonClick();
}

void TPXTRVEForm::AddButtonClick() {
  // Null means that nothing was added, and the view and the memo stay as they are. Otherwise the
  // view is rebuilt first, as its links are out of date, and TreeEdited comes last to write and
  // report the new text.
  if (FTree.AddWord(Utf8ToUtf16(WordEdit->Text()), NOTCheckBox->Checked()) == nullptr) return;
  ShowTree();
  UpdateBtn();
  TreeEdited();
}

void TPXTRVEForm::NEARRadioClick() { UpdateBtn(); }

void TPXTRVEForm::AddOperatorBtnClick() {
  std::u16string op;
  // Only the tag is needed; `op` is there because GetUITag also returns the operator's name.
  if (FTree.AddOperatorOverSelection(GetUITag(op)) == nullptr) return;
  ShowTree();
  UpdateBtn();
  TreeEdited();
}

void TPXTRVEForm::DelBtnClick() {
  // Has no result to test, so the view, buttons and memo are refreshed after each click.
  FTree.DeleteSelected();
  ShowTree();
  UpdateBtn();
  TreeEdited();
}

void TPXTRVEForm::GroupBtnClick() {
  if (FTree.GroupSelection() == nullptr) return;
  ShowTree();
  UpdateBtn();
  TreeEdited();
}

void TPXTRVEForm::UngroupBtnClick() {
  FTree.UngroupSelection();
  ShowTree();
  UpdateBtn();
  TreeEdited();
}

void TPXTRVEForm::OpenBBtnClick() { AddSearchString(u"("); }
void TPXTRVEForm::CloseBBtnClick() { AddSearchString(u")"); }
void TPXTRVEForm::AsteriskButtonClick() {
  // Uses the form's wildcard character, which PXTSPSetUpDialog takes from the component along with
  // the button's caption, so the button inserts what it shows.
  AddSearchString(std::u16string(1, AnySequenceCharacter));
}
void TPXTRVEForm::QuestButtonClick() { AddSearchString(std::u16string(1, AnySingleCharacter)); }
void TPXTRVEForm::AndBtnClick() { AddSearchString(u" AND "); }
void TPXTRVEForm::OrBtnClick() { AddSearchString(u" OR "); }
void TPXTRVEForm::NotBtnClick() { AddSearchString(u" NOT "); }
void TPXTRVEForm::NearBtnClick() { AddSearchString(u" NEAR "); }

bool TPXTRVEForm::ExpressionCompiles() const {
  // A temporary object compiles the text, so checking changes neither the form's tree nor the
  // component being edited.
  TPXTRefine refine;
  return refine.ParseTemplate(Utf8ToUtf16(SearchMemo->Text()));
}

void TPXTRVEForm::EvaluateButtonClick() {
  if (ExpressionCompiles()) {
    ui::MessageBox("", kSyntaxCorrect, ui::MessageBoxIcon::mbiInformation, ui::tcbOk);
  } else {
    ui::MessageBox("", kSyntaxError, ui::MessageBoxIcon::mbiError, ui::tcbOk);
  }
}

bool TPXTRVEForm::CloseQuery() {
  if (!ui::Form::CloseQuery()) return false;
  // The tests run from cheap to costly: the expression is compiled only for OK with some text in
  // the memo.
  if (GetModalResult() != ui::mrOk || SearchMemo->Text().empty() || ExpressionCompiles()) {
    return true;
  }
  ui::MessageBox("", kSyntaxError, ui::MessageBoxIcon::mbiError, ui::tcbOk);
  if (SearchMemo->CanFocus()) SearchMemo->SetFocus();
  return false;
}

void TPXTRVEForm::AND1Click(ui::Object* Sender) {
  auto* item = dynamic_cast<ui::MenuItem*>(Sender);
  // Acts on the model's selected node, so the selection has to match the node whose menu was
  // opened.
  TPXTRVENode* node = FTree.Selected();
  if (item == nullptr || node == nullptr) return;
  if (!FTree.SetOperator(node, static_cast<int>(item->Tag()))) return;
  // Only this node's caption changes, so its view is updated in place; ShowTree would make all
  // view nodes anew.
  if (ui::TreeNode* view = ViewOf(node)) {
    view->SetText(Utf16ToUtf8(node->Caption));
    view->SetData(node->Data());
  }
  TreeEdited();
}

void TPXTRVEForm::UpdateTimerTimer() {
  // Makes the timer fire once for each restart, instead of rebuilding the tree every 100 ms.
  UpdateTimer->SetEnabled(false);
  BuildVE(Utf8ToUtf16(SearchMemo->Text()));
}

// Sets wildcards, buttons and interface first, then the text and options, and refreshes at the
// end.
void PXTSPSetUpDialog(TPXTRVEForm* Form, TPXTSearchBaseDlgComponent* Component) {
  if (Form == nullptr || Component == nullptr) return;
  const TPXTSPDialogOptions options = Component->DlgBuilderOptions;
  Form->AnySingleCharacter = Component->AnySingleCharacter;
  Form->AnySequenceCharacter = Component->AnySequenceCharacter;
  Form->QuestButton->SetCaption(Utf16ToUtf8(std::u16string(1, Component->AnySingleCharacter)));
  Form->AsteriskButton->SetCaption(Utf16ToUtf8(std::u16string(1, Component->AnySequenceCharacter)));

  Form->EvaluateButton->SetVisible(options.Contains(TPXTSPDialogOption::vboShowEvaluateButton));
  Form->CancelButton->SetVisible(options.Contains(TPXTSPDialogOption::vboShowCancelButton));
  Form->HelpButton->SetVisible(options.Contains(TPXTSPDialogOption::vboShowHelpButton));
  if (Form->HelpButton->Visible() && Component->OnDlgHelpClick) {
    // The closure holds its own copy of the handler, so it does not depend on the component's
    // field later on.
    Form->HelpButton->OnClick = [Form, help = Component->OnDlgHelpClick](ui::Object*) {
      help(Form);
    };
  }

  Form->OptionsPage->SetTabVisible(options.Contains(TPXTSPDialogOption::vboShowOptionsPage));
  const bool simple = options.Contains(TPXTSPDialogOption::vboSimpleInterface);
  Form->Pages->SetActivePage(simple ? "SimplePage" : "ExtPage");
  Form->SetSimpleInterface(simple);

  // A TPXTRefine keeps its template and options in its own members, other components in
  // SearchOptions. PXTSPAssignDialogValues must make the same choice, or values would be read from
  // one place and written to another.
  if (auto* refine = dynamic_cast<TPXTRefine*>(Component)) {
    Form->SearchMemo->SetText(Utf16ToUtf8(refine->Template()));
    Form->MCCheck->SetChecked(refine->MatchCase);
    Form->WWCheck->SetChecked(refine->WholeWordsOnly);
  } else {
    Form->SearchMemo->SetText(Utf16ToUtf8(Component->GetTemplate()));
    Form->MCCheck->SetChecked(Component->SearchOptions().MatchCase());
    Form->WWCheck->SetChecked(Component->SearchOptions().WholeWordsOnly());
  }

  // Has to follow the settings above: it reports the text according to the interface, enables
  // Evaluate only if that is visible, and starts the timer that builds the tree from the memo.
  Form->UpdateBuilder();
  if (simple) {
    if (options.Contains(TPXTSPDialogOption::vboAutoSelect)) {
      Form->SearchMemo->SelectAll();
    } else {
      Form->SearchMemo->SetSelStart(static_cast<int>(Utf8ToUtf16(Form->SearchMemo->Text()).size()));
    }
    Form->SetActiveControl(Form->SearchMemo);
  } else {
    // The extended interface's text goes into its word edit; left to the first control, typing
    // went to the page tabs ("orange" switched to the Options page).
    Form->SetActiveControl(Form->WordEdit);
  }
}

// Reads the memo in both interfaces, since TreeEdited copies the extended interface's tree into
// it. The wildcard characters are not written back.
void PXTSPAssignDialogValues(TPXTRVEForm* Form, TPXTSearchBaseDlgComponent* Component) {
  if (Form == nullptr || Component == nullptr) return;
  const std::u16string text = Utf8ToUtf16(Form->SearchMemo->Text());
  if (auto* refine = dynamic_cast<TPXTRefine*>(Component)) {
    refine->SetTemplate(text);
    refine->MatchCase = Form->MCCheck->Checked();
    refine->WholeWordsOnly = Form->WWCheck->Checked();
  } else {
    Component->SetTemplate(text);
    Component->SearchOptions().SetMatchCase(Form->MCCheck->Checked());
    Component->SearchOptions().SetWholeWordsOnly(Form->WWCheck->Checked());
  }
}

void PXTCenterChild(ui::Form& child, const ui::Form& parent) {
  // Replaces the screen-centred position set in CreateControls, so that the bounds set next are
  // kept when the form is shown.
  child.SetPosition(ui::FormPosition::poDesigned);
  // With a parent at 100 that is 800 wide and a child 600 wide, the left edge is 100 + 200 / 2 =
  // 200. A child wider than its parent gets a negative offset and sticks out on both sides.
  child.SetBounds(parent.Left() + (parent.Width() - child.Width()) / 2,
                  parent.Top() + (parent.Height() - child.Height()) / 2, child.Width(),
                  child.Height());
}

void PXTCenterForm(ui::Form& form) {
  form.SetPosition(ui::FormPosition::poDesigned);
  form.SetBounds((ui::Screen::Width() - form.Width()) / 2,
                 (ui::Screen::Height() - form.Height()) / 2, form.Width(), form.Height());
}

namespace {

// Returns true only when OK was chosen and the component has taken the values; any other result
// leaves its template and options unwritten. The form is a local object without an owner, so it is
// destroyed on each return.
bool RunBuilder(TPXTRefine& refine, TCustomForm* owner, int x, int y) {
  ui::Application::Initialize();
  ui::Form::RequireModalThread();  // before the form is made on the calling thread
  TPXTRVEForm form(nullptr);
  PXTSPSetUpDialog(&form, &refine);
  const TPXTSPDialogOptions options = refine.DlgBuilderOptions;
  // An owner wins over the options. Without one, x and y count only if vboCenterDialog is off, and
  // -1 keeps the form's own coordinate: x = 200 with y = -1 moves it sideways only.
  if (owner != nullptr) {
    PXTCenterChild(form, *owner);
  } else if (!options.Contains(TPXTSPDialogOption::vboCenterDialog)) {
    form.SetPosition(ui::FormPosition::poDesigned);
    if (x != -1) form.SetLeft(x);
    if (y != -1) form.SetTop(y);
  } else if (!options.Contains(TPXTSPDialogOption::vboCenterOwnerForm)) {
    PXTCenterForm(form);
  }
  // With vboCenterOwnerForm the form would be centred over the component's owning form; search
  // components have no owner, so the form keeps its own place.
  if (refine.OnDlgCustomize) refine.OnDlgCustomize(&form);
  if (form.ShowModal() != ui::mrOk) return false;
  PXTSPAssignDialogValues(&form, &refine);
  return true;
}

void ShowInvalidTemplate(const std::u16string& text) {
  ui::MessageBox("", Utf16ToUtf8(text), ui::MessageBoxIcon::mbiError, ui::tcbYes);
}

// Loading the library installs the form.
[[maybe_unused]] const bool kInstalled = (InstallPXTRVEForm(), true);

}  // namespace

// The two functions are local to this file, and registering them is how other code reaches them.
// It also runs while static objects are being initialised, through kInstalled, so it should not
// come to depend on objects set up later.
void InstallPXTRVEForm() {
  SetPXTBuilderDialogRunner(RunBuilder);
  SetPXTInvalidTemplateNotice(ShowInvalidTemplate);
}

}  // namespace qz
