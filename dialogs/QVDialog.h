// The task-dialog component: TQVCustomDialog describes one task dialog (title, header band,
// instruction, content with caption markup, expandable section, radio buttons, custom buttons
// or command links, common buttons, verification check box, help link, progress bar, footer,
// timer, border) through its option objects and collections; TQVDialog publishes it. The option
// classes, collections, default fonts and scaling live in dialogs/internal/, one concept each.
#pragma once

#include <memory>
#include <string>

#include "dialogs/QVDialogs.h"
#include "dialogs/QVGraphics.h"
#include "dialogs/QVTypes.h"
#include "dialogs/internal/control_lookup.h"
#include "dialogs/internal/dialog_collections.h"
#include "dialogs/internal/dialog_control_options.h"
#include "dialogs/internal/dialog_fonts.h"
#include "dialogs/internal/dialog_scaling.h"
#include "dialogs/internal/dialog_text_options.h"
#include "dialogs/internal/dialog_types.h"
#include "dialogs/internal/task_dialog_form.h"
#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/component.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/help.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/strings.h"

namespace qz {

// Raised by the help link when the application has no help file.
class QZ_EXPORT QVNoHelpFileException : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  ~QVNoHelpFileException() override;
};

class QZ_EXPORT EDialogSheet : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  ~EDialogSheet() override;
};

class QZ_EXPORT TQVCustomDialog : public ui::Component {
  QZ_UI_CLASS(TQVCustomDialog)
  explicit TQVCustomDialog(ui::Component* AOwner);
  ~TQVCustomDialog() override;

  // Option objects: setting one assigns into the owned object.
  TQVButtonOptions& Button() { return *FButton; }
  TQVButtonBarOptions& ButtonBar() { return *FButtonBar; }
  TQVBorder& Border() { return *FBorder; }
  TQVExpando& Expando() { return *FExpando; }
  TQVFooter& Footer() { return *FFooter; }
  TQVHeader& Header() { return *FHeader; }
  TQVHelpLink& HelpLink() { return *FHelpLink; }
  TQVInstruction& Instruction() { return *FInstruction; }
  TQVLocation& Location() { return *FLocation; }
  TQVProgress& Progress() { return *FProgress; }
  TQVRadioButton& RadioButton() { return *FRadioButton; }
  TQVSheetOptions& Sheet() { return *FSheet; }
  TQVTimer& Timer() { return *FTimer; }
  TQVVerification& Verification() { return *FVerification; }
  TQVCustomButtons& CustomButtons() { return *FCustomButtons; }
  TQVRadioButtons& RadioButtons() { return *FRadioButtons; }
  ui::Strings& Content() { return FContent; }
  ui::Font& Font() { return FFont; }
  ui::Picture& Glyph() { return FGlyph; }
  ui::Icon& Icon() { return FIcon; }

  QZ_QV_PLAIN_PROPERTY(TControlType, ActiveControlType, FActiveControlType)
  QZ_QV_PLAIN_PROPERTY(bool, AllowCancel, FAllowCancel)
  QZ_QV_PLAIN_PROPERTY(bool, AllowMinimize, FAllowMinimize)
  QZ_QV_PLAIN_PROPERTY(ui::BiDiMode, BiDiMode, FBiDiMode)
  QZ_QV_PLAIN_PROPERTY(ui::FormBorderStyle, BorderStyle, FBorderStyle)
  TColor Color() const { return FColor; }
  // Also colours the background the captions are painted over.
  void SetColor(TColor value);
  QZ_QV_PLAIN_PROPERTY(TDialogOptions, DialogOptions, FDialogOptions)
  QZ_QV_PLAIN_PROPERTY(TQVDialogStyle, DialogStyle, FDialogStyle)
  QZ_QV_PLAIN_PROPERTY(bool, EmulateMessageDlg, FEmulateMessageDlg)
  QZ_QV_PLAIN_PROPERTY(int, HelpContext, FHelpContext)
  QZ_QV_PLAIN_PROPERTY(const std::string&, HelpKeyword, FHelpKeyword)
  QZ_QV_PLAIN_PROPERTY(ui::HelpType, HelpType, FHelpType)
  QZ_QV_PLAIN_PROPERTY(TTaskDialogIcon, MainIcon, FMainIcon)
  QZ_QV_PLAIN_PROPERTY(int, MaxContentHeight, FMaxContentHeight)
  QZ_QV_PLAIN_PROPERTY(int, MaxLines, FMaxLines)
  QZ_QV_PLAIN_PROPERTY(bool, PlaySounds, FPlaySounds)
  QZ_QV_PLAIN_PROPERTY(TDialogPosition, Position, FPosition)
  QZ_QV_PLAIN_PROPERTY(bool, ShowHelpButton, FShowHelpButton)
  QZ_QV_PLAIN_PROPERTY(bool, ShowHint, FShowHint)
  QZ_QV_PLAIN_PROPERTY(const std::string&, Text, FText)
  QZ_QV_PLAIN_PROPERTY(const std::string&, Title, FTitle)
  QZ_QV_PLAIN_PROPERTY(bool, UseDefaultFonts, FUseDefaultFonts)
  QZ_QV_PLAIN_PROPERTY(bool, UseOldStyleSetting, FUseOldStyleSetting)
  QZ_QV_PLAIN_PROPERTY(int, Width, FWidth)
  QZ_QV_PLAIN_PROPERTY(ui::ModalResult, ModalResult, FModalResult)
  QZ_QV_PLAIN_PROPERTY(int, CustomButtonResult, FCustomButtonResult)
  // Writing stores a preset used when radio buttons are created (-1: value 200 is checked).
  QZ_QV_PLAIN_PROPERTY(int, RadioResult, FRadioResult)
  QZ_QV_PLAIN_PROPERTY(bool, VerificationResult, FVerificationResult)
  const TQVDialogResult& DialogResult() const { return FDialogResult; }
  TQVDialogStates DialogState() const { return FDialogState; }

