#include "design/baselib/pPXTImageBox.h"

#include <string>
#include <vector>

#include "platform/rtl/published_property.h"

namespace qz::design {
namespace {

// ImageIndex, ImageList (by the name of an image list of the box's owner; an empty name for
// none) and OnSelect, published by both boxes.
template <class Box>
std::vector<rtl::PropertyInfo> ImageBoxProperties() {
  return {
      rtl::PublishedProperty<Box>("ImageIndex", "Integer", &Box::ImageIndex, &Box::SetImageIndex),
      rtl::PublishedProperty<Box>(
          "ImageList", "TCustomImageList",
          [](const Box& box) {
            const ui::ImageList* list = box.ImageList();
            return list != nullptr ? list->Name() : std::string();
          },
          [](Box& box, const std::string& name) {
            if (name.empty()) return box.SetImageList(nullptr);
            if (box.Owner() == nullptr) return;
            // A name that is no image list of the owner leaves the property as it was.
            if (auto* list = dynamic_cast<ui::ImageList*>(box.Owner()->FindComponent(name)))
              box.SetImageList(list);
          }),
      // The layer binds events in code only: the inspector lists the event without a handler.
      rtl::PublishedEvent("OnSelect"),
  };
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTImageCBox, ui::ComboBox, ImageBoxProperties<TPXTImageCBox>())
QZ_UI_DEFINE_COMPONENT_CLASS(TPXTImageLBox, ui::ListBox, ImageBoxProperties<TPXTImageLBox>())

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
