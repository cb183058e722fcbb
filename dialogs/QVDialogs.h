// The enumerations the whole dialog library shares: icons, common buttons, positions and message
// kinds, with their sets; and the procedural face of the library: plain functions that build, run
// and free a task dialog (message boxes, confirmations, errors with details, timed messages), with
// the four settings they apply to the dialogs they make.
//
// Dialogs belong to the main thread, the one that made the application object. Called from another
// thread, every function here (as every dialog's Execute) raises rtl::Exception "Dialogs belong to
// the main thread: Execute was called from another thread" at once, before any window is made; it
// never waits for the main thread. A worker that needs an answer hands the call to the main
// thread itself (rtl::Synchronize), while the main thread keeps its event loop turning.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/format.h"
#include "platform/ui/form_handle.h"

namespace qz {

namespace ui {
class WinControl;
}
class TQVCustomDialog;

enum TMsgType { mtNone, mtContent, mtInstruction };
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
enum TTaskDialogIcon {
  tdiNone,
  tdiWarning,
  tdiError,
  tdiInformation,
  tdiConfirmation,
  tdiCustom,
  tdiShield
};
enum TCommonButton {
  cbYes,
  cbNo,
  cbOK,
  cbCancel,
  cbAbort,
  cbRetry,
  cbIgnore,
  cbAll,
  cbNoToAll,
  cbYesToAll,
  cbHelp,
  cbClose
};
enum TDialogPosition {
  dpScreenCenter,
  dpDesktopCenter,
  dpMainFormCenter,
  dpOwnerFormCenter,
  dpDesigned
};

// A set of enumeration members stored in two bytes, one bit per ordinal.
template <class E>
class TEnumSet {
 public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> members) {
    for (E m : members) bits_ |= Bit(m);
  }
  constexpr bool Contains(E member) const { return (bits_ & Bit(member)) != 0; }
  constexpr void Include(E member) { bits_ |= Bit(member); }
  constexpr void Exclude(E member) { bits_ &= static_cast<std::uint16_t>(~Bit(member)); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr std::uint16_t Bits() const { return bits_; }
  friend constexpr bool operator==(TEnumSet, TEnumSet) = default;

 private:
  static constexpr std::uint16_t Bit(E member) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(member));
  }
  std::uint16_t bits_ = 0;
};

using TMsgDlgButtons = TEnumSet<TMsgDlgBtn>;
using TCommonButtons = TEnumSet<TCommonButton>;

// The common button of the same ordinal.
constexpr TCommonButton ToCommonButton(TMsgDlgBtn button) {
  return static_cast<TCommonButton>(static_cast<int>(button));
}

QZ_EXPORT TCommonButtons ToCommonButtons(TMsgDlgButtons buttons);

// Settings every dialog function applies to the dialogs it makes (each function says which).
QZ_EXPORT extern TDialogPosition QVDialogDefaultDialogPosition;  // dpScreenCenter
// This platform has no native task dialog, so the functions always use the library's own;
// the switch is kept for programs that set it.
QZ_EXPORT extern bool QVDialogAlwaysUseQVDialog;         // false
QZ_EXPORT extern bool QVDialogForceWrapperDialogsOnTop;  // false: true adds doTopMost
QZ_EXPORT extern bool QVDialogPlaySounds;                // true

// The native task dialog's button flags: OK 1, Yes 2, No 4, Cancel 8, Retry 16, Close 32; the
// other buttons have none (0).
QZ_EXPORT int NativeButtonFlag(TCommonButton button);
QZ_EXPORT int NativeButtonFlags(TCommonButtons buttons);
// The buttons whose flags are set in `flags`.
QZ_EXPORT TCommonButtons CommonButtonsOfFlags(int flags);
// The main icon of a native icon number: 0 none, 84 warning, 98 error, 81 information,
// 99 confirmation, 106 shield, any other custom.
QZ_EXPORT TTaskDialogIcon TaskIconOfNumber(int icon);

// A task dialog from native-style arguments: the owner window's form (when the handle names
// one), the three texts, an icon number, button flags and the flag of the default button (0:
// the first of OK, Yes, Retry, Close shown). Returns the modal result. Without buttons the
// dialog has none and its close box ends it.
QZ_EXPORT int TaskDialog(ui::WindowHandle owner, const std::string& title,
                         const std::string& instruction, const std::string& content, int icon,
                         int buttons, int default_button = 0);
QZ_EXPORT int TaskDialogEx(ui::WinControl* owner, const std::string& title,
                           const std::string& instruction, const std::string& content, int icon,
                           TCommonButtons buttons);

