// A task dialog whose radio items are independent check boxes: several may be ticked, and after
// the dialog closes each item's state is asked for by its value.
#pragma once

#include <vector>

#include "dialogs/QVDialog.h"
#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT TQVDialogCheck : public TQVDialog {
  QZ_UI_CLASS(TQVDialogCheck)
  // The options start as radio buttons and modal.
  explicit TQVDialogCheck(ui::Component* AOwner);

  // Whether the item of value aValue (200 + its index) was ticked when the dialog last closed;
  // False for a value outside the recorded items (every value before the first run).
  bool GetCheckResult(int aValue) const;

 protected:
  void InitialiseControlClass(TControlType ControlType, TControlClass& ControlClass) override;
  void InitialiseControl(TControlType ControlType, ui::Control* Control,
                         ui::Persistent* Item) override;
  bool DoGetRadioButtonChecked(ui::Control* Control) override;
  void DoDialogClose(ui::Object* Sender) override;

 private:
  // One entry per radio item, recorded at close.
  std::vector<bool> FCheckResults;
};

}  // namespace qz