  // Enables or disables the created control of value `AValue`: a common button (its modal
  // result), a custom button or command link (100 and above); nothing without such a control.
  void EnableButton(int AValue, bool AEnabled);
  // A radio item's caption changed: the radio buttons of a running dialog are placed again.
  virtual void RadioCaptionChanged();

  // The window while one exists, else null.
  TQVCustomTaskDialogForm* Form() const { return FForm.get(); }
  // Computes the client size (CW, CH) and returns it; with Resize the window takes it. Without
  // a window only the margins are set and Height and Width are left as they are.
  virtual void CalculateAutoSize(int& Height, int& Width, bool Resize);

  // Places every created control in the stage rectangles, in the order the layout has: the
  // instruction, content, radio buttons, help link, command links, progress bar, common buttons,
  // custom push buttons, expander, check box, expanded text, footer. Nothing without a window.
  virtual void PositionControls();

  // The rectangle of a paint stage, computed from the current state; empty while the client
  // width is 0. Only psContent sets Truncated (the content goes to the scrolling memo).
  // NOTE: psInstruction moves the left margin for every later computation, as the layout
  // always has; ask for it first.
  TRect GetRect(TPaintStage Stage);
  TRect GetRect(TPaintStage Stage, bool& Truncated);

  // The width a content line needs: RequiredWidth plus HorzPadding.
  int ContentLineWidth(const std::string& ALine);
  // The text width of `ALine` in the registered font of `AFontType`, measured on the screen.
  static int RequiredWidth(const std::string& ALine, TQVFontType AFontType);

  // From a TQVDialog (or descendant): the handlers and every property; other sources raise
  // the platform's conversion error.
  void Assign(const ui::Persistent& Source) override;

 protected:
  virtual int AdjustButtonBarHeight();
  virtual void PositionInstruction();
  virtual void PositionContent();
  virtual void PositionRadioButtons();
  virtual void PositionHelpLinkLabel();
  virtual void PositionCommandLinks();
  virtual void PositionProgressBar();
  virtual void PositionFooter();
  // Places the created common buttons in the bar (last to first, from the right edge, or from
  // the left in right-to-left mode; centred in the message-box look).
  virtual void PositionButtonBarButtons();
  // Places the created custom push buttons to the left of the common buttons (without command
  // links).
  virtual void PositionCustomButtons();
  // Hooks for descendants: the minimum height applies, and size adjustments.
  virtual bool CheckMinimumHeight() { return true; }
  virtual int HeightAdjustment() { return 0; }
  virtual int WidthAdjustment() { return 0; }
  // Predicates of the layout.
  bool ShowCommandLinks() const;
  bool ShowProgressBar() const;
  bool ShowRadioButtons() const;
  bool IsExpanded() const;
  // The canvas layout measures on: the window's once it exists, else the screen's.
  ui::Canvas& LayoutCanvas();
  // Height of the extent of "Text height test" in `font`.
  int TextHeight(const ui::Font& font);
  int InstructionHeight(bool WithGlyph);
  int HeaderHeight();
  int FooterHeight();
  int FooterImageWidth() const;
  int HeaderImageWidth() const;
  int MoreFooterHeight();
  // The window's current client height and right edge (the computed ones without a window).
  int WindowClientHeight() const;
  int WindowClientRight() const;

  // The width (unscaled) the dialog asks for by what it shows; at least 360.
  virtual int CalculateWidth();
  // Sets the left and right margins from the icons, texts and reading order (run before every
  // size calculation).
  virtual void InitialiseMargins();
  // Horizontal room around a content line: margins, the icon and the window frame.
  virtual int HorzPadding();

  // Layout distances in pixels, scaled when the dialog is made.
  int FLeftMargin = 0;
  int FRightMargin;
  int FVertMargin;
  int FVertSpacing;
  int FHorzSpacing;
  int FButtonSpacing;
  int FButtonBarHeight;

