#include "design/baselib/pPXTImageBox.h"

namespace qz::design {

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTImageCBox, ui::ComboBox)
QZ_UI_DEFINE_COMPONENT_CLASS(TPXTImageLBox, ui::ListBox)

TPXTImageCBox::TPXTImageCBox(ui::Component* owner) : TPXTImageBox<ui::ComboBox>(owner) {
  SetStyle(ui::ComboBoxStyle::csOwnerDrawFixed);
}

void TPXTImageCBox::Choose(int index) {
  if (index < 0 || index >= Count()) return;
  SetItemIndex(index);
  TakeSelectedText();
  Click();
  if (OnSelect) OnSelect(this);
}

void TPXTImageCBox::DrawItem(int index, const ui::Rect& rect, ui::OwnerDrawState) {
  if (index >= 0) DrawPictureItem(index, rect, true);
}

TPXTImageLBox::TPXTImageLBox(ui::Component* owner) : TPXTImageBox<ui::ListBox>(owner) {
  SetListStyle(ui::ListBoxStyle::lbOwnerDrawVariable);
}

void TPXTImageLBox::Click() {
  TakeSelectedText();
  ui::ListBox::Click();
  if (OnSelect) OnSelect(this);
}

void TPXTImageLBox::DrawItem(int index, const ui::Rect& rect, ui::OwnerDrawState) {
  if (index >= 0) DrawPictureItem(index, rect, false);
}

void TPXTImageLBox::MeasureItem(int, int& height) { height = PictureHeight(); }

}  // namespace qz::design
