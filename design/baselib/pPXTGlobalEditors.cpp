#include "design/baselib/pPXTGlobalEditors.h"

#include <climits>

#include "design/baselib/pPXTCPGetBase.h"
#include "platform/rtl/ascii_text.h"

namespace qz::design {

using enum ide::TPropertyAttribute;

ide::TPropertyAttributes TPXTStringProperty::GetAttributes() const {
  return ide::TStringProperty::GetAttributes().Include(paDialog);
}

void TPXTStringProperty::Edit() {
  const bool read_only = GetAttributes().Contains(paReadOnly) || !Property().set;
  const std::string value = GetValue();
  std::string edited;
  // Only a confirmed change goes back: the dialog shows the first component's text, and writing
  // it after Cancel (or unchanged) would copy it over the others when several are selected.
  if (!PXTCPGetCaption(value, INT_MAX, read_only, edited) || read_only) return;
  if (edited != value) SetValue(edited);
}

ide::TPropertyAttributes TPXTStdCaptionProperty::GetAttributes() const {
  return {paDialog, paMultiSelect, paAutoUpdate, paRevertable};
}

ide::TPropertyAttributes TPXTHintProperty::GetAttributes() const {
  return {paDialog, paMultiSelect, paRevertable};
}

void TPXTHintProperty::Edit() {
  const std::string value = GetValue();
  const std::size_t bar = value.find('|');
  TPXTStrEditorDlg dialog(nullptr);
  dialog.ShowLongHint();
  dialog.str->SetText(value.substr(0, bar));
  if (bar != std::string::npos) dialog.lh->SetText(value.substr(bar + 1));
  dialog.str->SelectAll();
  if (dialog.ShowModal() != ui::mrOk) return;
  const std::string long_hint = dialog.lh->Text();
  SetValue(rtl::TrimBlanks(long_hint).empty() ? dialog.str->Text()
                                              : dialog.str->Text() + "|" + long_hint);
}

ide::TPropertyAttributes TPXTHotkeyProperty::GetAttributes() const {
  return ide::TShortCutProperty::GetAttributes().Include(paDialog);
}

void TPXTHotkeyProperty::Edit() {
  const std::string value = GetValue();
  std::string shortcut = value == "(None)" ? std::string() : value;
  if (PXTCPGetShortCut(shortcut)) SetValue(shortcut);
}

}  // namespace qz::design
