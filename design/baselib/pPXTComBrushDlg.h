// The brush dialog: a colour (from the colour box or the colour dialog) and one of the eight brush
// styles, previewed in a shape; OK and Cancel. The colour dialog's custom colours are shared with
// the family's other dialogs through the registry.
#pragma once

#include "design/baselib/pPXTColorBox.h"
#include "platform/qz_export.h"
#include "platform/ui/color_dialog.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/form.h"
#include "platform/ui/shape.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {

class QZ_EXPORT TPXTComBrushEditorDlg : public ui::Form {
  QZ_UI_CLASS(TPXTComBrushEditorDlg)
  explicit TPXTComBrushEditorDlg(ui::Component* owner);

  ui::Label* lblColor = nullptr;
  TPXTColorBox* cmbc = nullptr;
  ui::SpeedButton* btnColor = nullptr;
  ui::ColorDialog* dlgColor = nullptr;
  ui::Label* lblStyle = nullptr;
  ui::ComboBox* cmb = nullptr;  // the style names in their order
  ui::Shape* test = nullptr;    // its brush is the edited one
  ui::Button* ok = nullptr;
  ui::Button* cancel = nullptr;

  // Selects the preview brush's colour and style in the colour box and the style list.
  void SetLabels();
  // Whether the form has been activated once: only then do the controls re-synchronise.
  bool WasActivated() const { return FShow; }

 protected:
  void Activated() override;
  void DoClose(ui::CloseAction& action) override;

 private:
  void cmbcChange();
  void cmbChange();
  void btnColorClick();

  bool FShow = false;
};

}  // namespace qz::design
