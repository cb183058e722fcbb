#include "design/baselib/pPXTComBrushDlg.h"

#include <string>

#include "design/baselib/pPXTCommon.h"
#include "design/baselib/pPXTIdeTheming.h"
#include "design/baselib/pxt_dialog_parts.h"

namespace qz::design {

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTComBrushEditorDlg, ui::Form)

TPXTComBrushEditorDlg::TPXTComBrushEditorDlg(ui::Component* owner) : ui::Form(owner) {
  SetCaption("Brush Editor");
  design_internal::SetDialogLook(*this, 398, 212, false);
  auto place = [this](auto* control, int left, int top, int width, int height) {
    return design_internal::PlaceOn(*this, control, left, top, width, height);
  };
  lblColor = place(ui::NewOwned<ui::Label>(*this), 12, 19, 44, 17);
  lblColor->SetCaption("Color:");
  cmbc = place(ui::NewOwned<TPXTColorBox>(*this), 60, 16, 270, 23);
  cmbc->SetStyle(ui::cbStandardColors | ui::cbExtendedColors | ui::cbSystemColors |
                 ui::cbCustomColor);
  cmbc->OnChange = [this](rtl::Object*) { cmbcChange(); };
  lblColor->SetFocusControl(cmbc);
  btnColor = place(ui::NewOwned<ui::SpeedButton>(*this), 336, 16, 23, 23);
  btnColor->SetFlat(true);
  btnColor->SetCaption("...");
  btnColor->OnClick = [this](rtl::Object*) { btnColorClick(); };
  dlgColor = ui::NewOwned<ui::ColorDialog>(*this);
  lblStyle = place(ui::NewOwned<ui::Label>(*this), 12, 51, 44, 17);
  lblStyle->SetCaption("Style:");
  cmb = place(ui::NewOwned<ui::ComboBox>(*this), 60, 48, 270, 23);
  cmb->SetStyle(ui::ComboBoxStyle::csDropDownList);
  cmb->OnChange = [this](rtl::Object*) { cmbChange(); };
  lblStyle->SetFocusControl(cmb);
  test = place(ui::NewOwned<ui::Shape>(*this), 60, 82, 299, 80);
  ok = place(ui::NewOwned<ui::Button>(*this), 230, 176, 75, 25);
  ok->SetCaption("OK");
  ok->SetModalResult(ui::mrOk);
  ok->SetDefault(true);
  cancel = place(ui::NewOwned<ui::Button>(*this), 311, 176, 75, 25);
  cancel->SetCaption("Cancel");
  cancel->SetModalResult(ui::mrCancel);
  cancel->SetCancel(true);
  SetActiveControl(cmbc);

  PXTComLoadDelphiCustomColor(dlgColor->CustomColors());
  for (int style = 0; style < ui::kBrushStyleCount; ++style)
    cmb->AddItem(std::string(ui::BrushStyleName(static_cast<ui::BrushStyle>(style))));
  TPXTIdeTheming::ThemeComponent(*this);
}

void TPXTComBrushEditorDlg::Activated() {
  ui::Form::Activated();
  FShow = true;
}

void TPXTComBrushEditorDlg::DoClose(ui::CloseAction& action) {
  ui::Form::DoClose(action);
  PXTComSaveDelphiCustomColor(dlgColor->CustomColors());
}

void TPXTComBrushEditorDlg::SetLabels() {
  cmbc->SetSelected(test->GetBrush().color);
  cmb->SetItemIndex(static_cast<int>(test->GetBrush().style));
}

void TPXTComBrushEditorDlg::cmbcChange() {
  test->SetBrush({cmbc->Selected(), test->GetBrush().style});
  if (FShow) SetLabels();
}

void TPXTComBrushEditorDlg::cmbChange() {
  if (cmb->ItemIndex() < 0) return;
  test->SetBrush({test->GetBrush().color, static_cast<ui::BrushStyle>(cmb->ItemIndex())});
  if (FShow) SetLabels();
}

void TPXTComBrushEditorDlg::btnColorClick() {
  dlgColor->SetColor(cmbc->Selected());
  if (!dlgColor->Execute()) return;
  test->SetBrush({dlgColor->GetColor(), test->GetBrush().style});
  SetLabels();
}

}  // namespace qz::design
