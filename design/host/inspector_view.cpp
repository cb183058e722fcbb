#include "design/host/inspector_view.h"

#include <algorithm>

#include "platform/rtl/utf16.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"

namespace qz::design {
namespace {

using EditStyle = InspectorModel::EditStyle;
constexpr int kListItemHeight = 18;

template <class T>
T* NewHidden(ui::CustomControl& parent) {
  T* control = ui::NewOwned<T>(parent);
  control->SetVisible(false);
  control->SetParent(&parent);
  return control;
}

}  // namespace

InspectorView::InspectorView(ui::Component* owner, InspectorModel& model)
    : ui::CustomControl(owner), model_(model) {
  SetColor(ui::clWindow);
  SetTabStop(true);
  scroll_.on_scroll = [this] { Scrolled(); };
  edit_ = NewHidden<ui::Edit>(*this);
  edit_->OnKeyDown = [this](ui::Object*, std::uint16_t& key, ui::ShiftState shift) {
    if (key == ui::vkReturn) {
      key = 0;
      const int row = editing_;
      if (!ApplyEdit()) return;
      SetFocus();
      if ((shift & ui::ssCtrl) != 0 && model_.HasEllipsis(row)) RunEllipsis(row);
    } else if (key == ui::vkEscape) {
      key = 0;
      CancelEdit();
    } else if ((key == ui::vkUp || key == ui::vkDown) && shift == 0) {
      const bool up = key == ui::vkUp;
      key = 0;
      if (StepSelection(up)) SetFocus();
    }
  };
  edit_->OnChange = [this](ui::Object*) {
    // An editor that asks for it takes every keystroke; Enter reports what it refuses.
    if (editing_ < 0 || !model_.Rows()[editing_].editor->GetAttributes().Contains(
                            ide::TPropertyAttribute::paAutoUpdate))
      return;
    try {
      model_.SetValue(editing_, edit_->Text());
      Invalidate();
    } catch (const std::exception&) {
    }
  };
  edit_->OnExit = [this](ui::Object*) { FocusLeft(); };

  values_ = NewHidden<ui::ListBox>(*this);
  values_->SetItemHeight(kListItemHeight);
  values_->OnMouseUp = [this](ui::Object*, ui::MouseButton button, ui::ShiftState, int, int) {
    if (button == ui::MouseButton::mbLeft) ChooseValue();
  };
  members_ = NewHidden<ui::CheckListBox>(*this);
  members_->SetItemHeight(kListItemHeight);
  members_->OnClickCheck = [this](ui::Object*) { MemberChecked(); };
  for (ui::ListBox* list : {values_, static_cast<ui::ListBox*>(members_)}) {
    list->OnKeyDown = [this, list](ui::Object*, std::uint16_t& key, ui::ShiftState) {
      if (key == ui::vkReturn && list == values_) {
        key = 0;
        ChooseValue();
      } else if (key == ui::vkReturn || key == ui::vkEscape) {
        key = 0;
        CancelEdit();
      }
    };
    list->OnExit = [this](ui::Object*) { FocusLeft(); };
  }
}

// The editors go after this view: their handlers must not reach it meanwhile (an open edit box
// loses the focus as it goes).
InspectorView::~InspectorView() {
  edit_->OnExit = nullptr;
  values_->OnExit = nullptr;
  members_->OnExit = nullptr;
}

void InspectorView::SetHeading(std::string heading) {
  heading_ = std::move(heading);
  Invalidate();
}

void InspectorView::RowsChanged() {
  CloseEditors();
  selected_ = -1;
  UpdateExtent();
  scroll_.ScrollTo(0);
  Invalidate();
}

void InspectorView::UpdateExtent() {
  scroll_.SetExtent(static_cast<int>(model_.Rows().size()) * kRowHeight, Height() - kRowHeight);
}

void InspectorView::Resize() {
  ui::CustomControl::Resize();
  UpdateExtent();
}

void InspectorView::CreateWnd() {
  ui::CustomControl::CreateWnd();
  scroll_.CreateWnd();
  UpdateExtent();
}

void InspectorView::Scrolled() {
  // An edit box moves with its row; a drop-down list closes.
  if (editing_ >= 0 && edit_->Visible()) {
    const ui::Rect r = ValueRect(editing_);
    edit_->SetBounds(r.left, r.top, r.Width(), r.Height());
  } else if (editing_ >= 0) {
    CancelEdit();
  }
  Invalidate();
}

bool InspectorView::DoMouseWheel(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) {
  if (ui::CustomControl::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
  return scroll_.Wheel(wheel_delta);
}

ui::Rect InspectorView::RowRect(int row) const {
  return ui::RectFromBounds(0, (row + 1) * kRowHeight - scroll_.Position(),
                            Width() - scroll_.BarWidth(), kRowHeight);
}

ui::Rect InspectorView::EllipsisRect(int row) const {
  if (!model_.HasEllipsis(row)) return {};
  const ui::Rect r = RowRect(row);
  return {r.right - kRowHeight, r.top, r.right, r.bottom - 1};
}

ui::Rect InspectorView::DropDownRect(int row) const {
  const EditStyle style = model_.EditStyleOf(row);
  if (style != EditStyle::kValueList && style != EditStyle::kSetMembers) return {};
  const ui::Rect r = RowRect(row);
  const int right = model_.HasEllipsis(row) ? r.right - kRowHeight : r.right;
  return {right - kRowHeight, r.top, right, r.bottom - 1};
}

ui::Rect InspectorView::ValueRect(int row) const {
  ui::Rect r = RowRect(row);
  r.left = kNameWidth + 1;
  r.bottom -= 1;
  for (const ui::Rect& button : {EllipsisRect(row), DropDownRect(row)}) {
    if (!button.IsEmpty()) r.right = std::min(r.right, button.left);
  }
  return r;
}

int InspectorView::RowAt(ui::Point point) const {
  if (point.y < kRowHeight) return -1;  // the heading, over rows scrolled up
  for (int row = 0; row < static_cast<int>(model_.Rows().size()); ++row) {
    if (RowRect(row).Contains(point)) return row;
  }
  return -1;
}

bool InspectorView::SelectRow(int row) {
  if (!ApplyEdit()) return false;
  CloseEditors();
  selected_ = row;
  if (row >= 0) scroll_.ShowRange(row * kRowHeight, (row + 1) * kRowHeight);
  Invalidate();
  return true;
}

bool InspectorView::StepSelection(bool up) {
  const int next = selected_ < 0 ? 0 : selected_ + (up ? -1 : 1);
  return next >= 0 && next < static_cast<int>(model_.Rows().size()) && SelectRow(next);
}

void InspectorView::EditRow(int row, const std::string& typed) {
  if (row < 0 || row >= static_cast<int>(model_.Rows().size()) || !SelectRow(row)) return;
  switch (model_.EditStyleOf(row)) {
    case EditStyle::kNone:
      return;
    case EditStyle::kText: {
      editing_ = row;
      const ui::Rect r = ValueRect(row);
      edit_->SetBounds(r.left, r.top, r.Width(), r.Height());
      edit_->SetText(typed.empty() ? model_.EditText(row) : typed);
      edit_->Show();
      edit_->SetFocus();
      if (typed.empty())
        edit_->SelectAll();
      else
        edit_->SetSelStart(static_cast<int>(edit_->Text().size()));
      return;
    }
    case EditStyle::kValueList: {
      editing_ = row;
      const std::vector<std::string> values = model_.Values(row);
      values_->SetItems(values);
      const auto current = std::ranges::find(values, model_.EditText(row));
      values_->SetItemIndex(current == values.end() ? -1 : int(current - values.begin()));
      DropDown(*values_, row);
      return;
    }
    case EditStyle::kSetMembers: {
      editing_ = row;
      const std::vector<std::string> members = model_.Values(row);
      members_->SetItems(members);
      for (int i = 0; i < members_->Count(); ++i)
        members_->SetChecked(i, model_.HasMember(row, members[i]));
      members_->SetItemIndex(members_->Count() > 0 ? 0 : -1);
      DropDown(*members_, row);
      return;
    }
  }
}

void InspectorView::DropDown(ui::ListBox& list, int row) {
  const ui::Rect r = RowRect(row);
  const int height = std::min(list.Count(), kDropDownCount) * kListItemHeight + 4;
  const int top = r.bottom + height <= Height() ? r.bottom : std::max(0, r.top - height);
  list.SetBounds(kNameWidth + 1, top, Width() - kNameWidth - 1, height);
  list.Show();
  list.SetFocus();
}

bool InspectorView::Store(const std::function<void()>& store) {
  storing_ = true;
  struct Done {
    bool& storing;
    ~Done() { storing = false; }
  } done{storing_};
  try {
    store();
  } catch (...) {
    ui::Application::HandleException(std::current_exception());
    return false;
  }
  Invalidate();
  if (on_edited) on_edited();
  return true;
}

bool InspectorView::ApplyEdit() {
  if (editing_ < 0 || !edit_->Visible()) return true;
  const int row = editing_;
  const std::string text = edit_->Text();
  if (!Store([&] { model_.SetValue(row, text); })) {
    // The box stays with what was typed, to be mended or cancelled.
    if (edit_->CanFocus()) edit_->SetFocus();
    edit_->SelectAll();
    return false;
  }
  CloseEditors();
  return true;
}

void InspectorView::ChooseValue() {
  const int index = values_->ItemIndex();
  if (editing_ < 0 || index < 0) return;
  const int row = editing_;
  const std::string value = values_->Item(index);
  if (Store([&] { model_.SetValue(row, value); })) {
    CloseEditors();
    SetFocus();
  }
}

void InspectorView::MemberChecked() {
  const int index = members_->ItemIndex();
  if (editing_ < 0 || index < 0) return;
  const int row = editing_;
  const std::string member = members_->Item(index);
  const bool checked = members_->Checked(index);
  // A refused change leaves the set, and its tick, as they were.
  if (!Store([&] { model_.SetMember(row, member, checked); }))
    members_->SetChecked(index, model_.HasMember(row, member));
}

bool InspectorView::EditorFocused() const {
  return edit_->Focused() || values_->Focused() || members_->Focused();
}

void InspectorView::CancelEdit() {
  const bool had_focus = EditorFocused();
  CloseEditors();
  if (had_focus && CanFocus()) SetFocus();
}

void InspectorView::CloseEditors() {
  editing_ = -1;
  for (ui::Control* editor : std::initializer_list<ui::Control*>{edit_, values_, members_})
    editor->Hide();
}

void InspectorView::FocusLeft() {
  // Checked once the focus has moved: the error box of a store takes it too, and a click on a
  // row of the inspector applies the edit itself.
  ui::Application::PostTask([ref = ui::ComponentRef<InspectorView>(this)] {
    InspectorView* view = ref.get();
    if (view == nullptr || view->editing_ < 0 || view->storing_) return;
    if (view->EditorFocused() || ui::Screen::ActiveForm() != view->ParentForm() || view->Focused())
      return;
    if (view->edit_->Visible())
      view->ApplyEdit();
    else
      view->CloseEditors();
  });
}

void InspectorView::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  ui::CustomControl::MouseDown(button, shift, x, y);
  const int row = RowAt({x, y});
  if (row < 0) {
    if (CanFocus()) SetFocus();
    return;
  }
  if (button != ui::MouseButton::mbLeft) {
    SelectRow(row);
    return;
  }
  if (EllipsisRect(row).Contains({x, y})) {
    if (SelectRow(row)) RunEllipsis(row);
    return;
  }
  if (x > kNameWidth) {
    EditRow(row);
  } else if (SelectRow(row) && CanFocus()) {
    SetFocus();
  }
}

void InspectorView::RunEllipsis(int row) {
  try {
    model_.Ellipsis(row);
  } catch (...) {
    ui::Application::HandleException(std::current_exception());
  }
  Invalidate();
  if (on_edited) on_edited();
}

void InspectorView::DblClick() {
  ui::CustomControl::DblClick();
  if (selected_ >= 0 && editing_ < 0) EditRow(selected_);
}

void InspectorView::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  ui::CustomControl::KeyDown(key, shift);
  if ((key == ui::vkUp || key == ui::vkDown) && shift == 0) {
    StepSelection(key == ui::vkUp);
    key = 0;
  } else if (key == ui::vkReturn && (shift & ui::ssCtrl) != 0 && selected_ >= 0) {
    if (model_.HasEllipsis(selected_)) RunEllipsis(selected_);
    key = 0;
  } else if ((key == ui::vkF2 || key == ui::vkReturn) && selected_ >= 0) {
    EditRow(selected_);
    key = 0;
  }
}

