// The task dialog's item collections: custom buttons (or command links), valued from 100 in the
// order they were added, and radio buttons, valued from 200. A collection owns its items; each
// item knows its collection and, through it, the dialog (MessagePanel).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/graphics.h"
#include "platform/ui/persistent.h"
#include "platform/ui/strings.h"
#include "platform/ui/types.h"

namespace qz {

class TQVCustomDialog;
class TQVCustomButtons;
class TQVRadioButtons;

// The value of the first custom button and of the first radio button.
inline constexpr int kFirstCustomButtonValue = 100;
inline constexpr int kFirstRadioButtonValue = 200;

class QZ_EXPORT TQVCustomButtonItem : public ui::Persistent {
  QZ_UI_CLASS(TQVCustomButtonItem)
  explicit TQVCustomButtonItem(TQVCustomButtons* ACollection);

  TQVCustomButtons* Collection() const { return FCollection; }
  int Index() const;
  bool ElevationRequired() const { return FElevationRequired; }
  void SetElevationRequired(bool value) { FElevationRequired = value; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value) { FCaption = value; }
  ui::Picture& Glyph() { return FGlyph; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int value) { FImageIndex = value; }
  // 100 + the item's position when it was added; set only by the collection.
  int Value() const { return FValue; }
  void SetValue(int) {}
  ui::ModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(ui::ModalResult value) { FModalResult = value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool value) { FDefault = value; }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value) { FHint = value; }
  ui::Strings& Info() { return FInfo; }
  const ui::Strings& Info() const { return FInfo; }
  ui::Picture& Picture() { return FPicture; }
  int PictureIndex() const { return FPictureIndex; }
  void SetPictureIndex(int value) { FPictureIndex = value; }
  bool Enabled() const { return FEnabled; }
  // A change enables or disables the item's control in a running dialog.
  void SetEnabled(bool value);
  // Invisible items get no control.
  bool Visible() const { return FVisible; }
  void SetVisible(bool value) { FVisible = value; }

  // Empty caption: the class name; with info text: "<caption> - <trimmed info>".
  std::string GetDisplayName() const;
  // From another item only (other sources are ignored); Value is kept.
  void Assign(const ui::Persistent& Source) override;

 private:
  friend class TQVCustomButtons;
  TQVCustomButtons* FCollection;
  bool FElevationRequired = false;
  std::string FCaption;
  ui::Picture FGlyph;
  int FImageIndex = -1;
  int FValue = 0;
  ui::ModalResult FModalResult = ui::mrNone;
  bool FDefault = false;
  bool FCancel = false;
  std::string FHint;
  ui::Strings FInfo;
  ui::Picture FPicture;
  int FPictureIndex = -1;
  bool FEnabled = true;
  bool FVisible = true;
};

class QZ_EXPORT TQVCustomButtons : public ui::Persistent {
  QZ_UI_CLASS(TQVCustomButtons)
  explicit TQVCustomButtons(TQVCustomDialog* AOwner);
  ~TQVCustomButtons() override;

  TQVCustomDialog* MessagePanel() const { return FOwner; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Throws rtl::ListError "List index out of bounds (<n>)" outside 0..Count-1.
  TQVCustomButtonItem& Items(int Index) const;
  // A new item with Value = 100 + its position.
  TQVCustomButtonItem& Add();
  void Delete(int Index);
  void Clear();
  int VisibleCount() const;
  // The ModalResult of the first item with that value, else 0.
  ui::ModalResult GetModalResult(int Value) const;
  // The first item with that value, or null.
  TQVCustomButtonItem* ItemWithValue(int Value) const;

  // Image lists held by reference; they clear themselves when the list is freed.
  ui::ImageList* Images() const { return FImages.get(); }
  void SetImages(ui::ImageList* value) { FImages = ui::ComponentRef<ui::ImageList>(value); }
  ui::ImageList* PictureImages() const { return FPictureImages.get(); }
  void SetPictureImages(ui::ImageList* value) {
    FPictureImages = ui::ComponentRef<ui::ImageList>(value);
  }

  // Copies the items and, from custom buttons, both image lists.
  void Assign(const ui::Persistent& Source) override;

 private:
  friend class TQVCustomButtonItem;
  TQVCustomDialog* FOwner;
  std::vector<std::unique_ptr<TQVCustomButtonItem>> FItems;
  ui::ComponentRef<ui::ImageList> FImages;
  ui::ComponentRef<ui::ImageList> FPictureImages;
};

class QZ_EXPORT TQVRadioButtonItem : public ui::Persistent {
  QZ_UI_CLASS(TQVRadioButtonItem)
  explicit TQVRadioButtonItem(TQVRadioButtons* ACollection);

  TQVRadioButtons* Collection() const { return FCollection; }
  int Index() const;
  const std::string& Caption() const { return FCaption; }
  // A change repositions the radio buttons of a running dialog.
  void SetCaption(const std::string& value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool value) { FChecked = value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { FEnabled = value; }
  int Value() const { return FValue; }
  void SetValue(int value) { FValue = value; }

  // The caption, or the class name when empty.
  std::string GetDisplayName() const;
  void Assign(const ui::Persistent& Source) override;

 private:
  TQVRadioButtons* FCollection;
  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  int FValue = 0;
};

class QZ_EXPORT TQVRadioButtons : public ui::Persistent {
  QZ_UI_CLASS(TQVRadioButtons)
  explicit TQVRadioButtons(TQVCustomDialog* AOwner);
  ~TQVRadioButtons() override;

  TQVCustomDialog* MessagePanel() const { return FOwner; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Throws rtl::ListError "List index out of bounds (<n>)" outside 0..Count-1.
  TQVRadioButtonItem& Items(int Index) const;
  // A new item with Value = 200 + its position and the caption "Radio Button <position>"; the
  // first item added this way is checked.
  TQVRadioButtonItem& Add();
  void Delete(int Index);
  void Clear();
  // The first item with that value, or null.
  TQVRadioButtonItem* ItemWithValue(int AValue) const;
  // Sets Enabled of the item with that value, if any.
  void SetEnabled(int AValue, bool AEnabled);
  void Assign(const ui::Persistent& Source) override;

 private:
  friend class TQVRadioButtonItem;
  // Appends an item as every way of adding does: value and caption from its position.
  TQVRadioButtonItem& Append();
  TQVCustomDialog* FOwner;
  std::vector<std::unique_ptr<TQVRadioButtonItem>> FItems;
};

class QZ_EXPORT TQVSizeComparer {
 public:
  TQVSizeComparer(int aWidth, int aHeight) : FWidth(aWidth), FHeight(aHeight) {}
  bool IsEqual(int aWidth, int aHeight) const { return aWidth == FWidth && aHeight == FHeight; }

 private:
  int FWidth;
  int FHeight;
};

}  // namespace qz
