/*
 * Shows a collection's items as list rows and turns tool bar, menu and key commands into changes
 * of that collection. Each command checks that a collection is set and its option allowed, changes
 * the collection, refills the list from it and then reports to the designer. Rows and items are
 * matched by index alone, so the list has to be refilled after every change. Open editors are
 * remembered in one shared list, which lets a second request for the same collection find its
 * window.
 */
#include "platform/ide/collection_editor_form.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ide/collection_pictures.h"
#include "platform/ide/designer.h"
#include "platform/ui/application.h"
#include "platform/ui/application_owner.h"
#include "platform/ui/canvas.h"

namespace qz::ide {
namespace {

// What a title bar takes beside its caption: icon, buttons and margins.
constexpr int kTitleBarButtons = 140;

// The tool bar's pictures, drawn once per editor.
void AddPictures(ui::ImageList& images) {
  // Pictures are added in index order because AddButton refers to them by number.
  for (int index = 0; index < kCollectionPictureCount; ++index) {
    ui::Bitmap picture(kCollectionPictureSize, kCollectionPictureSize);
    ui::Canvas& canvas = picture.GetCanvas();
    canvas.GetBrush().color = ui::clFuchsia;
    canvas.FillRect({0, 0, kCollectionPictureSize, kCollectionPictureSize});
    PaintCollectionPicture(canvas, index);
    picture.SetTransparent(true);
    images.Add(picture);
  }
}

// "0 - TItemClass", or the item's own text ("1 - Name").
std::string RowText(int index, const rtl::CollectionItem& item) {
  return std::to_string(index) + " - " + item.GetDisplayName();
}

// The references do not keep editors alive: one whose editor is gone tests false and is dropped at
// the next opening.
std::vector<ui::ComponentRef<TCollectionEditorForm>>& OpenEditors() {
  static std::vector<ui::ComponentRef<TCollectionEditorForm>> editors;
  return editors;
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(TCollectionEditorForm, ui::Form)

TCollectionEditorForm::TCollectionEditorForm(ui::Component* owner) : ui::Form(owner) {
  SetBounds(0, 0, 240, 320);
  SetPosition(ui::FormPosition::poScreenCenter);
  SetBorderStyle(ui::FormBorderStyle::bsSizeToolWin);
  images_ = new ui::ImageList(this, kCollectionPictureSize, kCollectionPictureSize);
  AddPictures(*images_);
  tool_bar_ = new ui::ToolBar(this);
  tool_bar_->SetParent(this);
  tool_bar_->SetAlign(ui::Align::alTop);
  tool_bar_->SetHeight(26);
  tool_bar_->SetImages(images_);
  // Has to exist before the first AddButton call, which adds an item to it.
  menu_ = new ui::PopupMenu(this);
  add_ = AddButton(0, "Add New", [this](ui::Object*) { AddClick(); });
  delete_ = AddButton(1, "Delete Selected", [this](ui::Object*) { DeleteClick(); });
  move_up_ = AddButton(2, "Move Selected Up", [this](ui::Object*) { MoveUpClick(); });
  move_down_ = AddButton(3, "Move Selected Down", [this](ui::Object*) { MoveDownClick(); });
  list_ = new ui::ListBox(this);
  list_->SetParent(this);
  list_->SetAlign(ui::Align::alClient);
  list_->SetMultiSelect(true);
  list_->OnClick = [this](ui::Object*) { UpdateCommands(); };
  list_->OnKeyDown = [this](ui::Object*, std::uint16_t& key, ui::ShiftState shift) {
    // Clearing the key marks it as used, so the list box does not act on it as well.
    if (ListCommandKey(key, shift)) key = 0;
  };
  list_->OnMouseUp = [this](ui::Object*, ui::MouseButton button, ui::ShiftState, int x, int y) {
    if (button != ui::MouseButton::mbRight) return;
    // The mouse position is relative to the list, while the menu opens at a screen position.
    const ui::Point at = list_->ClientToScreen({x, y});
    menu_->Popup(at.x, at.y);
  };
  // Comes last because it reads the list and all four buttons. During construction this runs the
  // version of this class, not an override in a derived editor.
  UpdateCommands();
}

// Called here while this class's members and its Notification override still exist; in the base
// destructor both would be gone.
TCollectionEditorForm::~TCollectionEditorForm() { Destroying(); }

// Creates one command twice, as a tool button and as a menu item with the same handler; the hint
// serves as the menu text. The handler is copied to the button first and moved to the menu item
// last, since the move leaves nothing dependable to copy.
ui::ToolButton* TCollectionEditorForm::AddButton(int image_index, const std::string& hint,
                                                 ui::NotifyEvent on_click) {
  auto* button = new ui::ToolButton(this);
  button->SetParent(tool_bar_);
  button->SetImageIndex(image_index);
  button->SetHint(hint);
  button->SetShowHint(true);
  button->OnClick = on_click;
  ui::MenuItem* item = menu_->AddItem(hint, image_index);
  item->OnClick = std::move(on_click);
  return button;
}

// The list's keys for the commands: Insert adds, Delete deletes, Ctrl+Up and Ctrl+Down move.
bool TCollectionEditorForm::ListCommandKey(std::uint16_t key, ui::ShiftState shift) {
  // Ctrl has to be up for Insert and Delete and down for the arrows, so plain arrows still move
  // through the list. A matching key counts as handled even when the command finds nothing to do.
  const bool ctrl = (shift & ui::ssCtrl) != 0;
  if (key == ui::vkInsert && !ctrl) {
    AddClick();
  } else if (key == ui::vkDelete && !ctrl) {
    DeleteClick();
  } else if (key == ui::vkUp && ctrl) {
    MoveUpClick();
  } else if (key == ui::vkDown && ctrl) {
    MoveDownClick();
  } else {
    return false;
  }
  return true;
}

void TCollectionEditorForm::SetCollection(Designer& designer, rtl::Component& component,
                                          rtl::Collection& collection, std::string property,
                                          TColOptions options) {
  // An editor can be given another collection, so the notification for the previous component is
  // dropped before the new one is requested.
  if (component_ != nullptr) RemoveFreeNotification(component_);
  designer_ = &designer;
  component_ = &component;
  collection_ = &collection;
  property_ = std::move(property);
  options_ = options;
  FreeNotification(&component);
  SetCaption("Editing " + component.Name() + "." + property_);
  // Wide enough for the title bar to show the whole caption (title bars write it in bold).
  ui::Font title_font = GetFont();
  title_font.SetStyle(title_font.Style() | ui::fsBold);
  ui::Canvas& measure = ui::Screen::MeasureCanvas();
  measure.SetFont(title_font);
  const int width = measure.TextWidth(Caption()) + kTitleBarButtons;
  // The window only grows: a caption 200 pixels wide needs 200 + 140 = 340 and widens the initial
  // 240, while a shorter one leaves the width alone.
  if (width > Width()) SetBounds(Left(), Top(), width, Height());
  UpdateListbox();
}

// The selection is kept by row number, not by item, because SetItems replaces all rows. Remembered
// rows beyond the new end are dropped.
void TCollectionEditorForm::UpdateListbox() {
  std::vector<int> selected;
  for (int i = 0; i < list_->Count(); ++i)
    if (list_->Selected(i)) selected.push_back(i);
  std::vector<std::string> rows;
  if (rtl::Collection* collection = GetCollection()) {
    for (int i = 0; i < collection->Count(); ++i) rows.push_back(RowText(i, collection->Items(i)));
  }
  list_->SetItems(rows);
  for (int row : selected)
    if (row < list_->Count()) list_->SetSelected(row, true);
  UpdateCommands();
}

// Checks the row against the collection rather than the list, so a row left over from before a
// change gives null instead of a bad access.
rtl::CollectionItem* TCollectionEditorForm::ItemOfRow(int row) const {
  rtl::Collection* collection = GetCollection();
  if (collection == nullptr || row < 0 || row >= collection->Count()) return nullptr;
  return &collection->Items(row);
}

void TCollectionEditorForm::AddClick() {
  rtl::Collection* collection = GetCollection();
  if (collection == nullptr || (options_ & coAdd) == 0) return;
  collection->Add();
  UpdateListbox();
  // The new row exists only after the refill, so it can be made current only now.
  list_->SetItemIndex(collection->Count() - 1);
  Changed();
}

void TCollectionEditorForm::DeleteClick() {
  rtl::Collection* collection = GetCollection();
  if (collection == nullptr || (options_ & coDelete) == 0 || list_->SelCount() == 0) return;
  // Goes from the bottom up so that a deletion does not shift rows still to be visited. With rows
  // 1 and 3 selected, 3 goes first and 1 keeps its number; the other way round, item 3 would have
  // become item 2.
  for (int row = std::min(list_->Count(), collection->Count()) - 1; row >= 0; --row)
    if (list_->Selected(row)) collection->Delete(row);
  // Clears the selection first, or UpdateListbox would select the same row numbers again, which
  // now show other items.
  list_->SetItemIndex(-1);
  UpdateListbox();
  Changed();
}

void TCollectionEditorForm::MoveUpClick() { MoveSelected(-1); }
void TCollectionEditorForm::MoveDownClick() { MoveSelected(1); }

// Moves every selected row one step, unless one of them is already at that end.
void TCollectionEditorForm::MoveSelected(int delta) {
  rtl::Collection* collection = GetCollection();
  if (collection == nullptr || (options_ & coMove) == 0 || list_->SelCount() == 0) return;
  const int count = std::min(list_->Count(), collection->Count());
  std::vector<int> rows;
  for (int row = 0; row < count; ++row)
    if (list_->Selected(row)) rows.push_back(row);
  // All selected rows move or none does, which keeps their spacing: with rows 0 and 2 selected,
  // moving up does nothing because row 0 has no room.
  if (rows.front() + delta < 0 || rows.back() + delta >= count) return;
  // The row nearest the target end has to move first. Moving rows 1 and 2 down takes 2 to 3, then
  // 1 to 2; in ascending order the item from row 1 would land on row 2 and be moved again.
  if (delta > 0) std::reverse(rows.begin(), rows.end());
  for (int row : rows) collection->Move(row, row + delta);
  list_->SetItemIndex(-1);
  UpdateListbox();
  for (int row : rows) list_->SetSelected(row + delta, true);
  // The call inside UpdateListbox ran before the moved rows were selected, so the buttons need
  // updating once more.
  UpdateCommands();
  Changed();
}

void TCollectionEditorForm::Changed() {
  // There is no designer until SetCollection has been called.
  if (designer_ != nullptr) designer_->Modified();
}

void TCollectionEditorForm::UpdateCommands() {
  const bool editing = GetCollection() != nullptr;
  // Deleting and moving need a selection, adding needs only a collection.
  const bool selected = editing && list_->SelCount() > 0;
  add_->SetEnabled(editing && (options_ & coAdd) != 0);
  delete_->SetEnabled(selected && (options_ & coDelete) != 0);
  move_up_->SetEnabled(selected && (options_ & coMove) != 0);
  move_down_->SetEnabled(selected && (options_ & coMove) != 0);
  for (int i = 0; i < menu_->Count(); ++i) {
    ui::MenuItem* item = menu_->Items(i);
    // The order has to match the menu item tags 0 to 3. Items with other tags are left alone, so a
    // derived editor manages the state of its own.
    const ui::ToolButton* buttons[] = {add_, delete_, move_up_, move_down_};
    if (item->Tag() >= 0 && item->Tag() < 4) item->SetEnabled(buttons[item->Tag()]->Enabled());
  }
}

void TCollectionEditorForm::Notification(ui::Component* component, ui::Operation operation) {
  ui::Form::Notification(component, operation);
  if (operation != ui::Operation::opRemove || component != component_) return;
  // The edited component is going: so does its editor.
  component_ = nullptr;
  // With no collection the commands return early, so one that arrives before the form is freed
  // does not touch the departing component.
  collection_ = nullptr;
  Release();
}

void TCollectionEditorForm::DoClose(ui::CloseAction& action) {
  // Closing frees the form rather than hiding it; the action is set before the base call so that
  // the base receives it.
  action = ui::CloseAction::caFree;
  ui::Form::DoClose(action);
}

TCollectionEditorForm& ShowCollectionEditorClass(Designer& designer,
                                                 const rtl::ClassInfo& editor_class,
                                                 rtl::Component& component,
                                                 rtl::Collection& collection,
                                                 std::string_view property, TColOptions options) {
  auto& editors = OpenEditors();
  std::erase_if(editors, [](const auto& editor) { return !editor; });
  for (const auto& editor : editors) {
    // Only the collection's address decides: an editor already open on it is reused with the
    // class, property name and options it was opened with, and those passed now are ignored.
    if (editor->GetCollection() == &collection) {
      editor->Show();
      return *editor.get();
    }
  }
  // The class is known only at run time, so the cast verifies that it really made a collection
  // editor.
  auto* editor = dynamic_cast<TCollectionEditorForm*>(editor_class.Create(&ui::ApplicationOwner()));
  if (editor == nullptr) throw std::invalid_argument("not a collection editor class");
  editor->SetCollection(designer, component, collection, std::string(property), options);
  // In front of the window it was opened from, and taking input while that window is modal.
  if (ui::Form* opener = ui::Screen::ActiveForm(); opener != nullptr && opener != editor)
    editor->SetPopupParent(opener);
  // Registered once its collection is set, since later calls find it by that collection.
  editors.emplace_back(editor);
  editor->Show();
  return *editor;
}

TCollectionEditorForm& ShowCollectionEditor(Designer& designer, rtl::Component& component,
                                            rtl::Collection& collection,
                                            std::string_view property) {
  return ShowCollectionEditorClass(designer, TCollectionEditorForm::StaticClass(), component,
                                   collection, property, coAdd | coDelete | coMove);
}

}  // namespace qz::ide
