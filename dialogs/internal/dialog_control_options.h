// The options of the task dialog's controls and window: the common-button bar, the verification
// check box, the help link, the progress bar, the border, the timer, the radio section, the
// sheet, the command-link colours and the designed window position.
#pragma once

#include <memory>
#include <string>

#include "dialogs/QVButton.h"
#include "dialogs/QVDialogs.h"
#include "dialogs/QVProgressBar.h"
#include "dialogs/QVTypes.h"
#include "dialogs/internal/dialog_option_base.h"
#include "dialogs/internal/dialog_types.h"
#include "platform/qz_export.h"
#include "platform/ui/font.h"
#include "platform/ui/help.h"

namespace qz {

class QZ_EXPORT TQVButtonBarOptions : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVButtonBarOptions)
  // Colour: clBtnFace, or the style's colour for it while the style services are enabled.
  explicit TQVButtonBarOptions(TQVCustomDialog* ADialog);

  QZ_QV_NOTIFY_PROPERTY(TCommonButtons, Buttons, FButtons)
  QZ_QV_NOTIFY_PROPERTY(TColor, Color, FColor)
  QZ_QV_NOTIFY_PROPERTY(bool, Visible, FVisible)
  QZ_QV_NOTIFY_PROPERTY(TCommonButton, Default, FDefault)
  QZ_QV_NOTIFY_PROPERTY(TCommonButton, Cancel, FCancel)
  QZ_QV_PLAIN_PROPERTY(bool, ShowDivider, FShowDivider)
  QZ_QV_PLAIN_PROPERTY(bool, UseDefault, FUseDefault)
  QZ_QV_PLAIN_PROPERTY(bool, UseCancel, FUseCancel)
  // Picks Default and Cancel from the chosen buttons; each stays when none fits.
  void DetermineDefaults();
  void Assign(const ui::Persistent& Source) override;

 private:
  TCommonButtons FButtons{cbOK, cbCancel};
  TColor FColor;
  bool FVisible = true;
  TCommonButton FDefault = cbOK;
  TCommonButton FCancel = cbCancel;
  bool FShowDivider = true;
  bool FUseDefault = true;
  bool FUseCancel = true;
};

class QZ_EXPORT TQVVerification : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVVerification)
  using TQVDialogOwnedPersistent::TQVDialogOwnedPersistent;
  QZ_QV_PLAIN_PROPERTY(bool, InitialState, FInitialState)
  QZ_QV_NOTIFY_PROPERTY(const std::string&, Text, FText)
  QZ_QV_NOTIFY_PROPERTY(bool, Visible, FVisible)
  void Assign(const ui::Persistent& Source) override;

 private:
  bool FInitialState = false;
  std::string FText;
  bool FVisible = false;
};

class QZ_EXPORT TQVHelpLink : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVHelpLink)
  // The font takes name and size from `ADialogFont`, underlined and blue.
  TQVHelpLink(TQVCustomDialog* ADialog, const ui::Font& ADialogFont);

  ui::Font& Font() { return FFont; }
  const ui::Font& Font() const { return FFont; }
  void SetFont(const ui::Font& value);
  QZ_QV_PLAIN_PROPERTY(int, HelpContext, FHelpContext)
  QZ_QV_PLAIN_PROPERTY(ui::HelpType, HelpType, FHelpType)
  QZ_QV_PLAIN_PROPERTY(const std::string&, HelpKeyword, FHelpKeyword)
  QZ_QV_NOTIFY_PROPERTY(const std::string&, Text, FText)
  // From another help link only (other sources are ignored).
  void Assign(const ui::Persistent& Source) override;

 private:
  ui::Font FFont;
  int FHelpContext = 0;
  ui::HelpType FHelpType = ui::HelpType::htContext;
  std::string FHelpKeyword;
  std::string FText;
};

