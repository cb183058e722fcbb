#include "dialogs/internal/dialog_collections.h"

#include <algorithm>

#include "dialogs/QVDialog.h"
#include "platform/rtl/format.h"
#include "platform/rtl/list_error.h"
#include "platform/ui/text.h"

namespace qz {

QZ_UI_DEFINE_CLASS(TQVCustomButtonItem, ui::Persistent)
QZ_UI_DEFINE_CLASS(TQVCustomButtons, ui::Persistent)
QZ_UI_DEFINE_CLASS(TQVRadioButtonItem, ui::Persistent)
QZ_UI_DEFINE_CLASS(TQVRadioButtons, ui::Persistent)

namespace {

template <class Item>
int IndexIn(const std::vector<std::unique_ptr<Item>>& items, const Item* item) {
  auto it = std::find_if(items.begin(), items.end(), [&](const auto& p) { return p.get() == item; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

template <class Item>
Item& At(const std::vector<std::unique_ptr<Item>>& items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) throw rtl::ListError(index);
  return *items[static_cast<std::size_t>(index)];
}

}  // namespace

TQVCustomButtonItem::TQVCustomButtonItem(TQVCustomButtons* ACollection)
    : FCollection(ACollection) {}

void TQVCustomButtonItem::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  if (FCollection != nullptr && FCollection->MessagePanel() != nullptr) {
    FCollection->MessagePanel()->EnableButton(FValue, value);
  }
}

std::string TQVCustomButtonItem::GetDisplayName() const {
  if (FCaption.empty()) return ClassName();
  std::string info = ui::Trim(FInfo.Text());
  if (!info.empty()) return rtl::Format("%s - %s", {FCaption, info});
  return FCaption;
}

void TQVCustomButtonItem::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVCustomButtonItem*>(&Source);
  if (source == nullptr) return;
  FElevationRequired = source->FElevationRequired;
  FCaption = source->FCaption;
  FGlyph.Assign(source->FGlyph);
  FImageIndex = source->FImageIndex;
  FModalResult = source->FModalResult;
  FDefault = source->FDefault;
  FCancel = source->FCancel;
  FHint = source->FHint;
  FInfo.Assign(source->FInfo);
  FPicture.Assign(source->FPicture);
  FPictureIndex = source->FPictureIndex;
  SetEnabled(source->FEnabled);
  FVisible = source->FVisible;
}

TQVCustomButtons::TQVCustomButtons(TQVCustomDialog* AOwner) : FOwner(AOwner) {}
TQVCustomButtons::~TQVCustomButtons() = default;

TQVCustomButtonItem& TQVCustomButtons::Items(int Index) const { return At(FItems, Index); }

TQVCustomButtonItem& TQVCustomButtons::Add() {
  FItems.push_back(std::make_unique<TQVCustomButtonItem>(this));
  FItems.back()->FValue = Count() + kFirstCustomButtonValue - 1;
  return *FItems.back();
}

void TQVCustomButtons::Delete(int Index) {
  At(FItems, Index);
  FItems.erase(FItems.begin() + Index);
}

void TQVCustomButtons::Clear() { FItems.clear(); }

int TQVCustomButtons::VisibleCount() const {
  return static_cast<int>(
      std::count_if(FItems.begin(), FItems.end(), [](const auto& i) { return i->Visible(); }));
}

ui::ModalResult TQVCustomButtons::GetModalResult(int Value) const {
  const TQVCustomButtonItem* item = ItemWithValue(Value);
  return item ? item->ModalResult() : ui::mrNone;
}

TQVCustomButtonItem* TQVCustomButtons::ItemWithValue(int Value) const {
  for (const auto& item : FItems) {
    if (item->Value() == Value) return item.get();
  }
  return nullptr;
}

void TQVCustomButtons::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVCustomButtons*>(&Source);
  if (source == nullptr) return ui::Persistent::Assign(Source);
  Clear();
  for (const auto& item : source->FItems) Add().Assign(*item);
  FImages = source->FImages;
  FPictureImages = source->FPictureImages;
}

int TQVCustomButtonItem::Index() const {
  return FCollection ? IndexIn(FCollection->FItems, this) : -1;
}

TQVRadioButtonItem::TQVRadioButtonItem(TQVRadioButtons* ACollection) : FCollection(ACollection) {}

void TQVRadioButtonItem::SetCaption(const std::string& value) {
  if (value == FCaption) return;
  FCaption = value;
  TQVCustomDialog* dialog = FCollection ? FCollection->MessagePanel() : nullptr;
  if (dialog != nullptr && !dialog->IsLoading()) dialog->RadioCaptionChanged();
}

std::string TQVRadioButtonItem::GetDisplayName() const {
  return FCaption.empty() ? ClassName() : FCaption;
}

void TQVRadioButtonItem::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVRadioButtonItem*>(&Source);
  if (source == nullptr) return ui::Persistent::Assign(Source);
  SetCaption(source->FCaption);
  FChecked = source->FChecked;
  FEnabled = source->FEnabled;
  FValue = source->FValue;
}

TQVRadioButtons::TQVRadioButtons(TQVCustomDialog* AOwner) : FOwner(AOwner) {}
TQVRadioButtons::~TQVRadioButtons() = default;

TQVRadioButtonItem& TQVRadioButtons::Items(int Index) const { return At(FItems, Index); }

TQVRadioButtonItem& TQVRadioButtons::Append() {
  FItems.push_back(std::make_unique<TQVRadioButtonItem>(this));
  TQVRadioButtonItem& item = *FItems.back();
  item.SetValue(Count() + kFirstRadioButtonValue - 1);
  item.SetCaption(rtl::Format("Radio Button %d", {Count() - 1}));
  return item;
}

TQVRadioButtonItem& TQVRadioButtons::Add() {
  TQVRadioButtonItem& item = Append();
  if (Count() == 1) item.SetChecked(true);
  return item;
}

void TQVRadioButtons::Delete(int Index) {
  At(FItems, Index);
  FItems.erase(FItems.begin() + Index);
}

void TQVRadioButtons::Clear() { FItems.clear(); }

TQVRadioButtonItem* TQVRadioButtons::ItemWithValue(int AValue) const {
  for (const auto& item : FItems) {
    if (item->Value() == AValue) return item.get();
  }
  return nullptr;
}

void TQVRadioButtons::SetEnabled(int AValue, bool AEnabled) {
  if (TQVRadioButtonItem* item = ItemWithValue(AValue)) item->SetEnabled(AEnabled);
}

void TQVRadioButtons::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVRadioButtons*>(&Source);
  if (source == nullptr) return ui::Persistent::Assign(Source);
  Clear();
  for (const auto& item : source->FItems) Append().Assign(*item);
}

int TQVRadioButtonItem::Index() const {
  return FCollection ? IndexIn(FCollection->FItems, this) : -1;
}

}  // namespace qz
