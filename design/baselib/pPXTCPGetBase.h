// The small modal dialogs of the design-time editors, and the routines that run them: the
// string editor (also the hint editor and the read-only string viewer), the hot-key dialog, the
// date-time dialog and the brush dialog; and the lists of the colour dialog's custom colours kept
// in an ini file or the registry.
#pragma once

#include <functional>
#include <string>

#include "platform/baselib/pxt_date_time.h"
#include "platform/qz_export.h"
#include "platform/registry/registry_ini_file.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/ini_file.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/strings.h"

namespace qz::design {

// The texts the family's editors append for a false and a true flag.
QZ_EXPORT extern const char* const BoolStr[2];

// A multi-line string with OK and Cancel; Enter confirms, Ctrl+Return starts a new line. The
// long-hint edit is shown only by the hint editor.
class QZ_EXPORT TPXTStrEditorDlg : public ui::Form {
  QZ_UI_CLASS(TPXTStrEditorDlg)
  explicit TPXTStrEditorDlg(ui::Component* owner);

  ui::Label* label = nullptr;
  ui::Memo* str = nullptr;
  ui::Label* newLineHint = nullptr;
  ui::Label* longHintLabel = nullptr;
  ui::Edit* lh = nullptr;
  ui::Button* ok = nullptr;
  ui::Button* cancel = nullptr;

  // Turns the dialog into the hint editor: a shorter memo for the short hint and the long-hint
  // edit below it.
  void ShowLongHint();
};

// Shows `source` in the string editor ("String viewer", nothing typed, when read-only); on OK
// `dest` gets the edited text and the result is true. `dest` is `source` otherwise. The editor
// takes no more than `max_len` typed characters; -1 sets no limit.
QZ_EXPORT bool PXTCPGetCaption(const std::string& source, int max_len, bool read_only,
                               std::string& dest);
// The same, where OK first hands the text to `apply`: a text it refuses (by throwing) keeps the
// editor open with the text, the error shown through the application's exception handler.
QZ_EXPORT bool PXTCPGetCaption(const std::string& source, int max_len, bool read_only,
                               std::string& dest,
                               const std::function<void(const std::string&)>& apply);

// Shows `shortcut` (its text, "" for none) in the hot-key dialog; on OK it becomes the chosen one.
QZ_EXPORT bool PXTCPGetShortCut(std::string& shortcut);

// Shows the date and time of `dt` in the date-time dialog; on OK `dt` gets the edited ones.
QZ_EXPORT bool PXTCPGetDateTime(TPXTDateTime& dt);

// Shows `brush` in the brush dialog; on OK it becomes the edited brush.
QZ_EXPORT bool PXTCPGetBrush(ui::Brush& brush);

// Replaces `list` by every value of `section` as a "name=value" line. Null storage does nothing.
QZ_EXPORT void PXTComLoadCustomColorList(ui::IniFile* ini, const std::string& section,
                                         ui::Strings& list);
QZ_EXPORT void PXTComLoadCustomColorList(registry::RegIniFile* ini, const std::string& section,
                                         ui::Strings& list);
// Writes every "name=value" line of `list` into `section` (the name is the text before the first
// "="); lines without "=" are skipped. Null storage does nothing.
QZ_EXPORT void PXTComSaveCustomColorList(ui::IniFile* ini, const std::string& section,
                                         const ui::Strings& list);
QZ_EXPORT void PXTComSaveCustomColorList(registry::RegIniFile* ini, const std::string& section,
                                         const ui::Strings& list);

}  // namespace qz::design
