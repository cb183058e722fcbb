/*
 * Offers message boxes and task dialogs as plain function calls that build a dialog, run it and
 * mostly return its result. There are three main routes: TaskDialog takes numbers for icon and
 * buttons, MessageDlg and MessageDlgPos take message-box types, and VerifyMessage and
 * ShowExpandableMessage fill in extra parts. Many of the short Show functions only choose
 * arguments for one of these. Button sets and icons pass through the conversion functions at the
 * top, and the global settings are applied after the dialog's main parts are set and before
 * Execute.
 */
#include "dialogs/QVDialogs.h"

#include <filesystem>
#include <memory>

#include "dialogs/QVDialog.h"
#include "dialogs/QVDialogStrs.h"
#include "dialogs/internal/procedural_dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace qz {

TDialogPosition QVDialogDefaultDialogPosition = dpScreenCenter;
bool QVDialogAlwaysUseQVDialog = false;
bool QVDialogForceWrapperDialogsOnTop = false;
bool QVDialogPlaySounds = true;

// Walks the enum from mbYes to mbClose, so a button placed outside that range would be dropped.
TCommonButtons ToCommonButtons(TMsgDlgButtons buttons) {
  TCommonButtons result;
  for (int i = mbYes; i <= mbClose; ++i) {
    if (buttons.Contains(static_cast<TMsgDlgBtn>(i))) {
      result.Include(ToCommonButton(static_cast<TMsgDlgBtn>(i)));
    }
  }
  return result;
}

// Each flag is a separate bit, so flags can be combined with OR and taken apart again. A button
// without a flag gives 0 and so adds nothing to a combination.
int NativeButtonFlag(TCommonButton button) {
  switch (button) {
    case cbOK:
      return 1;
    case cbYes:
      return 2;
    case cbNo:
      return 4;
    case cbCancel:
      return 8;
    case cbRetry:
      return 16;
    case cbClose:
      return 32;
    default:
      return 0;
  }
}

// For {cbYes, cbNo} this gives 2 | 4 = 6. CommonButtonsOfFlags turns 6 back into the same set.
int NativeButtonFlags(TCommonButtons buttons) {
  int flags = 0;
  for (int i = cbYes; i <= cbClose; ++i) {
    auto button = static_cast<TCommonButton>(i);
    if (buttons.Contains(button)) flags |= NativeButtonFlag(button);
  }
  return flags;
}

// The reverse of NativeButtonFlags. Bits that belong to no button are ignored, so 64 gives an
// empty set and 65 gives only cbOK.
TCommonButtons CommonButtonsOfFlags(int flags) {
  TCommonButtons buttons;
  for (int i = cbYes; i <= cbClose; ++i) {
    auto button = static_cast<TCommonButton>(i);
    int flag = NativeButtonFlag(button);
    if (flag != 0 && (flags & flag) != 0) buttons.Include(button);
  }
  return buttons;
}

// These are the numbers that TaskDialog and TaskDialogEx accept and that ConvertIconValue
// produces. A number not listed counts as a custom icon, while 0 means no icon.
TTaskDialogIcon TaskIconOfNumber(int icon) {
  switch (icon) {
    case 0:
      return tdiNone;
    case 84:
      return tdiWarning;
    case 98:
      return tdiError;
    case 81:
      return tdiInformation;
    case 99:
      return tdiConfirmation;
    case 106:
      return tdiShield;
    default:
      return tdiCustom;
  }
}