// A message box look-alike. Without a default button: mbOK when shown, else mbYes when shown,
// else mbRetry.
QZ_EXPORT int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                         int help_context);
QZ_EXPORT int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                         int help_context, TMsgDlgBtn default_button);
// As MessageDlg, at (x, y) unless either is -1 (then at the default position).
QZ_EXPORT int MessageDlgPos(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                            int help_context, int x, int y);
QZ_EXPORT int MessageDlgPos(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                            int help_context, int x, int y, TMsgDlgBtn default_button);

QZ_EXPORT void ShowMessagePos(const std::string& message, int x, int y);
QZ_EXPORT void ShowMessage(const std::string& message);
QZ_EXPORT void ShowMessage(const std::string& message, TCommonButton button);
// The text is made by rtl::Format, which checks every directive against its argument.
QZ_EXPORT void ShowMessageFmt(const std::string& format,
                              std::initializer_list<rtl::FormatArg> args);

// A dialog with a verification check box; `verified` gives its first state and gets its last.
QZ_EXPORT int VerifyMessage(const std::string& instruction, const std::string& content,
                            TTaskDialogIcon icon, TCommonButtons buttons, int help_context,
                            const std::string& verification_text, bool& verified,
                            const std::string& footer_text, TTaskDialogIcon footer_icon);
QZ_EXPORT int VerifyMessage(const std::string& instruction, const std::string& content,
                            TTaskDialogIcon icon, TCommonButtons buttons, int help_context,
                            const std::string& verification_text, bool& verified);
// mtContent shows the message as the content, the other types as the instruction.
QZ_EXPORT int VerifyMessage(const std::string& message, TTaskDialogIcon icon,
                            TCommonButtons buttons, int help_context, TMsgType message_type,
                            const std::string& verification_text, bool& verified);

QZ_EXPORT int ShowErrorMessage(const std::string& message);
QZ_EXPORT void ShowErrorTitleMessage(const std::string& title, const std::string& message);
// An error with the error text in an expandable section ("Show Exception"/"Hide Exception"
// unless other texts are given).
QZ_EXPORT void ShowErrorTitleMessageWithError(const std::string& title, const std::string& message,
                                              const std::string& error_text,
                                              const std::string& show_text = "",
                                              const std::string& hide_text = "");
QZ_EXPORT void ShowErrorTitleMessageWithErrorAndFooter(
    const std::string& title, const std::string& message, const std::string& error_text,
    const std::string& footer_text, TTaskDialogIcon footer_icon, const std::string& show_text = "",
    const std::string& hide_text = "", bool animate = false);
QZ_EXPORT int ShowWarningMessage(const std::string& message);
QZ_EXPORT int ShowWarningTitleMessage(const std::string& title, const std::string& message);
QZ_EXPORT int ShowConfirmMessage(const std::string& message, TMsgDlgBtn first, TMsgDlgBtn second);
QZ_EXPORT int ShowConfirmTitleMessage(const std::string& title, const std::string& message,
                                      TMsgDlgBtn first, TMsgDlgBtn second);
QZ_EXPORT int ShowInfoMessage(const std::string& message);
QZ_EXPORT void ShowInfoMessage(const std::string& message, TCommonButton button);
QZ_EXPORT void ShowInfoTitleMessage(const std::string& title, const std::string& message);

// A modeless information dialog that closes itself after `timeout_ms`. With a countdown the
// footer shows `countdown_format` (rtl::Format, one integer: the whole seconds left), counted
// down once a second; it closes when the count drops below 1.
QZ_EXPORT void ShowTimedInfoMessage(const std::string& title, const std::string& message,
                                    int timeout_ms, bool show_countdown = false,
                                    const std::string& countdown_format = "");
// The timed messages still open, oldest first.
QZ_EXPORT int OpenTimedInfoMessages();
QZ_EXPORT TQVCustomDialog* OpenTimedInfoMessage(int index);

QZ_EXPORT int ShowExpandableMessage(ui::WinControl* owner, const std::string& title,
                                    const std::string& instruction, const std::string& content,
                                    const std::string& expanded_text, const std::string& show_text,
                                    const std::string& hide_text, TTaskDialogIcon icon,
                                    TCommonButtons buttons, int help_context, bool show_in_footer,
                                    bool expanded);
QZ_EXPORT int ShowExpandableMessage(const std::string& title, const std::string& instruction,
                                    const std::string& content, const std::string& expanded_text,
                                    const std::string& show_text, const std::string& hide_text,
                                    TTaskDialogIcon icon, TCommonButtons buttons, int help_context,
                                    bool show_in_footer, bool expanded);

// Message-box icon numbers (101..106) to task-dialog icon numbers and back.
QZ_EXPORT void ConvertIconValue(bool to_task_icon, int& message_box_icon, int& task_icon);

}  // namespace qz
