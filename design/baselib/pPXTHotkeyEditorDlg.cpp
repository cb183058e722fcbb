/*
 * Lays out a fixed dialog around one hot-key edit, which holds the shortcut while the dialog is
 * open. The two buttons act only through their modal results, so whoever shows the dialog reads
 * the edit and decides what to do with it.
 */
#include "design/baselib/pPXTHotkeyEditorDlg.h"

#include "design/baselib/pPXTIdeTheming.h"
#include "design/baselib/pxt_dialog_parts.h"

namespace qz::design {

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTfrmHotkeyEditor, ui::Form)

TPXTfrmHotkeyEditor::TPXTfrmHotkeyEditor(ui::Component* owner) : ui::Form(owner) {
  SetCaption("Hotkey Editor");
  design_internal::SetDialogLook(*this, 314, 106, false);
  label = design_internal::PlaceOn(*this, ui::NewOwned<ui::Label>(*this), 12, 20, 60, 17);
  label->SetCaption("Hotkey:");
  edHotkey = design_internal::PlaceOn(*this, ui::NewOwned<ui::HotKey>(*this), 78, 16, 224, 23);
  label->SetFocusControl(edHotkey);
  auto add_button = [this](const char* caption, int left, ui::ModalResult result) {
    auto* button =
        design_internal::PlaceOn(*this, ui::NewOwned<ui::Button>(*this), left, 66, 75, 25);
    button->SetCaption(caption);
    button->SetModalResult(result);
    return button;
  };
  ok = add_button("Ok", 146, ui::mrOk);
  ok->SetDefault(true);
  cancel = add_button("Cancel", 227, ui::mrCancel);
  cancel->SetCancel(true);
  SetActiveControl(edHotkey);
  // Runs after the last control is made, since theming visits just the components the form already
  // owns.
  TPXTIdeTheming::ThemeComponent(*this);
}

}  // namespace qz::design
