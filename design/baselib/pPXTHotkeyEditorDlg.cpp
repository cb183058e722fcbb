#include "design/baselib/pPXTHotkeyEditorDlg.h"

#include "design/baselib/pPXTIdeTheming.h"

namespace qz::design {

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTfrmHotkeyEditor, ui::Form)

TPXTfrmHotkeyEditor::TPXTfrmHotkeyEditor(ui::Component* owner) : ui::Form(owner) {
  SetCaption("Hotkey Editor");
  SetBorderStyle(ui::FormBorderStyle::bsDialog);
  SetPosition(ui::FormPosition::poScreenCenter);
  SetClientSize(314, 106);
  ui::Font font = GetFont();
  font.SetName("Segoe UI");
  font.SetHeight(-12);
  SetFont(font);
  label = ui::NewOwned<ui::Label>(*this);
  label->SetParent(this);
  label->SetBounds(12, 20, 60, 17);
  label->SetCaption("Hotkey:");
  edHotkey = ui::NewOwned<ui::HotKey>(*this);
  edHotkey->SetParent(this);
  edHotkey->SetBounds(78, 16, 224, 23);
  label->SetFocusControl(edHotkey);
  auto add_button = [this](const char* caption, int left, ui::ModalResult result) {
    auto* button = ui::NewOwned<ui::Button>(*this);
    button->SetParent(this);
    button->SetBounds(left, 66, 75, 25);
    button->SetCaption(caption);
    button->SetModalResult(result);
    return button;
  };
  ok = add_button("Ok", 146, ui::mrOk);
  ok->SetDefault(true);
  cancel = add_button("Cancel", 227, ui::mrCancel);
  cancel->SetCancel(true);
  SetActiveControl(edHotkey);
  TPXTIdeTheming::ThemeComponent(*this);
}

}  // namespace qz::design