void InspectorView::KeyPress(char16_t& key) {
  ui::CustomControl::KeyPress(key);
  if (key <= u' ' || selected_ < 0 || model_.EditStyleOf(selected_) != EditStyle::kText) return;
  // Typing on a row starts its edit box with what was typed.
  const std::u16string typed(1, key);
  key = 0;
  EditRow(selected_, rtl::Utf16ToUtf8(typed));
}

void InspectorView::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(ClientRect());

  ui::Font font = GetFont();
  for (int row = 0; row < static_cast<int>(model_.Rows().size()); ++row) {
    const ui::Rect r = RowRect(row);
    if (r.bottom <= kRowHeight || r.top >= Height()) continue;
    const bool selected = row == selected_;
    // A row nothing here can change (an event, whose handlers are bound in code) is grey; a
    // value a form would store in place of its default is bold.
    const ui::Color text_color = model_.IsReadOnly(row) ? ui::clGrayText : ui::clWindowText;
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
    canvas.GetBrush().color = selected ? ui::clHighlight : GetColor();
    canvas.FillRect({r.left, r.top, kNameWidth, r.bottom});
    font.SetColor(selected ? ui::clHighlightText : text_color);
    canvas.SetFont(font);
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
    ui::Rect name{r.left + 4, r.top, kNameWidth, r.bottom};
    canvas.DrawText(model_.Rows()[row].name, name,
                    ui::tfVCenter | ui::tfSingleLine | ui::tfEndEllipsis);

    ui::Font value_font = font;
    value_font.SetColor(text_color);
    if (model_.IsStoredValue(row)) value_font.SetStyle(ui::fsBold);
    canvas.SetFont(value_font);
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
    canvas.GetBrush().color = GetColor();
    const ui::Rect value = ValueRect(row);
    canvas.FillRect(value);
    model_.DrawValue(row, canvas, {value.left + 2, value.top + 2, value.right, value.bottom},
                     selected);

    for (const ui::Rect& button : {EllipsisRect(row), DropDownRect(row)}) {
      if (button.IsEmpty()) continue;
      canvas.GetBrush().style = ui::BrushStyle::bsSolid;
      canvas.GetBrush().color = ui::clBtnFace;
      canvas.FillRect(button);
      canvas.DrawBevel(button, ui::clBtnHighlight, ui::clBtnShadow);
      if (button == EllipsisRect(row)) {
        font.SetColor(ui::clBtnText);
        canvas.SetFont(font);
        canvas.GetBrush().style = ui::BrushStyle::bsClear;
        ui::Rect dots = button;
        canvas.DrawText("...", dots, ui::tfCenter | ui::tfVCenter | ui::tfSingleLine);
      } else {
        // A small arrow pointing down.
        const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
        canvas.GetPen().color = ui::clBtnText;
        canvas.GetBrush().color = ui::clBtnText;
        canvas.Polygon({{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}});
      }
    }
    // Grid lines between the cells.
    canvas.GetPen().color = ui::clBtnFace;
    canvas.MoveTo(r.left, r.bottom - 1);
    canvas.LineTo(r.right, r.bottom - 1);
    canvas.MoveTo(kNameWidth, r.top);
    canvas.LineTo(kNameWidth, r.bottom);
  }

  // The heading last: rows scrolled up pass under it.
  font.SetColor(ui::clBtnText);
  font.SetStyle(ui::fsBold);
  canvas.SetFont(font);
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = ui::clBtnFace;
  ui::Rect heading = ui::RectFromBounds(0, 0, Width(), kRowHeight);
  canvas.FillRect(heading);
  heading.left += 4;
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  canvas.DrawText(heading_, heading, ui::tfVCenter | ui::tfSingleLine | ui::tfEndEllipsis);
}

}  // namespace qz::design
