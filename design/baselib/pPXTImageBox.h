// A combo box and a list box that list the pictures of an image list by index: one item per
// picture, drawn as the picture with its index beside it. Both follow their image list through a
// change link and let it go when it is freed; ImageIndex is the chosen picture.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/canvas.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/graphics.h"
#include "platform/ui/list_box.h"

namespace qz::design {

// What both boxes share, over the layer's combo box or list box.
template <class Box>
class TPXTImageBox : public Box {
 public:
  explicit TPXTImageBox(ui::Component* owner) : Box(owner) {
    change_link_.OnChange = [this](ui::ImageList& sender) { ImageListChange(&sender); };
  }

  // The pictures listed; borrowed, and let go when the list is freed.
  ui::ImageList* ImageList() const { return image_list_; }
  void SetImageList(ui::ImageList* list) {
    if (ui::ImageList* previous = change_link_.Sender()) previous->UnRegisterChanges(change_link_);
    if (image_list_ != nullptr) this->RemoveFreeNotification(image_list_);
    image_list_ = list;
    if (list != nullptr) {
      width_ = list->Width();
      height_ = list->Height();
      list->RegisterChanges(change_link_);
      this->FreeNotification(list);
    }
    ImageListChange(list);
  }
  // The chosen picture, or -1: the selected item while the window exists, else the stored index.
  int ImageIndex() const { return this->HandleAllocated() ? this->ItemIndex() : image_index_; }
  // An index outside the items stores -1.
  void SetImageIndex(int index) {
    if (index == image_index_) return;
    image_index_ = index >= 0 && index < this->Count() ? index : -1;
    if (this->HandleAllocated()) this->SetItemIndex(image_index_);
  }

  void Loaded() override {
    Box::Loaded();
    Repopulate();
    if (this->HandleAllocated()) this->SetItemIndex(image_index_);
  }
  void Notification(ui::Component* component, ui::Operation operation) override {
    Box::Notification(component, operation);
    if (operation == ui::Operation::opRemove && component == image_list_) {
      image_list_ = nullptr;  // going: nothing to unregister from
      SetImageList(nullptr);
    }
  }

 protected:
  void CreateWnd() override {
    Box::CreateWnd();
    if (need_to_populate_) Repopulate();
  }

  // After the user changed the selection: the text becomes the selected item's.
  void TakeSelectedText() {
    const int index = this->ItemIndex();
    this->SetText(index >= 0 ? this->Item(index) : std::string());
  }

  // Draws picture `index` and its number into `rect` on the canvas, which is prepared for the
  // item. `fit_row`: a picture lower than the row is centred at its own height, a higher one is
  // scaled down to the row.
  void DrawPictureItem(int index, const ui::Rect& rect, bool fit_row) {
    ui::Canvas& canvas = *this->GetCanvas();
    canvas.FillRect(rect);
    ui::Rect picture{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    picture.right = std::min(picture.left + width_, rect.right - 30);
    if (fit_row && height_ > 0) {
      const int row = rect.Height();
      if (height_ < row) {
        picture.top = rect.top + (row - height_) / 2;
        picture.bottom = picture.top + height_;
      } else if (height_ > row) {
        picture.top = rect.top;
        picture.bottom = rect.bottom;
        picture.right = picture.left + static_cast<int>(std::lround(width_ * double(row) / height_));
      }
    }
    const std::string number = std::to_string(index);
    canvas.TextOut(picture.right + 4, rect.top + (rect.Height() - canvas.TextHeight("W")) / 2,
                   number);
    if (image_list_ != nullptr) image_list_->StretchDraw(canvas, picture, index);
  }

  int PictureHeight() const { return height_; }

 private:
  void ImageListChange(ui::ImageList* sender) {
    if (sender == image_list_) Repopulate();
    if (this->HandleAllocated()) this->Invalidate();
  }
  // One item " " per picture, once the window exists.
  void Repopulate() {
    if (!this->HandleAllocated()) {
      need_to_populate_ = true;
      return;
    }
    const int count = image_list_ != nullptr ? image_list_->Count() : 0;
    this->SetItems(std::vector<std::string>(count, " "));
    this->SetItemIndex(-1);  // new items: nothing chosen yet
    need_to_populate_ = false;
  }

  ui::ImageList* image_list_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  ui::ChangeLink change_link_;
  bool need_to_populate_ = false;
  int image_index_ = -1;
};

// The combo box: a drop-down list of fixed item height.
class QZ_EXPORT TPXTImageCBox : public TPXTImageBox<ui::ComboBox> {
  QZ_UI_CLASS(TPXTImageCBox)
  explicit TPXTImageCBox(ui::Component* owner);
  // The text becomes the item's, then OnClick and OnSelect run (OnChange does not).
  void Choose(int index) override;

 protected:
  void DrawItem(int index, const ui::Rect& rect, ui::OwnerDrawState state) override;
};

// The list box: every item as high as a picture.
class QZ_EXPORT TPXTImageLBox : public TPXTImageBox<ui::ListBox> {
  QZ_UI_CLASS(TPXTImageLBox)
  explicit TPXTImageLBox(ui::Component* owner);
  // The user's selection (or a click): the text becomes the item's, then OnClick and OnSelect.
  void Click() override;

  ui::NotifyEvent OnSelect;

 protected:
  void DrawItem(int index, const ui::Rect& rect, ui::OwnerDrawState state) override;
  void MeasureItem(int index, int& height) override;
};

}  // namespace qz::design