namespace {

using dialogs_internal::ApplyGlobalSettings;
using dialogs_internal::GlobalSettings;
using dialogs_internal::MakeDialog;
using dialogs_internal::Translated;

// The default button from a native flag (0: the first of OK, Yes, Retry, Close shown); other
// values leave the bar's default as it is.
void ChooseDefaultButton(TQVButtonBarOptions& bar, int flag) {
  if (flag == 0) {
    // The order of this list is the priority: with Yes and Close shown, Yes becomes the default.
    for (TCommonButton button : {cbOK, cbYes, cbRetry, cbClose}) {
      if (bar.Buttons().Contains(button)) {
        bar.SetDefault(button);
        return;
      }
    }
    // With none of the four shown, for example only No and Cancel, the bar keeps its own default.
    return;
  }
  for (int i = cbYes; i <= cbClose; ++i) {
    auto button = static_cast<TCommonButton>(i);
    // The flag must equal one button's bit exactly. A combined value such as 6 matches nothing and
    // leaves the default alone.
    if (NativeButtonFlag(button) == flag) {
      bar.SetDefault(button);
      return;
    }
  }
}

// The window title by main icon: empty for none and custom.
std::string TitleOfIcon(TTaskDialogIcon icon) {
  switch (icon) {
    case tdiWarning:
    case tdiShield:
      return Translated(StrWarning);
    case tdiError:
      return Translated(StrError);
    case tdiInformation:
      return Translated(StrInformation);
    case tdiConfirmation:
      return Translated(StrConfirmation);
    default:
      return {};
  }
}

// mtCustom ends up as tdiCustom, for which TitleOfIcon has no title; that is why MessageDlg
// handles the title of that type separately.
TTaskDialogIcon IconOfType(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return tdiWarning;
    case mtError:
      return tdiError;
    case mtInformation:
      return tdiInformation;
    case mtConfirmation:
      return tdiConfirmation;
    default:
      return tdiCustom;
  }
}

// Drops the directories but keeps any extension, so "/opt/tools/demo.bin" gives "demo.bin".
std::string ExecutableName() {
  return std::filesystem::path(ui::Application::ExeName()).filename().string();
}

// Chosen by priority and not by the order the caller wrote: {mbNo, mbYes} gives mbYes, and OK goes
// before Yes.
TMsgDlgBtn DefaultOf(TMsgDlgButtons buttons) {
  if (buttons.Contains(mbOK)) return mbOK;
  if (buttons.Contains(mbYes)) return mbYes;
  return mbRetry;
}

// The platform's message-box captions, shown when the translation hook has nothing for them.
const ui::ResourceString kMsgDlgWarning{65200, "Warning"};
const ui::ResourceString kMsgDlgError{65201, "Error"};
const ui::ResourceString kMsgDlgInformation{65202, "Information"};
// The string table has "Confirmation" but no "Confirm", so GetTranslatedString finds no entry for
// this text. The other three captions equal keys of the table.
const ui::ResourceString kMsgDlgConfirm{65203, "Confirm"};

// The platform's default font data, for the old message-box look.
void UseDefaultFontData(ui::Font& font) {
  // A newly constructed font supplies the defaults. Only these four properties are copied;
  // anything else the target font holds stays as it was.
  const ui::Font defaults;
  font.SetHeight(defaults.Height());
  font.SetName(defaults.Name());
  font.SetStyle(defaults.Style());
  font.SetCharset(defaults.Charset());
}

// The message-box body both MessageDlg and MessageDlgPos build.
void SetUpMessage(TQVCustomDialog& dialog, const std::string& message, TMsgDlgType type,
                  TMsgDlgButtons buttons, int help_context, TMsgDlgBtn default_button) {
  dialog.Content().SetText(message);
  dialog.SetMainIcon(IconOfType(type));
  TQVButtonBarOptions& bar = dialog.ButtonBar();
  bar.SetButtons(ToCommonButtons(buttons));
  // The default and cancel buttons are set only when the bar asks for them through UseDefault and
  // UseCancel; otherwise its own choice stands.
  if (bar.UseDefault()) bar.SetDefault(ToCommonButton(default_button));
  if (bar.UseCancel()) {
    // Cancel is preferred, then No, then OK: {mbYes, mbNo} makes No the cancel button, {mbOK}
    // makes OK both default and cancel.
    bar.SetCancel(buttons.Contains(mbCancel) ? cbCancel : buttons.Contains(mbNo) ? cbNo : cbOK);
  }
  dialog.SetHelpContext(help_context);
}

// The old message-box look; `fonts` also drops the registered fonts.
void ApplyOldStyle(TQVCustomDialog& dialog, bool fonts) {
  if (UseOldDialogStyle) {
    dialog.ButtonBar().SetShowDivider(false);
    dialog.SetColor(ui::clBtnFace);
    dialog.ButtonBar().SetColor(ui::clBtnFace);
    // MessageDlg asks for this; MessageDlgPos and VerifyMessage keep the registered fonts.
    if (fonts) dialog.SetUseDefaultFonts(false);
    UseDefaultFontData(dialog.Font());
  }
  // Set outside the condition so that the dialog's flag follows the global one in both directions.
  dialog.SetEmulateMessageDlg(UseOldDialogStyle);
}