  // The computed client size and the expand animation's bookkeeping.
  int FClientWidth = 0;
  int FClientHeight = 0;
  bool FExpanding = false;
  bool FCollapsing = false;
  int FExpandedHeight = 0;
  int FExpandedAmount = 0;
  int FExpandedLeftOver = 0;
  bool FCalcAutosizing = false;
  bool FCalcLayout = false;
  int FFirstButtonLeftPos = -1;
  int FWidthOfLastCommonButton = 0;
  // The window's outer size changed in the last size calculation: repaint it all.
  bool FInvalidateOnPosition = false;

  // Created child controls; empty while no window exists. Held by reference: the window owns them.
  dialogs_internal::ControlList FCreatedCustomButtons;
  dialogs_internal::ControlList FCreatedButtonBarButtons;
  dialogs_internal::ControlList FCreatedRadioButtons;
  ui::ComponentRef<TQVCustomTaskDialogForm> FForm;
  ui::ComponentRef<ui::Memo> FContentMaxLines;
  ui::ComponentRef<TQVCaptionControl> FInstructionLabel;
  ui::ComponentRef<TQVCaptionControl> FContentLabel;
  ui::ComponentRef<TQVCaptionControl> FFooterLabel;
  ui::ComponentRef<TQVCaptionControl> FHelpLinkLabel;
  ui::ComponentRef<ui::Control> FRadioGroup;
  ui::ComponentRef<ui::Control> FProgressBar;
  ui::ComponentRef<ui::Control> FShowMoreButton;
  ui::ComponentRef<ui::Control> FVerificationCheckBox;

 private:
  void DialogFontChanged();

  std::unique_ptr<TQVButtonOptions> FButton;
  std::unique_ptr<TQVButtonBarOptions> FButtonBar;
  std::unique_ptr<TQVBorder> FBorder;
  ui::Strings FContent;
  ui::Font FFont;
  std::unique_ptr<TQVExpando> FExpando;
  std::unique_ptr<TQVFooter> FFooter;
  std::unique_ptr<TQVHeader> FHeader;
  std::unique_ptr<TQVHelpLink> FHelpLink;
  std::unique_ptr<TQVInstruction> FInstruction;
  std::unique_ptr<TQVLocation> FLocation;
  std::unique_ptr<TQVProgress> FProgress;
  std::unique_ptr<TQVRadioButton> FRadioButton;
  std::unique_ptr<TQVSheetOptions> FSheet;
  std::unique_ptr<TQVTimer> FTimer;
  std::unique_ptr<TQVVerification> FVerification;
  std::unique_ptr<TQVCustomButtons> FCustomButtons;
  std::unique_ptr<TQVRadioButtons> FRadioButtons;
  std::unique_ptr<TQVBackground> FBackground;
  ui::Picture FGlyph;
  ui::Icon FIcon;

  TControlType FActiveControlType = ctButton;
  bool FAllowCancel = true;
  bool FAllowMinimize = false;
  ui::BiDiMode FBiDiMode = ui::BiDiMode::bdLeftToRight;
  ui::FormBorderStyle FBorderStyle = ui::FormBorderStyle::bsDialog;
  TColor FColor = ui::clWindow;
  TDialogOptions FDialogOptions{doModal};
  TQVDialogStyle FDialogStyle = dsDialog;
  bool FEmulateMessageDlg = false;
  int FHelpContext = 0;
  std::string FHelpKeyword;
  ui::HelpType FHelpType = ui::HelpType::htContext;
  TTaskDialogIcon FMainIcon = tdiNone;
  int FMaxContentHeight = 0;
  int FMaxLines = 0;
  bool FPlaySounds = true;
  TDialogPosition FPosition = dpScreenCenter;
  bool FShowHelpButton = false;
  bool FShowHint = false;
  std::string FText;
  std::string FTitle;
  bool FUseDefaultFonts = true;
  bool FUseOldStyleSetting = true;
  int FWidth = 0;
  ui::ModalResult FModalResult = ui::mrNone;
  int FCustomButtonResult = 0;
  int FRadioResult = 0;
  bool FVerificationResult = false;
  TQVDialogResult FDialogResult;
  TQVDialogStates FDialogState;
  bool FAssigning = false;
};

// Publishes TQVCustomDialog; adds nothing.
class QZ_EXPORT TQVDialog : public TQVCustomDialog {
  QZ_UI_CLASS(TQVDialog)
  explicit TQVDialog(ui::Component* AOwner) : TQVCustomDialog(AOwner) {}
};

// With a dialog's UseOldStyleSetting, switches on EmulateMessageDlg.
QZ_EXPORT extern bool UseOldDialogStyle;
// Makes Execute apply the registered fonts even when UseDefaultFonts is false.
QZ_EXPORT extern bool AlwaysUseDefaultFonts;
// The class the procedural dialog functions create (TQVDialog or a descendant).
QZ_EXPORT extern const ui::ClassInfo* QVDialogClass;

}  // namespace qz
