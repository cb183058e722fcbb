// The object inspector on screen: a heading with the selection, then one row per property, its
// name on the left and its value drawn by its editor on the right, with a "..." button on the
// rows whose editor has a dialog and a drop-down button on the rows whose value is chosen.
//
// Values are edited in place, as the row's editor says (InspectorModel::EditStyle): a click on
// the value, F2 or Enter opens an edit box over a text or number (typing on the row opens it with
// what was typed), a list of the values, or a check list of a set's members. In the edit box
// Enter stores and Escape cancels; leaving it stores. A value the property refuses shows its
// error, and the box stays open with the text selected. Ctrl+Enter runs a row's "..." editor,
// as its button does. The rows scroll under the heading when they do not all show.
#pragma once

#include <functional>
#include <string>

#include "design/host/inspector_model.h"
#include "design/host/scroll_offset.h"
#include "platform/ui/check_list_box.h"
#include "platform/ui/control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {

class InspectorView : public ui::CustomControl {
 public:
  static constexpr int kRowHeight = 20;
  static constexpr int kNameWidth = 124;
  // The most entries a drop-down shows at once.
  static constexpr int kDropDownCount = 8;

  InspectorView(ui::Component* owner, InspectorModel& model);
  ~InspectorView() override;

  // The heading: the selected component's name and class.
  void SetHeading(std::string heading);
  // The model's rows were built anew: ends any editing and selects no row.
  void RowsChanged();
  ui::Rect RowRect(int row) const;
  // Where the value is drawn and its edit box lies.
  ui::Rect ValueRect(int row) const;
  // Empty for a row without a button.
  ui::Rect EllipsisRect(int row) const;
  ui::Rect DropDownRect(int row) const;

  int Selected() const { return selected_; }
  // Selects the row (applying an open edit first); false when the edit was refused.
  bool SelectRow(int row);
  // Opens the row's in-place editor; `typed` starts the edit box's text instead of the value.
  void EditRow(int row, const std::string& typed = {});
  // Stores the edit box's text; true when stored or nothing was open. A refused value shows its
  // error and keeps the box open with its text selected.
  bool ApplyEdit();
  // Closes whatever editor is open without storing.
  void CancelEdit();
  // The row whose editor is open, or -1.
  int EditingRow() const { return editing_; }
  ui::Edit& EditBox() const { return *edit_; }
  ui::ListBox& ValueList() const { return *values_; }
  ui::CheckListBox& MemberList() const { return *members_; }

  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void DblClick() override;
  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;
  void KeyPress(char16_t& key) override;
  bool DoMouseWheel(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) override;

  // How far the rows are scrolled, in pixels.
  ScrollOffset& Scroll() { return scroll_; }

  // Runs after a value changed here, by a "..." button or in place.
  std::function<void()> on_edited;

 protected:
  void Paint() override;
  void Resize() override;
  void CreateWnd() override;

 private:
  int RowAt(ui::Point point) const;
  // Runs the row's "..." editor; an error it throws is shown.
  void RunEllipsis(int row);
  // The rows' height against the view's, after the rows or the size changed.
  void UpdateExtent();
  void Scrolled();
  // Selects the row above or below the selected one (the first when none is); false at either
  // end or when an open edit was refused.
  bool StepSelection(bool up);
  // Places a drop-down below the row, or above it when there is no room below.
  void DropDown(ui::ListBox& list, int row);
  void ChooseValue();
  void MemberChecked();
  // Runs `store`, then refreshes; shows the error when it throws. True when it stored.
  bool Store(const std::function<void()>& store);
  // Closes the editor once the focus went to something else of this window.
  void FocusLeft();
  void CloseEditors();
  // Whether the edit box or a drop-down has the focus.
  bool EditorFocused() const;

  InspectorModel& model_;
  std::string heading_;
  int selected_ = -1;
  int editing_ = -1;
  bool storing_ = false;  // while a value is stored (and its error shown)
  ui::Edit* edit_;
  ui::ListBox* values_;
  ui::CheckListBox* members_;
  ScrollOffset scroll_{*this, kRowHeight};
};

}  // namespace qz::design