void SetUpErrorWithDetails(TQVCustomDialog& dialog, const std::string& title,
                           const std::string& message, const std::string& error_text,
                           const std::string& show_text, const std::string& hide_text) {
  dialog.SetTitle(ui::LoadResString(StrError));
  TQVExpando& expando = dialog.Expando();
  // An empty label falls back to a fixed English text, so callers can pass "" for the usual
  // wording. The same holds for the hide text.
  expando.SetShowText(show_text.empty() ? "Show Exception" : show_text);
  expando.SetHideText(hide_text.empty() ? "Hide Exception" : hide_text);
  expando.Lines().SetText(error_text);
  expando.SetVisible(true);
  expando.SetMoreFormat(mfRTF);
  expando.SetMoreHeight(150);
  expando.SetShowInFooter(true);
  // An empty title leaves the instruction untouched instead of overwriting it.
  if (!title.empty()) dialog.Instruction().SetText(title);
  dialog.Content().SetText(message);
  dialog.SetMainIcon(tdiError);
  // Close is the only button, so it serves as default and as cancel button too.
  dialog.ButtonBar().SetButtons({cbClose});
  dialog.ButtonBar().SetDefault(cbClose);
  dialog.ButtonBar().SetCancel(cbClose);
}

// Looked up at each call, so the owner is the form active at that moment. TaskDialog turns the
// handle back into a form.
ui::WindowHandle ActiveFormHandle() { return ui::HandleOfForm(ui::Screen::ActiveForm()); }

}  // namespace

// The icon is a number for TaskIconOfNumber, the buttons are OR-ed flags, and the default is a
// single flag. Icon 84 with buttons 6 and default 0 gives a warning with Yes and No: OK is not
// shown, so Yes is the first candidate and becomes the default.
int TaskDialog(ui::WindowHandle owner, const std::string& title, const std::string& instruction,
               const std::string& content, int icon, int buttons, int default_button) {
  // No native task dialog on this platform: always the library's own.
  auto dialog = MakeDialog(ui::FormOfHandle(owner));
  dialog->SetTitle(title);
  dialog->Instruction().SetText(instruction);
  dialog->Content().SetText(content);
  TQVButtonBarOptions& bar = dialog->ButtonBar();
  bar.SetButtons(CommonButtonsOfFlags(buttons));
  // This has to follow SetButtons, because a default of 0 is resolved from the buttons the bar
  // already has.
  ChooseDefaultButton(bar, default_button);
  // Without a button only the close box (or Escape) can end the dialog.
  dialog->SetAllowCancel(bar.Buttons().Contains(cbCancel) || bar.Buttons().Empty());
  if (bar.Buttons().Contains(cbCancel)) bar.SetCancel(cbCancel);
  dialog->SetMainIcon(TaskIconOfNumber(icon));
  ApplyGlobalSettings(*dialog, GlobalSettings::kAll);
  return dialog->Execute();
}

// Takes the buttons as a set, so nothing is lost in a conversion to flags. Unlike TaskDialog it
// leaves the default and cancel buttons to the bar and applies the narrower group of global
// settings.
int TaskDialogEx(ui::WinControl* owner, const std::string& title, const std::string& instruction,
                 const std::string& content, int icon, TCommonButtons buttons) {
  auto dialog = MakeDialog(owner);
  dialog->SetTitle(title);
  dialog->Instruction().SetText(instruction);
  dialog->Content().SetText(content);
  dialog->ButtonBar().SetButtons(buttons);
  // Cancelling is allowed with a Cancel button, or with no buttons, when nothing else in the
  // dialog could end it.
  dialog->SetAllowCancel(buttons.Contains(cbCancel) || buttons.Empty());
  dialog->SetMainIcon(TaskIconOfNumber(icon));
  ApplyGlobalSettings(*dialog, GlobalSettings::kTopMostAndSounds);
  return dialog->Execute();
}

int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
               int help_context) {
  return MessageDlg(message, type, buttons, help_context, DefaultOf(buttons));
}

