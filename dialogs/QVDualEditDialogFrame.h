// The dual-input dialog's input control: two labelled single-line edits, one above the other,
// laid out for the dialog's captions and their alignment.
#pragma once

#include <string>

#include "dialogs/QVEditDialogIntf.h"
#include "dialogs/internal/fitted_caption.h"
#include "platform/qz_export.h"
#include "platform/ui/frame.h"
#include "platform/ui/standard_controls.h"

namespace qz {

class QZ_EXPORT TfmDualEditDialog : public ui::Frame, public IQVEditDialogControl {
  QZ_UI_CLASS(TfmDualEditDialog)
  explicit TfmDualEditDialog(ui::Component* AOwner);

  std::string Edit1() const { return eValue1->Text(); }
  std::string Edit2() const { return eValue2->Text(); }

  ui::WinControl* ActiveControl() override { return eValue1; }
  ui::WinControl* ActiveControlInError() override;
  // Held to `AWidth`, the captions are cut where they leave the edits less than their width.
  void AdjustControlLayout(int AWidth) override;
  void SetActiveControlInError(ui::WinControl* AControl) override;
  // 320 pixels at 96 dpi, scaled, or what leaves the edits their designed width beside the
  // captions.
  int GetRequiredWidth() override;
  // From a dual-input dialog: captions, values and their alignment.
  void SetDialog(TQVCustomEditDialog* Dialog) override;
  bool ValidateInput(std::string& Message, ui::ModalResult ModalResult) override;
  // The height the two edits take at the frame's font: the designed 54 pixels at the usual font.
  int RequiredHeight() const;

  // Owned by the frame.
  ui::Label* Value1Label;
  ui::Label* Value2Label;
  ui::Edit* eValue2;
  ui::Edit* eValue1;

 private:
  // Places the captions by their alignment and the edits right of them, each edit as high as
  // its font needs and its caption centred on it.
  void LayOut();

  TQVCustomEditDialog* FDialog = nullptr;
  // The captions align left (caLeft), else right.
  bool FCaptionsLeft = false;
  dialogs_internal::FittedCaption FCaption1, FCaption2;
  ui::ComponentRef<ui::WinControl> FControlInError;
};

}  // namespace qz
