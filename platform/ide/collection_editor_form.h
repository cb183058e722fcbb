// The host's collection editor: a window listing the items of a collection held by a component,
// one row per item ("0 - TItemClass"), with a tool bar and a pop-up menu that add, delete and
// move items (also Insert, Delete, Ctrl+Up and Ctrl+Down in the list); each change counts with
// the designer. It opens centred on the screen, in front of the window it was opened from, and
// wide enough for its caption. Packages derive editor classes of their own to add commands and
// open them with ShowCollectionEditorClass. An editor stays open until it is closed or its
// component goes, and opening the same collection again brings it forward.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/rtl/collection.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/list_box.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/tool_bar.h"

namespace qz::ide {

class Designer;

// What an editor lets the user do with the items.
using TColOptions = unsigned;
inline constexpr TColOptions coAdd = 1, coDelete = 2, coMove = 4;

class QZ_EXPORT TCollectionEditorForm : public ui::Form {
  QZ_UI_CLASS(TCollectionEditorForm)
  explicit TCollectionEditorForm(ui::Component* owner);
  ~TCollectionEditorForm() override;

  // Edits `collection`, held by `component` under the property name; the caption becomes
  // "Editing <component>.<property>". All three are borrowed; the editor releases itself when
  // the component goes.
  void SetCollection(Designer& designer, rtl::Component& component, rtl::Collection& collection,
                     std::string property, TColOptions options);
  Designer* GetDesigner() const { return designer_; }
  rtl::Component* GetComponent() const { return component_; }
  rtl::Collection* GetCollection() const { return collection_; }
  const std::string& PropertyName() const { return property_; }
  TColOptions Options() const { return options_; }

  // Fills the rows from the collection again, keeping the selection where it can.
  void UpdateListbox();
  // The item a row shows, or null.
  rtl::CollectionItem* ItemOfRow(int row) const;

  // The commands; each acts on the selected rows and counts a change.
  void AddClick();
  void DeleteClick();
  void MoveUpClick();
  void MoveDownClick();

  ui::ListBox& ListView() const { return *list_; }
  ui::ToolBar& ToolBar1() const { return *tool_bar_; }
  // Pictures 0 to 3: add, delete, move up, move down; derived editors append theirs.
  ui::ImageList& ImageList1() const { return *images_; }
  ui::PopupMenu& PopupMenu1() const { return *menu_; }

  void Notification(ui::Component* component, ui::Operation operation) override;

 protected:
  // Enables the commands for the selection.
  virtual void UpdateCommands();
  void DoClose(ui::CloseAction& action) override;

 private:
  bool ListCommandKey(std::uint16_t key, ui::ShiftState shift);
  ui::ToolButton* AddButton(int image_index, const std::string& hint, ui::NotifyEvent on_click);
  void Changed();
  void MoveSelected(int delta);

  Designer* designer_ = nullptr;
  rtl::Component* component_ = nullptr;  // cleared by its free notification
  rtl::Collection* collection_ = nullptr;
  std::string property_;
  TColOptions options_ = coAdd | coDelete | coMove;
  ui::ListBox* list_;
  ui::ToolBar* tool_bar_;
  ui::ImageList* images_;
  ui::PopupMenu* menu_;
  ui::ToolButton *add_, *delete_, *move_up_, *move_down_;
};

// Opens an editor of `editor_class` (TCollectionEditorForm or a descendant) on the collection,
// or brings forward the one already open on it; returns it (owned by the application, freed
// when closed).
QZ_EXPORT TCollectionEditorForm& ShowCollectionEditorClass(Designer& designer,
                                                           const rtl::ClassInfo& editor_class,
                                                           rtl::Component& component,
                                                           rtl::Collection& collection,
                                                           std::string_view property,
                                                           TColOptions options);
// The plain editor with every option.
QZ_EXPORT TCollectionEditorForm& ShowCollectionEditor(Designer& designer,
                                                      rtl::Component& component,
                                                      rtl::Collection& collection,
                                                      std::string_view property);

}  // namespace qz::ide