int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
               int help_context, TMsgDlgBtn default_button) {
  auto dialog = MakeDialog(nullptr);
  // In the old style this charset does not last: ApplyOldStyle later copies the default font's
  // charset over it.
  dialog->Font().SetCharset(ui::kDefaultCharset);
  SetUpMessage(*dialog, message, type, buttons, help_context, default_button);
  // A custom message has no title of its own, so the program's file name stands in. The other
  // types take the title that belongs to their icon.
  dialog->SetTitle(type == mtCustom ? ExecutableName() : TitleOfIcon(IconOfType(type)));
  ApplyOldStyle(*dialog, true);
  ApplyGlobalSettings(*dialog, GlobalSettings::kAll);
  return dialog->Execute();
}

int MessageDlgPos(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                  int help_context, int x, int y) {
  // Only the default button is worked out here; the place goes on unchanged.
  return MessageDlgPos(message, type, buttons, help_context, x, y, DefaultOf(buttons));
}

int MessageDlgPos(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                  int help_context, int x, int y, TMsgDlgBtn default_button) {
  auto dialog = MakeDialog(nullptr);
  SetUpMessage(*dialog, message, type, buttons, help_context, default_button);
  // The captions come from the message-box set here, so a confirmation is titled "Confirm" by
  // default where MessageDlg has "Confirmation".
  switch (type) {
    case mtWarning:
      dialog->SetTitle(Translated(kMsgDlgWarning));
      break;
    case mtError:
      dialog->SetTitle(Translated(kMsgDlgError));
      break;
    case mtInformation:
      dialog->SetTitle(Translated(kMsgDlgInformation));
      break;
    case mtConfirmation:
      dialog->SetTitle(Translated(kMsgDlgConfirm));
      break;
    default:
      dialog->SetTitle(ExecutableName());
      break;
  }
  ApplyOldStyle(*dialog, false);
  // In -1 every bit is set, so the OR is -1 as soon as either coordinate is -1. The pairs (-1, -1)
  // and (-1, 40) get no explicit place; (10, 20) gives 30 and puts the dialog at left 10, top 20.
  if ((x | y) == -1) {
    ApplyGlobalSettings(*dialog, GlobalSettings::kAll);
  } else {
    // The coordinates go with a designed position, and the narrower group of global settings is
    // applied after them.
    dialog->SetPosition(dpDesigned);
    dialog->Location().SetLeft(x);
    dialog->Location().SetTop(y);
    ApplyGlobalSettings(*dialog, GlobalSettings::kTopMostAndSounds);
  }
  return dialog->Execute();
}

void ShowMessagePos(const std::string& message, int x, int y) {
  // mtCustom gives the box the executable's name as its title, and OK is its only button.
  MessageDlgPos(message, mtCustom, {mbOK}, 0, x, y);
}

// The pair -1, -1 selects the branch of MessageDlgPos that sets no place.
void ShowMessage(const std::string& message) { ShowMessagePos(message, -1, -1); }

// Icon number 0 means no icon, and the empty string is the instruction, so the message appears as
// content. A button without a flag gives 0, hence a dialog without buttons, which TaskDialog makes
// cancellable.
void ShowMessage(const std::string& message, TCommonButton button) {
  TaskDialog(ActiveFormHandle(), ui::Application::Title(), "", message, 0,
             NativeButtonFlag(button));
}

void ShowMessageFmt(const std::string& format, std::initializer_list<rtl::FormatArg> args) {
  // The text is complete before it is passed on, so ShowMessage does no formatting of its own.
  ShowMessage(rtl::Format(format, args));
}

// The tick box works both ways through `verified`: its value on entry is the starting state, and
// on return it holds the state the user left. It must therefore be initialised by the caller.
int VerifyMessage(const std::string& instruction, const std::string& content, TTaskDialogIcon icon,
                  TCommonButtons buttons, int help_context, const std::string& verification_text,
                  bool& verified, const std::string& footer_text, TTaskDialogIcon footer_icon) {
  auto dialog = MakeDialog(nullptr);
  dialog->SetMainIcon(icon);
  dialog->SetTitle(TitleOfIcon(icon));
  dialog->Content().SetText(content);
  dialog->Instruction().SetText(instruction);
  TQVButtonBarOptions& bar = dialog->ButtonBar();
  bar.SetButtons(buttons);
  // No takes over as cancel button only when Cancel is absent, and Yes as default only when OK is
  // absent. For {cbYes, cbNo} that makes No cancel and Yes default; for {cbOK, cbCancel} the bar's
  // own choices stay.
  if (!buttons.Contains(cbCancel) && buttons.Contains(cbNo)) bar.SetCancel(cbNo);
  if (!buttons.Contains(cbOK) && buttons.Contains(cbYes)) bar.SetDefault(cbYes);
  dialog->SetHelpContext(help_context);
  dialog->Verification().SetText(verification_text);
  dialog->Verification().SetVisible(true);
  dialog->Verification().SetInitialState(verified);
  ApplyOldStyle(*dialog, false);
  ApplyGlobalSettings(*dialog, GlobalSettings::kAll);
  // An empty text hides the footer, which is how the overload without footer arguments gets a
  // dialog without one.
  dialog->Footer().SetVisible(!footer_text.empty());
  dialog->Footer().SetText(footer_text);
  dialog->Footer().SetIcon(footer_icon);
  int result = dialog->Execute();
  // Read after the run and whatever button ended it, so a cancelled dialog updates the caller's
  // variable too.
  verified = dialog->VerificationResult();
  return result;
}

