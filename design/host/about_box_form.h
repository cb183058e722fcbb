// The host's About box: the host's name, then a block for each product entry the loaded packages
// added (its picture, title, description and licence), and OK.
#pragma once

#include <string>
#include <vector>

#include "platform/ide/services.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {

// The product entries, one under the other: the picture on the left (the 32-pixel one, else the
// largest), the title in bold beside it, the description and the licence below the title.
class ProductList : public ui::CustomControl {
  QZ_UI_CLASS(ProductList)
  // `entries`: their pictures are borrowed while the list shows.
  ProductList(ui::Component* owner, std::vector<ide::ProductEntry> entries);

  const std::vector<ide::ProductEntry>& Entries() const { return entries_; }
  // Where the entry's picture lies; empty for an entry without one.
  ui::Rect PictureRect(int index);
  // Where the entry's title and texts lie.
  ui::Rect TextRect(int index);
  // The height that shows every entry at the list's width.
  int NeededHeight();

 protected:
  void Paint() override;

 private:
  // The picture shown for the entry, or null.
  const ui::Bitmap* PictureOf(int index) const;
  // Where each entry's texts lie, laid out once: an entry's block, as high as its picture or its
  // texts, starts at the top of its texts.
  std::vector<ui::Rect> TextRects();
  // PictureRect of the entry whose block starts at `top`.
  ui::Rect PictureRectAt(int index, int top) const;
  // The column of the texts, from `top` (empty).
  ui::Rect TextColumn(int top) const;

  std::vector<ide::ProductEntry> entries_;
};

class AboutBoxForm : public ui::Form {
  QZ_UI_CLASS(AboutBoxForm)
  AboutBoxForm(ui::Component* owner, const std::string& host_title,
               std::vector<ide::ProductEntry> entries);

  ui::Label* title;
  ProductList* products;
  ui::Button* ok;
};

}  // namespace qz::design
