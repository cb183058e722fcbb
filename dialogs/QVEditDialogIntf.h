// What a composite input control (a frame of several edits) tells the input dialog that hosts
// it: where the focus goes, how wide it must be, how it lays itself out and whether its input is
// valid.
#pragma once

#include <string>

#include "platform/ui/control.h"
#include "platform/ui/types.h"

namespace qz {

class TQVCustomEditDialog;

class IQVEditDialogControl {
 public:
  virtual ~IQVEditDialogControl() = default;
  // The control that takes the focus when the dialog opens.
  virtual ui::WinControl* ActiveControl() = 0;
  // The control to focus after a failed validation.
  virtual ui::WinControl* ActiveControlInError() = 0;
  virtual void AdjustControlLayout(int AWidth) = 0;
  virtual void SetActiveControlInError(ui::WinControl* AControl) = 0;
  // The width the composite needs at least.
  virtual int GetRequiredWidth() = 0;
  // Called once, when the dialog initialises the control.
  virtual void SetDialog(TQVCustomEditDialog* Dialog) = 0;
  // False keeps the dialog open; a non-empty Message is shown as an error.
  virtual bool ValidateInput(std::string& Message, ui::ModalResult ModalResult) = 0;
};

}  // namespace qz