int VerifyMessage(const std::string& instruction, const std::string& content, TTaskDialogIcon icon,
                  TCommonButtons buttons, int help_context, const std::string& verification_text,
                  bool& verified) {
  return VerifyMessage(instruction, content, icon, buttons, help_context, verification_text,
                       verified, "", tdiNone);
}

int VerifyMessage(const std::string& message, TTaskDialogIcon icon, TCommonButtons buttons,
                  int help_context, TMsgType message_type, const std::string& verification_text,
                  bool& verified) {
  // Only mtContent puts the message in the content area. Any other type makes it the instruction,
  // and the unused area gets an empty text.
  const bool as_content = message_type == mtContent;
  return VerifyMessage(as_content ? "" : message, as_content ? message : "", icon, buttons,
                       help_context, verification_text, verified);
}

int ShowErrorMessage(const std::string& message) {
  return MessageDlg(message, mtError, {mbClose}, 0);
}

void ShowErrorTitleMessage(const std::string& title, const std::string& message) {
  // 98 is the number that TaskIconOfNumber maps to the error icon.
  TaskDialog(ActiveFormHandle(), Translated(StrError), title, message, 98,
             NativeButtonFlag(cbClose));
}

void ShowErrorTitleMessageWithError(const std::string& title, const std::string& message,
                                    const std::string& error_text, const std::string& show_text,
                                    const std::string& hide_text) {
  // Created here directly, without an owner and without MakeDialog. As a local object it is
  // destroyed on return, after the modal result has been dropped.
  TQVDialog dialog(nullptr);
  SetUpErrorWithDetails(dialog, title, message, error_text, show_text, hide_text);
  dialog.Execute();
}

void ShowErrorTitleMessageWithErrorAndFooter(const std::string& title, const std::string& message,
                                             const std::string& error_text,
                                             const std::string& footer_text,
                                             TTaskDialogIcon footer_icon,
                                             const std::string& show_text,
                                             const std::string& hide_text, bool animate) {
  TQVDialog dialog(nullptr);
  // The shared set-up comes first; the footer and the animation are added to it.
  SetUpErrorWithDetails(dialog, title, message, error_text, show_text, hide_text);
  dialog.Footer().SetText(footer_text);
  dialog.Footer().SetIcon(footer_icon);
  // The footer is shown even when its text is empty, unlike in VerifyMessage.
  dialog.Footer().SetVisible(true);
  dialog.Expando().Animate().SetEnabled(animate);
  dialog.Execute();
}

int ShowWarningMessage(const std::string& message) {
  // The default button follows from DefaultOf, which picks Yes for this pair.
  return MessageDlg(message, mtWarning, {mbYes, mbNo}, 0);
}

int ShowWarningTitleMessage(const std::string& title, const std::string& message) {
  // 84 is the warning icon and the flags add up to 6, for Yes and No.
  return TaskDialog(ActiveFormHandle(), Translated(StrWarning), title, message, 84,
                    NativeButtonFlags({cbYes, cbNo}));
}

int ShowConfirmMessage(const std::string& message, TMsgDlgBtn first, TMsgDlgBtn second) {
  // The two buttons go into a set, so their order does not choose the default: (mbNo, mbYes) still
  // gives Yes. Passing the same button twice shows it once.
  return MessageDlg(message, mtConfirmation, {first, second}, 0);
}

