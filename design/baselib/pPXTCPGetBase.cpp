#include "design/baselib/pPXTCPGetBase.h"

#include <algorithm>
#include <exception>

#include "design/baselib/pPXTComBrushDlg.h"
#include "design/baselib/pPXTDateTimeEditorDlg.h"
#include "design/baselib/pPXTHotkeyEditorDlg.h"
#include "design/baselib/pPXTIdeTheming.h"
#include "design/baselib/pxt_dialog_parts.h"
#include "platform/rtl/utf16.h"
#include "platform/ui/application.h"

namespace qz::design {
namespace {

template <class Ini>
void LoadCustomColorList(Ini* ini, const std::string& section, ui::Strings& list) {
  if (ini == nullptr) return;
  list.Clear();
  for (const std::string& line : ini->ReadSectionValues(section)) list.Add(line);
}

template <class Ini>
void SaveCustomColorList(Ini* ini, const std::string& section, const ui::Strings& list) {
  if (ini == nullptr) return;
  for (const std::string& line : list.Lines()) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    ini->WriteString(section, line.substr(0, equals), line.substr(equals + 1));
  }
}

}  // namespace

const char* const BoolStr[2] = {" [False]", " [True]"};

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTStrEditorDlg, ui::Form)

TPXTStrEditorDlg::TPXTStrEditorDlg(ui::Component* owner) : ui::Form(owner) {
  design_internal::SetDialogLook(*this, 459, 209, false);
  auto place = [this](auto* control, int left, int top, int width, int height) {
    return design_internal::PlaceOn(*this, control, left, top, width, height);
  };
  label = place(ui::NewOwned<ui::Label>(*this), 8, 8, 120, 17);
  label->SetCaption("&String:");
  str = place(ui::NewOwned<ui::Memo>(*this), 8, 28, 443, 130);
  str->SetScrollBars(ui::ScrollStyle::ssVertical);
  str->SetWantReturns(false);
  label->SetFocusControl(str);
  newLineHint = place(ui::NewOwned<ui::Label>(*this), 240, 8, 211, 17);
  newLineHint->SetCaption("Press Ctrl+Return for new line.");
  newLineHint->SetAlignment(ui::Alignment::taRightJustify);
  newLineHint->SetParentFont(false);
  ui::Font hint_font = GetFont();
  hint_font.SetHeight(-11);
  hint_font.SetColor(0xCC6600);
  newLineHint->SetFont(hint_font);
  longHintLabel = place(ui::NewOwned<ui::Label>(*this), 8, 115, 120, 17);
  longHintLabel->SetCaption("Long hint:");
  longHintLabel->SetVisible(false);
  lh = place(ui::NewOwned<ui::Edit>(*this), 8, 134, 443, 23);
  lh->SetVisible(false);
  ok = place(ui::NewOwned<ui::Button>(*this), 295, 172, 75, 25);
  ok->SetCaption("OK");
  ok->SetModalResult(ui::mrOk);
  ok->SetDefault(true);
  cancel = place(ui::NewOwned<ui::Button>(*this), 376, 172, 75, 25);
  cancel->SetCaption("Cancel");
  cancel->SetModalResult(ui::mrCancel);
  cancel->SetCancel(true);
  SetActiveControl(str);
  TPXTIdeTheming::ThemeComponent(*this);
}

void TPXTStrEditorDlg::ShowLongHint() {
  SetCaption("Hint-Editor");
  label->SetCaption("&ShortHint:");
  str->SetHeight(str->Height() - 50);
  longHintLabel->SetVisible(true);
  lh->SetVisible(true);
}

bool PXTCPGetCaption(const std::string& source, int max_len, bool read_only, std::string& dest) {
  return PXTCPGetCaption(source, max_len, read_only, dest, nullptr);
}

bool PXTCPGetCaption(const std::string& source, int max_len, bool read_only, std::string& dest,
                     const std::function<void(const std::string&)>& apply) {
  dest = source;
  TPXTStrEditorDlg dialog(nullptr);
  dialog.str->SetText(source);
  if (read_only) {
    dialog.SetCaption("String viewer");
    dialog.str->SetReadOnly(true);
    const std::u16string text = rtl::Utf8ToUtf16(source);
    dialog.str->SetSelStart(
        static_cast<int>(text.size() - std::count(text.begin(), text.end(), u'\r')));
  } else {
    dialog.SetCaption("String editor");
    dialog.str->SetMaxLength(std::max(max_len, 0));  // -1 (any negative) sets no limit, as 0 does
    dialog.str->SelectAll();
  }
  if (apply) {
    // A text the property refuses keeps the editor open with it, the refusal shown.
    dialog.OnCloseQuery = [&](ui::Object*, bool& can_close) {
      if (dialog.GetModalResult() != ui::mrOk) return;
      try {
        apply(dialog.str->Text());
      } catch (...) {
        can_close = false;
        ui::Application::HandleException(std::current_exception());
      }
    };
  }
  if (dialog.ShowModal() != ui::mrOk) return false;
  dest = dialog.str->Text();
  return true;
}

bool PXTCPGetShortCut(std::string& shortcut) {
  TPXTfrmHotkeyEditor dialog(nullptr);
  dialog.edHotkey->SetShortCut(shortcut);
  if (dialog.ShowModal() != ui::mrOk) return false;
  shortcut = dialog.edHotkey->ShortCut();
  return true;
}

bool PXTCPGetDateTime(TPXTDateTime& dt) {
  TPXTFrmDateTimeEditor dialog(nullptr);
  dialog.SetDateTime(dt.DateTime);
  if (dialog.ShowModal() != ui::mrOk) return false;
  dt.DateTime = dialog.DateTime();
  return true;
}

bool PXTCPGetBrush(ui::Brush& brush) {
  TPXTComBrushEditorDlg dialog(nullptr);
  dialog.test->SetBrush(brush);
  dialog.SetLabels();
  if (dialog.ShowModal() != ui::mrOk) return false;
  brush = dialog.test->GetBrush();
  return true;
}

void PXTComLoadCustomColorList(ui::IniFile* ini, const std::string& section, ui::Strings& list) {
  LoadCustomColorList(ini, section, list);
}

void PXTComLoadCustomColorList(registry::RegIniFile* ini, const std::string& section,
                               ui::Strings& list) {
  LoadCustomColorList(ini, section, list);
}

void PXTComSaveCustomColorList(ui::IniFile* ini, const std::string& section,
                               const ui::Strings& list) {
  SaveCustomColorList(ini, section, list);
}

void PXTComSaveCustomColorList(registry::RegIniFile* ini, const std::string& section,
                               const ui::Strings& list) {
  SaveCustomColorList(ini, section, list);
}

}  // namespace qz::design
