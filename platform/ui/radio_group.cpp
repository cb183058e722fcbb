#include "platform/ui/radio_group.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"

namespace qz::ui {
namespace {

constexpr int kMaxColumns = 16;
// Below the caption line: the button rows start one pixel lower, and the frame takes five.
constexpr int kRowsTop = 1;
constexpr int kFrameBelowCaption = 5;
// A radio button's line: its text and this much (what Qt's radio button asks for).
constexpr int kButtonLinePadding = 6;

int CaptionHeight(const Font& font) {
  Canvas& canvas = Screen::MeasureCanvas();
  canvas.SetFont(font);
  return canvas.TextHeight("0");
}

int CaptionHeight(const Control& control) { return CaptionHeight(control.GetFont()); }

int RowsPerColumn(int count, int columns) { return (count + columns - 1) / columns; }

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(RadioGroup, CustomControl)

RadioGroup::RadioGroup(Component* owner) : CustomControl(owner) {
  SetBounds(0, 0, 185, 105);
  SetControlStyle(Style() | csAcceptsControls);
  items_.on_change = [this](Strings&) { UpdateButtons(); };
}

RadioGroup::~RadioGroup() { items_.on_change = nullptr; }

RadioButton* RadioGroup::Buttons(int index) const {
  if (index < 0 || index >= ButtonCount()) return nullptr;
  return buttons_[static_cast<std::size_t>(index)].get();
}

void RadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= ButtonCount()) index = -1;
  item_index_ = index;
  updating_ = true;
  for (int i = 0; i < ButtonCount(); ++i) {
    if (RadioButton* button = Buttons(i)) button->SetChecked(i == index);
  }
  updating_ = false;
}

void RadioGroup::SetColumns(int columns) {
  columns_ = std::clamp(columns, 1, kMaxColumns);
  ArrangeButtons();
}

int RadioGroup::RequiredHeight(const Font& font, int count, int columns) {
  const int text_height = CaptionHeight(font);
  const int rows = RowsPerColumn(std::max(count, 0), std::clamp(columns, 1, kMaxColumns));
  return text_height + kFrameBelowCaption + rows * (text_height + kButtonLinePadding);
}

// Keeps the existing buttons, adds or frees the difference and renames them all.
void RadioGroup::UpdateButtons() {
  const int count = items_.Count();
  while (ButtonCount() > count) {
    if (RadioButton* button = buttons_.back().get()) delete button;
    buttons_.pop_back();
  }
  while (ButtonCount() < count) {
    auto* button = NewOwned<RadioButton>(*this);
    button->SetParent(this);
    button->OnClick = [this, button](Object*) { ButtonClicked(button); };
    buttons_.emplace_back(button);
  }
  for (int i = 0; i < count; ++i) {
    if (RadioButton* button = Buttons(i)) button->SetCaption(items_[i]);
  }
  if (item_index_ >= count) item_index_ = -1;
  ArrangeButtons();
}

// Buttons fill the columns top to bottom; the rows share the height below the caption.
void RadioGroup::ArrangeButtons() {
  const int count = ButtonCount();
  if (count == 0) return;
  const int per_column = RowsPerColumn(count, columns_);
  const int text_height = CaptionHeight(*this);
  const int width = (Width() - 10) / columns_;
  const int room = std::max(Height() - text_height - kFrameBelowCaption, 0);
  const int row_height = room / per_column;
  const int top_margin = text_height + kRowsTop + (room % per_column) / 2;
  const bool mirrored = UseRightToLeftAlignment();
  for (int i = 0; i < count; ++i) {
    if (RadioButton* button = Buttons(i)) {
      const int column = i / per_column;
      const int left = mirrored ? Width() - 8 - (column + 1) * width : column * width + 8;
      button->SetBounds(left, (i % per_column) * row_height + top_margin, width, row_height);
    }
  }
}

void RadioGroup::ButtonClicked(RadioButton* button) {
  if (updating_ || !button->Checked()) return;
  for (int i = 0; i < ButtonCount(); ++i) {
    if (Buttons(i) == button) item_index_ = i;
  }
  Click();
}

void RadioGroup::Paint() {
  Canvas& canvas = *GetCanvas();
  canvas.SetFont(GetFont());
  const int text_height = CaptionHeight(*this);
  Rect frame = ClientRect();
  frame.top += text_height / 2;
  canvas.GetBrush().style = BrushStyle::bsClear;
  canvas.GetPen().color = clBtnShadow;
  canvas.Rectangle({frame.left, frame.top, frame.right - 1, frame.bottom - 1});
  canvas.GetPen().color = clBtnHighlight;
  canvas.Rectangle({frame.left + 1, frame.top + 1, frame.right, frame.bottom});
  if (Caption().empty()) return;
  const int text_width = canvas.TextWidth(Caption());
  Rect text{8, 0, 8 + text_width, text_height};
  if (UseRightToLeftAlignment()) text = {Width() - 8 - text_width, 0, Width() - 8, text_height};
  canvas.GetBrush().style = BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(text);
  canvas.GetBrush().style = BrushStyle::bsClear;
  canvas.DrawText(Caption(), text, DrawTextBiDiModeFlags(tfLeft | tfSingleLine));
}

void RadioGroup::Resize() {
  CustomControl::Resize();
  ArrangeButtons();
}

void RadioGroup::TextChanged() { Invalidate(); }

void RadioGroup::BiDiModeChanged() {
  CustomControl::BiDiModeChanged();
  ArrangeButtons();
  Invalidate();
}

void RadioGroup::FontChanged() {
  CustomControl::FontChanged();
  ArrangeButtons();
}

}  // namespace qz::ui
