#include "design/baselib/pPXTImageBox.h"

#include <cstdint>
#include <string_view>
#include <variant>

namespace qz::design {
namespace {

// ImageIndex, ImageList (by the name of an image list of the box's owner; an empty name for
// none) and OnSelect, published by both boxes.
template <class Box>
std::vector<rtl::PropertyInfo> ImageBoxProperties() {
  return {
      {.name = "ImageIndex",
       .get = [](const rtl::Object& o) -> rtl::PropertyValue {
         return std::int64_t{static_cast<const Box&>(o).ImageIndex()};
       },
       .set =
           [](rtl::Object& o, const rtl::PropertyValue& value) {
             if (const auto* index = std::get_if<std::int64_t>(&value))
               static_cast<Box&>(o).SetImageIndex(static_cast<int>(*index));
           },
       .type_name = "Integer"},
      {.name = "ImageList",
       .get = [](const rtl::Object& o) -> rtl::PropertyValue {
         const ui::ImageList* list = static_cast<const Box&>(o).ImageList();
         return list != nullptr ? list->Name() : std::string();
       },
       .set =
           [](rtl::Object& o, const rtl::PropertyValue& value) {
             const auto* name = std::get_if<std::string>(&value);
             if (name == nullptr) return;
             auto& box = static_cast<Box&>(o);
             if (name->empty()) {
               box.SetImageList(nullptr);
             } else if (box.Owner() != nullptr) {
               // A name that is no image list of the owner leaves the property as it was.
               if (auto* list = dynamic_cast<ui::ImageList*>(box.Owner()->FindComponent(*name)))
                 box.SetImageList(list);
             }
           },
       .type_name = "TCustomImageList"},
      // The layer binds events in code only: the inspector lists the event without a handler.
      {.name = "OnSelect",
       .get = [](const rtl::Object&) -> rtl::PropertyValue { return std::string(); },
       .set = {},
       .type_name = "TNotifyEvent"},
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
