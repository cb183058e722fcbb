#include "dialogs/QVDualEditDialogFrame.h"

#include <algorithm>
#include <utility>

#include "dialogs/QVDualEditDialog.h"
#include "dialogs/internal/dialog_scaling.h"
#include "dialogs/internal/line_heights.h"

namespace qz {

QZ_UI_DEFINE_COMPONENT_CLASS(TfmDualEditDialog, ui::Frame)

namespace {
// The designed widths (96 dpi): the frame's and the edits'.
constexpr int kFrameWidth = 320;
constexpr int kEditWidth = 205;
// The designed edit height, the room above the first edit and below the second, and between them.
constexpr int kEditHeight = 21;
constexpr int kEdge = 3;
constexpr int kGap = 6;

ui::Label* NewLabel(TfmDualEditDialog& frame, const char* name, const char* caption, int top) {
  auto* label = new ui::Label(&frame);
  label->SetParent(&frame);
  label->SetName(name);
  label->SetBounds(79, top, 27, 13);
  label->SetAlignment(ui::Alignment::taRightJustify);
  label->SetText(caption);
  return label;
}

ui::Edit* NewEdit(TfmDualEditDialog& frame, const char* name, int top) {
  auto* edit = new ui::Edit(&frame);
  edit->SetParent(&frame);
  edit->SetName(name);
  edit->SetBounds(112, top, kEditWidth, kEditHeight);
  edit->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  return edit;
}
}  // namespace

TfmDualEditDialog::TfmDualEditDialog(ui::Component* AOwner) : ui::Frame(AOwner) {
  SetBounds(0, 0, kFrameWidth, 54);
  Value1Label = NewLabel(*this, "Value1Label", "Edit 1", 6);
  Value2Label = NewLabel(*this, "Value2Label", "Edit 2", 33);
  // Made in tab order: the focus goes from the first edit to the second, then to the buttons.
  eValue1 = NewEdit(*this, "eValue1", 3);
  eValue2 = NewEdit(*this, "eValue2", 30);
  Value1Label->SetFocusControl(eValue1);
  Value2Label->SetFocusControl(eValue2);
}

ui::WinControl* TfmDualEditDialog::ActiveControlInError() {
  if (ui::WinControl* control = FControlInError.get()) return control;
  return ActiveControl();
}

void TfmDualEditDialog::SetActiveControlInError(ui::WinControl* AControl) {
  FControlInError = ui::ComponentRef<ui::WinControl>(AControl);
}

// NOTE: wider than designed where the captions leave the edits less than their designed width
// (a long caption shrank both edits to 65 pixels).
int TfmDualEditDialog::GetRequiredWidth() {
  const int wider =
      std::max(FCaption1.WholeWidth(*Value1Label), FCaption2.WholeWidth(*Value2Label));
  return std::max(AFFS(kFrameWidth), AFFS(3) + wider + AFFS(6) + AFFS(kEditWidth) + AFFS(3));
}

bool TfmDualEditDialog::ValidateInput(std::string& Message, ui::ModalResult) {
  Message.clear();
  return true;
}

void TfmDualEditDialog::SetDialog(TQVCustomEditDialog* Dialog) {
  FDialog = Dialog;
  auto* dual = dynamic_cast<TQVDualEditDialog*>(Dialog);
  if (dual == nullptr) return;
  const TQVDualEditProperties& properties = dual->DualEditProperties();
  Value1Label->SetText(properties.Value1Caption());
  Value2Label->SetText(properties.Value2Caption());
  eValue1->SetText(properties.Value1());
  eValue2->SetText(properties.Value2());
  FCaptionsLeft = properties.CaptionAlignment() == caLeft;
  LayOut();
}

void TfmDualEditDialog::AdjustControlLayout(int AWidth) {
  // NOTE: in a window as wide as its work area the captions give way, not the edits.
  const int room = AWidth - AFFS(3) - AFFS(6) - AFFS(kEditWidth) - AFFS(3);
  FCaption1.Fit(*Value1Label, room);
  FCaption2.Fit(*Value2Label, room);
  LayOut();
}

int TfmDualEditDialog::RequiredHeight() const {
  return 2 * dialogs_internal::EditHeightFor(eValue1->GetFont(), kEditHeight) + 2 * kEdge + kGap;
}

void TfmDualEditDialog::LayOut() {
  const int edit_height = dialogs_internal::EditHeightFor(eValue1->GetFont(), kEditHeight);
  int top = kEdge;
  for (auto [label, edit] : {std::pair{Value1Label, eValue1}, std::pair{Value2Label, eValue2}}) {
    edit->SetBounds(edit->Left(), top, edit->Width(), edit_height);
    label->SetTop(top + (edit_height - label->Height()) / 2);
    top += edit_height + kGap;
  }
  const int wider = std::max(Value1Label->Width(), Value2Label->Width());
  if (FCaptionsLeft) {
    for (ui::Label* label : {Value1Label, Value2Label}) {
      label->SetAlignment(ui::Alignment::taLeftJustify);
      label->SetLeft(AFFS(3));
    }
    const int left = Value1Label->Left() + wider + AFFS(6);
    eValue1->SetLeft(left);
    eValue2->SetLeft(left);
  } else {
    // The right edges line up: the narrower label moves right by the difference.
    for (ui::Label* label : {Value1Label, Value2Label}) {
      label->SetAlignment(ui::Alignment::taRightJustify);
      label->SetLeft(AFFS(3) + wider - label->Width());
    }
    const int left = AFFS(6) + Value1Label->Left() + Value1Label->Width();
    eValue1->SetLeft(left);
    eValue2->SetLeft(left);
  }
  for (ui::Edit* edit : {eValue1, eValue2}) edit->SetWidth(Width() - AFFS(3) - eValue1->Left());
}

}  // namespace qz