class QZ_EXPORT TQVProgress : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVProgress)
  using TQVDialogOwnedPersistent::TQVDialogOwnedPersistent;
  QZ_QV_NOTIFY_PROPERTY(unsigned, Interval, FInterval)
  QZ_QV_NOTIFY_PROPERTY(int, Max, FMax)
  QZ_QV_PLAIN_PROPERTY(int, Min, FMin)
  QZ_QV_NOTIFY_PROPERTY(int, Step, FStep)
  QZ_QV_NOTIFY_PROPERTY(int, Position, FPosition)
  QZ_QV_NOTIFY_PROPERTY(bool, ShowOnTaskBar, FShowOnTaskBar)
  QZ_QV_NOTIFY_PROPERTY(TProgressBarState, State, FState)
  QZ_QV_NOTIFY_PROPERTY(bool, UseNativeProgressBar, FUseNativeProgressBar)
  // Copies all but ShowOnTaskBar and reports one change.
  void Assign(const ui::Persistent& Source) override;

 private:
  unsigned FInterval = 100;
  int FMax = 100;
  int FMin = 0;
  int FStep = 1;
  int FPosition = 0;
  bool FShowOnTaskBar = false;
  TProgressBarState FState = pbstNormal;
  bool FUseNativeProgressBar = true;
};

class QZ_EXPORT TQVBorder : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVBorder)
  using TQVDialogOwnedPersistent::TQVDialogOwnedPersistent;
  QZ_QV_PLAIN_PROPERTY(TColor, Color, FColor)
  QZ_QV_PLAIN_PROPERTY(int, Width, FWidth)
  QZ_QV_PLAIN_PROPERTY(bool, Visible, FVisible)
  void Assign(const ui::Persistent& Source) override;

 private:
  TColor FColor = ui::clGray;
  int FWidth = 1;
  bool FVisible = false;
};

class QZ_EXPORT TQVTimer : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVTimer)
  using TQVDialogOwnedPersistent::TQVDialogOwnedPersistent;
  // Milliseconds between timer events.
  QZ_QV_PLAIN_PROPERTY(unsigned, Interval, FInterval)
  void Assign(const ui::Persistent& Source) override;

 private:
  unsigned FInterval = 1000;
};

class QZ_EXPORT TQVRadioButton : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVRadioButton)
  using TQVDialogOwnedPersistent::TQVDialogOwnedPersistent;
  int Columns() const { return FColumns; }
  // Fewer than one column counts as one: the layout divides by it.
  void SetColumns(int value) { FColumns = value < 1 ? 1 : value; }
  // True puts the radio buttons into a group box with this caption.
  QZ_QV_PLAIN_PROPERTY(bool, ShowBorder, FShowBorder)
  QZ_QV_PLAIN_PROPERTY(const std::string&, Caption, FCaption)
  // From the same class only (other sources are ignored).
  void Assign(const ui::Persistent& Source) override;

 private:
  int FColumns = 1;
  bool FShowBorder = false;
  std::string FCaption;
};

class QZ_EXPORT TQVSheetOptions : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVSheetOptions)
  using TQVDialogOwnedPersistent::TQVDialogOwnedPersistent;
  QZ_QV_NOTIFY_PROPERTY(TQVSheetLocation, Location, FLocation)
  // Slide time in milliseconds.
  QZ_QV_NOTIFY_PROPERTY(unsigned, Interval, FInterval)
  void Assign(const ui::Persistent& Source) override;

 private:
  TQVSheetLocation FLocation = slActiveForm;
  unsigned FInterval = 500;
};

class QZ_EXPORT TQVButtonOptions : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVButtonOptions)
  explicit TQVButtonOptions(TQVCustomDialog* ADialog);
  ~TQVButtonOptions() override;
  TQVCommandLinkColors& CommandLinkColors() { return *FCommandLinkColors; }
  void SetCommandLinkColors(const TQVCommandLinkColors& value);
  void Assign(const ui::Persistent& Source) override;

 private:
  std::unique_ptr<TQVCommandLinkColors> FCommandLinkColors;
};

// The window position for dpDesigned.
class QZ_EXPORT TQVLocation : public ui::Persistent {
  QZ_UI_CLASS(TQVLocation)
  TQVLocation() = default;
  QZ_QV_PLAIN_PROPERTY(int, Left, FLeft)
  QZ_QV_PLAIN_PROPERTY(int, Top, FTop)
  // From the same class only (other sources are ignored).
  void Assign(const ui::Persistent& Source) override;

 private:
  int FLeft = -1;
  int FTop = -1;
};

}  // namespace qz