int ShowConfirmTitleMessage(const std::string& title, const std::string& message, TMsgDlgBtn first,
                            TMsgDlgBtn second) {
  // The buttons are converted twice, from message-box button to common button and then to flags.
  // One without a flag disappears on the way.
  return TaskDialog(ActiveFormHandle(), Translated(StrConfirmation), title, message, 99,
                    NativeButtonFlags({ToCommonButton(first), ToCommonButton(second)}));
}

int ShowInfoMessage(const std::string& message) {
  return MessageDlg(message, mtInformation, {mbOK}, 0);
}

void ShowInfoMessage(const std::string& message, TCommonButton button) {
  // The message goes into the content area, with no instruction above it; 81 is the information
  // icon.
  TaskDialog(ActiveFormHandle(), Translated(StrInformation), "", message, 81,
             NativeButtonFlag(button));
}

void ShowInfoTitleMessage(const std::string& title, const std::string& message) {
  // As above, but with the title as instruction and a fixed Close button.
  TaskDialog(ActiveFormHandle(), Translated(StrInformation), title, message, 81,
             NativeButtonFlag(cbClose));
}

int ShowExpandableMessage(ui::WinControl* owner, const std::string& title,
                          const std::string& instruction, const std::string& content,
                          const std::string& expanded_text, const std::string& show_text,
                          const std::string& hide_text, TTaskDialogIcon icon,
                          TCommonButtons buttons, int help_context, bool show_in_footer,
                          bool expanded) {
  auto dialog = MakeDialog(owner);
  // An empty title is replaced by the one for the icon, which is itself empty for no icon or a
  // custom one.
  dialog->SetTitle(title.empty() ? TitleOfIcon(icon) : title);
  dialog->Instruction().SetText(instruction);
  dialog->Content().Add(content);
  TQVExpando& expando = dialog->Expando();
  expando.Lines().Add(expanded_text);
  expando.SetShowText(show_text);
  expando.SetHideText(hide_text);
  dialog->SetMainIcon(icon);
  dialog->ButtonBar().SetButtons(buttons);
  dialog->SetHelpContext(help_context);
  expando.SetShowInFooter(show_in_footer);
  // Sets whether the extra text starts open; SetVisible below shows the expando part as such.
  expando.SetShowing(expanded);
  expando.SetVisible(true);
  ApplyGlobalSettings(*dialog, GlobalSettings::kAll);
  return dialog->Execute();
}

int ShowExpandableMessage(const std::string& title, const std::string& instruction,
                          const std::string& content, const std::string& expanded_text,
                          const std::string& show_text, const std::string& hide_text,
                          TTaskDialogIcon icon, TCommonButtons buttons, int help_context,
                          bool show_in_footer, bool expanded) {
  // The null pointer means that no owner is given.
  return ShowExpandableMessage(nullptr, title, instruction, content, expanded_text, show_text,
                               hide_text, icon, buttons, help_context, show_in_footer, expanded);
}

// Converts between two icon numberings. The flag names the direction; only the target variable is
// written, and the other one is just read. The mapping is not fully reversible: 105 becomes 103,
// which goes back as 98, and 106 becomes 106 one way but 0 the other.
void ConvertIconValue(bool to_task_icon, int& message_box_icon, int& task_icon) {
  if (to_task_icon) {
    switch (message_box_icon) {
      case 101:
        task_icon = 84;
        break;
      case 102:
        task_icon = 99;
        break;
      case 103:
        task_icon = 98;
        break;
      case 104:
        task_icon = 81;
        break;
      case 106:
        task_icon = 106;
        break;
      // An unknown message-box icon becomes 0, the number for no icon, so the old value of
      // task_icon does not survive in this direction.
      default:
        task_icon = 0;
        break;
    }
    return;
  }
  switch (task_icon) {
    case 0:
      message_box_icon = 0;
      break;
    case 81:
      message_box_icon = 104;
      break;
    case 84:
      message_box_icon = 101;
      break;
    case 98:
    case 105:
      message_box_icon = 103;
      break;
    case 99:
      message_box_icon = 102;
      break;
    // These task icons have no message-box counterpart and give 0, whereas a number not listed at
    // all leaves the caller's value in place.
    case 104:
    case 106:
    case 107:
      message_box_icon = 0;
      break;
    default:
      break;  // left as it is
  }
}

}  // namespace qz
