#include "dialogs/QVDualEditDialog.h"

#include <algorithm>

#include "dialogs/QVDualEditDialogFrame.h"
#include "dialogs/internal/dialog_scaling.h"

namespace qz {

QZ_UI_DEFINE_CLASS(TQVDualEditProperties, ui::Persistent)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomDualEditDialog, TQVEditDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVDualEditDialog, TQVCustomDualEditDialog)

namespace {
// The frame's designed height (96 dpi).
constexpr int kFrameHeight = 54;
}  // namespace

void TQVDualEditProperties::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVDualEditProperties*>(&Source);
  if (source == nullptr) return ui::Persistent::Assign(Source);
  FCaptionAlignment = source->FCaptionAlignment;
  FValue1 = source->FValue1;
  FValue1Caption = source->FValue1Caption;
  FValue2 = source->FValue2;
  FValue2Caption = source->FValue2Caption;
}

TQVCustomDualEditDialog::TQVCustomDualEditDialog(ui::Component* AOwner)
    : TQVEditDialog(AOwner), FDualEditProperties(std::make_unique<TQVDualEditProperties>()) {
  EditProperties().SetEditType(etCustom);
}

TQVCustomDualEditDialog::~TQVCustomDualEditDialog() = default;

void TQVCustomDualEditDialog::Assign(const ui::Persistent& Source) {
  TQVEditDialog::Assign(Source);
  if (const auto* source = dynamic_cast<const TQVCustomDualEditDialog*>(&Source)) {
    FDualEditProperties->Assign(*source->FDualEditProperties);
  }
}

// NOTE: taller than designed where the frame's font needs it (at 16 points the edits cut the
// descenders off).
int TQVCustomDualEditDialog::DoGetControlHeight() {
  const auto* frame = dynamic_cast<const TfmDualEditDialog*>(FEditControl.get());
  const int needed = frame != nullptr ? frame->RequiredHeight() : 0;
  return std::max(AFFS(kFrameHeight), needed);
}

TControlClass TQVCustomDualEditDialog::DoGetEditControlClass() {
  return &TfmDualEditDialog::StaticClass();
}

void TQVCustomDualEditDialog::UpdateEditValues() {
  if (auto* frame = dynamic_cast<TfmDualEditDialog*>(FEditControl.get())) {
    FEditValue1 = frame->Edit1();
    FEditValue2 = frame->Edit2();
  }
}

void TQVCustomDualEditDialog::DoDialogClose(ui::Object* Sender) {
  UpdateEditValues();
  TQVEditDialog::DoDialogClose(Sender);
}

}  // namespace qz
