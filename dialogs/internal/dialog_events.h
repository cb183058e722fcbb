// The events of the task dialog: what an application hears when the window is made, shown,
// clicked, expanded, timed and closed, and the questions the dialog asks it (control classes,
// sounds, the expanded text's file or stream, the state of replaced controls).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/QVProgressBar.h"
#include "dialogs/internal/dialog_types.h"
#include "platform/rtl/stream.h"
#include "platform/ui/control.h"
#include "platform/ui/persistent.h"
#include "platform/ui/types.h"

namespace qz {

class TQVCustomDialog;

// A class reference of a control (a ui::Control descendant).
using TControlClass = const ui::ClassInfo*;
using TButtonClass = const ui::ClassInfo*;

using TDialogCloseEvent = std::function<void(TQVCustomDialog* Sender)>;
using TDialogClickEvent = std::function<void(ui::Object* Sender, TQVDialogHitTest HitTest)>;
using TControlClickEvent = std::function<void(ui::Object* Sender, TControlType ControlType,
                                              ui::Control* Control, int Value, bool& Handled)>;
using TGetControlClassEvent =
    std::function<void(ui::Object* Sender, TControlType ControlType, TControlClass& ControlClass)>;
// ControlItem is the custom button or radio item the control stands for, or null.
using TInitControlEvent =
    std::function<void(ui::Object* Sender, TControlType ControlType, ui::Control* Control,
                       ui::Persistent* ControlItem, bool& Handled)>;
using TGetMoreFileNameEvent = std::function<void(ui::Object* Sender, std::string& FileName)>;
// The handler may fill the stream it is given, or hand back another one: the dialog then owns
// (and frees) the one handed back, and the one it made is freed as it is replaced.
using TGetMoreStreamEvent =
    std::function<void(ui::Object* Sender, std::unique_ptr<rtl::MemoryStream>& Stream)>;
using TGetCustomSoundEvent = std::function<void(ui::Object* Sender, std::string& Sound,
                                                unsigned& Flags, bool& Handled)>;
using TGetVerificationResult =
    std::function<void(ui::Object* Sender, ui::Control* Control, bool& VerificationResult)>;
using TGetRadioButtonChecked = std::function<void(ui::Object* Sender, ui::Control* Control,
                                                  bool& Checked, bool& Handled)>;
using THelpButtonClickEvent = std::function<void(ui::Object* Sender, bool& Handled)>;
using THelpLinkClickEvent = std::function<void(ui::Object* Sender, bool& Handled)>;
using TProgressEvent = std::function<void(ui::Object* Sender, int Position)>;
using TUpdateProgressBarEvent = std::function<void(ui::Object* Sender, ui::Control* Control,
                                                   int Position, bool& CloseDialog)>;
using TUpdateProgressBarStateEvent =
    std::function<void(ui::Object* Sender, ui::Control* Control, TProgressBarState State)>;
using TTimerEvent = std::function<void(ui::Object* Sender, unsigned TimeSince)>;
using TKeyEvent = std::function<void(ui::Object* Sender, std::uint16_t& Key, ui::ShiftState Shift)>;
using TVerificationClickEvent = std::function<void(ui::Object* Sender, bool Checked)>;

}  // namespace qz
