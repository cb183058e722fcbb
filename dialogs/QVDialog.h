// The task-dialog component: TQVCustomDialog describes one task dialog (title, header band,
// instruction, content with caption markup, expandable section, radio buttons, custom buttons
// or command links, common buttons, verification check box, help link, progress bar, footer,
// timer, border) through its option objects and collections; TQVDialog publishes it. The option
// classes, collections, default fonts and scaling live in dialogs/internal/, one concept each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/QVDialogs.h"
#include "dialogs/QVGraphics.h"
#include "dialogs/QVProgressBar.h"
#include "dialogs/QVRichEdit.h"
#include "dialogs/QVTypes.h"
#include "dialogs/internal/button_bar_rows.h"
#include "dialogs/internal/control_lookup.h"
#include "dialogs/internal/dialog_collections.h"
#include "dialogs/internal/dialog_control_options.h"
#include "dialogs/internal/dialog_events.h"
#include "dialogs/internal/dialog_fonts.h"
#include "dialogs/internal/dialog_scaling.h"
#include "dialogs/internal/dialog_text_options.h"
#include "dialogs/internal/dialog_types.h"
#include "dialogs/internal/fitted_caption.h"
#include "dialogs/internal/slot_scroller.h"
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
  const ui::Strings& Content() const { return FContent; }
  // Setting an option object assigns into the owned one; these lay out a running dialog again.
  void SetContent(const ui::Strings& value);
  void SetFooter(const TQVFooter& value);
  void SetHeader(const TQVHeader& value);
  void SetHelpLink(const TQVHelpLink& value);
  void SetVerification(const TQVVerification& value);
  // Lays out and repaints a running dialog.
  void SetGlyph(const ui::Picture& value);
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
  TDialogOptions DialogOptions() const { return FDialogOptions; }
  // A new set rebuilds the controls (and lays out a running dialog), unless designing.
  void SetDialogOptions(TDialogOptions value);
  QZ_QV_PLAIN_PROPERTY(TQVDialogStyle, DialogStyle, FDialogStyle)
  QZ_QV_PLAIN_PROPERTY(bool, EmulateMessageDlg, FEmulateMessageDlg)
  QZ_QV_PLAIN_PROPERTY(int, HelpContext, FHelpContext)
  QZ_QV_PLAIN_PROPERTY(const std::string&, HelpKeyword, FHelpKeyword)
  QZ_QV_PLAIN_PROPERTY(ui::HelpType, HelpType, FHelpType)
  TTaskDialogIcon MainIcon() const { return FMainIcon; }
  // With a window the icon is loaded into Glyph at once; tdiNone clears Glyph.
  void SetMainIcon(TTaskDialogIcon value);
  QZ_QV_PLAIN_PROPERTY(int, MaxContentHeight, FMaxContentHeight)
  QZ_QV_PLAIN_PROPERTY(int, MaxLines, FMaxLines)
  QZ_QV_PLAIN_PROPERTY(bool, PlaySounds, FPlaySounds)
  QZ_QV_PLAIN_PROPERTY(TDialogPosition, Position, FPosition)
  // The display the window goes to (a centred window's, within whose work area it stays).
  QZ_QV_PLAIN_PROPERTY(ui::DefaultMonitor, DefaultMonitor, FDefaultMonitor)
  QZ_QV_PLAIN_PROPERTY(bool, ShowHelpButton, FShowHelpButton)
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  QZ_QV_PLAIN_PROPERTY(const std::string&, Text, FText)
  const std::string& Title() const { return FTitle; }
  // Also the caption of a running dialog's window.
  void SetTitle(const std::string& value);
  QZ_QV_PLAIN_PROPERTY(bool, UseDefaultFonts, FUseDefaultFonts)
  QZ_QV_PLAIN_PROPERTY(bool, UseOldStyleSetting, FUseOldStyleSetting)
  int Width() const { return FWidth; }
  // A new width sizes and lays out a running dialog again.
  void SetWidth(int value);
  QZ_QV_PLAIN_PROPERTY(ui::ModalResult, ModalResult, FModalResult)
  QZ_QV_PLAIN_PROPERTY(int, CustomButtonResult, FCustomButtonResult)
  // The value of the checked radio button (-1 in a group without selection); without radio
  // controls the last run's. Writing stores a preset used when radio buttons are created (-1:
  // value 200 is checked).
  int RadioResult();
  void SetRadioResult(int value) { FRadioResult = value; }
  // The state of the verification check box; without one the last run's.
  bool VerificationResult() { return DoGetVerificationResult(); }
  void SetVerificationResult(bool value) { FVerificationResult = value; }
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

  // Runs the dialog with an owner chosen for it: the dialog's owner, else the visible active
  // form, else the visible main form, else the application's root owner.
  int Execute();
  // Runs the dialog: a modal run returns its modal result, a modeless one -1 at once (also when
  // its window is already showing: the window comes to the front). Throws EDialogSheet for a
  // modeless sheet of a class that is no sheet, and, before anything is made, rtl::Exception
  // "Dialogs belong to the main thread: Execute was called from another thread" on any thread
  // but the one that made the application object (see QVDialogs.h).
  virtual int Execute(ui::Component* aOwner);
  // Runs the dialog modally for a designer's preview; DialogOptions, Position and AllowCancel
  // are restored afterwards, also when an exception passes.
  int ExecutePreview();
  // Ends the dialog with a result; -1 without a window. A modeless window is released after the
  // current event has been handled. Throws rtl::Exception "Dialogs belong to the main thread:
  // Close was called from another thread" there, as UpdateProgress does (naming itself).
  virtual int Close(int AModalResult);
  // Shows a modeless dialog's window again.
  void Show();
  // Repaints the progress bar and the window now.
  void Update();

  // Advances the progress control by its own step, or sets it to aPosition + aStep; at the
  // maximum the dialog closes with 0. Returns Progress.Position (0 without a window).
  int UpdateProgress();
  int UpdateProgress(int aPosition);
  int UpdateProgress(int aPosition, int aStep);
  void SetProgressState(TProgressBarState aState);

  // The radio button with that value is checked (False without window, or inside a group).
  bool IsChecked(int aValue);
  // Set Checked of the radio items (not of created controls).
  void SetChecked(int aValue, bool aChecked);
  // -1 clears every item; another value clears the item that carries it.
  void SetUnchecked(int aValue);
  // Checks item aIndex and unchecks the others; nothing outside 0..Count-1.
  void DefaultRadioButton(int aIndex);
  // 200 and above: the created radio button of that value; below: the first whose Tag is it.
  void EnableRadioButton(int aValue, bool aEnabled);

  // The created control of a kind; for command links and radio buttons the one of that value
  // (looked up by its Tag, so invisible items do not shift it). Null when there is none.
  ui::Control* GetControl(TControlType AControlType, int AValue);
  // Clicks the custom button or command link of that value, when it exists.
  void PerformAction(int aValue);
  // Gives the custom button or command link of that value a new caption, hint and (for a link)
  // info lines, then sizes the window again.
  void UpdateCustomButtonDetails(int aValue, const std::string& aCaption, const std::string& aHint,
                                 const ui::Strings* aInfo);

  // The window's painting: the backgrounds, bands, separators and icons (the child controls
  // paint themselves). Nothing without a window or while a layout runs.
  virtual void Paint();

  // Events; Sender is the dialog unless said otherwise.
  ui::NotifyEvent OnCreated;            // the window object exists, before it is set up
  ui::NotifyEvent OnDestroyed;          // the window was destroyed, after the clean-up
  ui::NotifyEvent OnDialogConstructed;  // Sender is the window: built, before it shows
  ui::NotifyEvent OnDialogShow;
  TDialogCloseEvent OnDialogClose;  // the result is fixed
  ui::NotifyEvent OnCleanUpDialog;  // before the created controls are freed
  TDialogClickEvent OnDialogClick;
  TControlClickEvent OnControlClick;
  TGetControlClassEvent OnGetControlClass;
  TInitControlEvent OnInitControl;
  TGetMoreFileNameEvent OnGetMoreFileName;
  TGetMoreStreamEvent OnGetMoreStream;
  ui::NotifyEvent OnDialogExpand;
  ui::NotifyEvent OnDialogCollapse;
  TGetCustomSoundEvent OnGetCustomSound;
  TGetVerificationResult OnGetVerificationResult;
  TGetRadioButtonChecked OnGetRadioButtonChecked;
  THelpButtonClickEvent OnHelpButtonClick;  // Sender is the Help button
  THelpLinkClickEvent OnHelpLinkClick;      // Sender is the help-link label
  TProgressEvent OnProgress;
  TUpdateProgressBarEvent OnUpdateProgressBar;
  TUpdateProgressBarStateEvent OnUpdateProgressBarState;
  TTimerEvent OnTimer;
  TKeyEvent OnKeyPress;  // a key was released in the window
  TVerificationClickEvent OnVerificationClick;

  // Handlers the created controls are wired to (Sender is the control).
  virtual void DoButtonClick(ui::Object* Sender);
  virtual void DoHelpButtonClick(ui::Object* Sender);
  void RadioButtonClick(ui::Object* Sender);
  void VerificationClick(ui::Object* Sender);
  void HelpLinkClick(ui::Object* Sender);
  // The expander opened or closed: animates the window to its new height and lays it out.
  virtual void ExpandDialog(bool Expand);
  // The hit test of a point in the window's client area.
  TQVDialogHitTest GetHitTest(const TPoint& Point);
  virtual void DoDialogClick(ui::Object* Sender, TQVDialogHitTest HitTest);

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
  // The bar's push buttons in the order they stand: the custom buttons (without command links),
  // then the common buttons.
  std::vector<ui::Control*> BarPushButtons() const;
  // How the push buttons and the column of the expander and check box share the client width,
  // and the buttons' rows: one while they fit, as the bar has them. The rows leave `reserved`
  // (a scroll bar's width) of the buttons' room free.
  dialogs_internal::BarLayout ArrangeButtonBar(int reserved = 0);
  // The bar's height `Height`, or more where button rows beyond the first or a verification check
  // box of more lines than the bar holds need it.
  int GrownButtonBarHeight(int Height);
  // The height the bar takes in the window: what its rows and check box need (from the bar of
  // one row, or of the expander over the check box), its growth held to FSlotHeightLimit; what it
  // then does not show scrolls in it.
  int NaturalButtonBarHeight();
  int ButtonBarHeight();
  // The check box's top below the bar's, outside the message-box look.
  int VerificationOffset() const;
  // In the message-box look the expander and the check box stand below the bar's buttons: the
  // height they take there, the check box's held to FSlotHeightLimit (0 in the other look).
  int BelowButtonBarHeight();
  // Places every push button when they take more than one row; false while one row holds them.
  bool PlaceButtonRows();
  // Gives the verification check box the column's width and the height its caption then needs.
  void FitVerificationCheckBox();
  // The verification check box's width for its whole caption on one line.
  int VerificationWidth() const;
  // A push button wider than the widest window's bar holds is narrowed to that: its caption is
  // cut with an ellipsis and the whole caption becomes its hint. Returns the width to give it.
  int FitPushButton(ui::Control& Button, const std::string& Caption, int Width, int Extra);
  // The client size of a window as large as its work area allows.
  int MostClientWidth() const;
  int MostClientHeight() const;
  // Running the dialog (the window's events come here).
  virtual void DoControlClick(ui::Object* Sender, TControlType ControlType, int Value,
                              bool& Handled);
  virtual void DoDialogCloseQuery(ui::Object* Sender, bool& CanClose);
  virtual void DoGetCustomSound(std::string& Sound, unsigned& Flags, bool& Handled);
  virtual void DoKeyPressHandler(std::uint16_t& Key, ui::ShiftState Shift);
  virtual bool DoGetVerificationResult();
  virtual void DoGetMoreFileName(std::string& FileName);
  virtual void DoGetMoreStream(std::unique_ptr<rtl::MemoryStream>& Stream);
  virtual void DoHelpLinkClick();
  virtual ui::WinControl* GetActiveControl();
  virtual void DoExpand();
  virtual void DoCollapse();
  virtual void DoUpdateProgressBarState(TProgressBarState State);
  virtual void DoUpdateProgressBar(int Position, bool& CloseDialog);
  virtual void DoProgress(int Position);
  virtual void DoDialogClose(ui::Object* Sender);
  virtual void UpdateDialogResult();
  virtual void DoCleanUpDialog();
  virtual void DoTimerEvent(unsigned TimeSince);
  virtual void DoCreated();
  virtual void DoDestroyed();
  virtual void DoDialogConstructed();
  virtual bool DoGetRadioButtonChecked(ui::Control* Control);
  virtual void ResetProgressBar();
  virtual void DoVerificationClick(bool Checked);
  virtual bool PlaySystemSounds() { return FPlaySounds; }
  virtual void GetSystemSound(TTaskDialogIcon Icon, unsigned& Flags, std::string& Sound);
  virtual void DoDialogShow();
  virtual int DoShowDialogModal();
  virtual void DoShowDialogNonModal();
  // The window's events, wired by Execute.
  void WindowShow(ui::Object* Sender);
  void WindowClose(ui::Object* Sender, ui::CloseAction& Action);
  void WindowKeyUp(ui::Object* Sender, std::uint16_t& Key, ui::ShiftState Shift);
  void WindowClientClick(ui::Object* Sender, const TPoint& APt);
  // The window is being destroyed (from its own destructor): clean-up, then OnDestroyed.
  void WindowDestroying(TQVCustomTaskDialogForm& Window);
  // Loads the main icon into Glyph.
  void SetTaskIcon();

  // Sheets: where the window goes, and the height of a form's caption bar.
  virtual void CalculateSheetPosition();
  virtual int AdjustSheetTopPosition(int Top) { return Top; }
  // Puts the window below the caption of `AForm`, centred across it (nothing without a window).
  void PlaceSheetOn(ui::Form& AForm);
  int GetCaptionHeight(ui::Form* AForm);

  // The expanded text: from the file or stream the events name (true), or nothing to load
  // (false: the caller uses Expando.Lines).
  bool LoadLines(ui::Strings& Strings);
  bool LoadLinesW(ui::Strings& Strings) { return LoadLines(Strings); }
  void LoadStringIntoRichEdit(const std::string& Text);
  std::string RetrievePlainTextFromRichEdit();
  // The expander's width (cached until the expando changes).
  int GetShowMoreButtonWidth();

  // Building and freeing the child controls. CreateControls makes, in this order, what the
  // options ask for and is missing: instruction, content, header, progress bar, help link, radio
  // buttons, custom buttons and edit controls (the custom buttons first with command links),
  // common buttons, expander, check box, footer, expanded lines and the rich-text area.
  virtual void CreateControls();
  // The font changed: the check box, the expander and the rich-text area are made again.
  virtual void RecreateControls();
  // The options changed: frees the radio, custom and common buttons, the expander, the check box
  // (its state becomes Verification.InitialState) and the progress bar.
  virtual void ReinitialiseControls();
  // Frees every created control (the window is going).
  virtual void CleanUpDialog();
  // The class of a kind of control: InitialiseControlClass's, unless OnGetControlClass names
  // another control class.
  virtual TControlClass DoGetControlClass(TControlType ControlType);
  virtual void InitialiseControlClass(TControlType ControlType, TControlClass& ControlClass);
  // OnInitControl may configure the control itself (Handled); else InitialiseControl does, by
  // the control's class. Item is the custom button or radio item, or null.
  virtual void DoInitControl(TControlType ControlType, ui::Control* Control, ui::Persistent* Item);
  virtual void InitialiseControl(TControlType ControlType, ui::Control* Control,
                                 ui::Persistent* Item);
  virtual void CreateInstruction();
  virtual void CreateContent();
  virtual void CreateHeader();
  virtual void CreateProgressBar();
  virtual void CreateHelpLinkLabel();
  virtual void CreateRadioButtons();
  virtual void CreateCustomButtons();
  virtual void CreateEditControls();
  virtual void CreateButtonBarButtons();
  virtual void CreateCommonButton(TCommonButton Button, TPoint AverageCharSize, int ButtonHeight);
  virtual void CreateExpandoButton();
  virtual void CreateVerificationCheckBox();
  virtual void CreateFooter();
  virtual void CreateMoreLines();
  virtual void CreateMoreInFooter();
  bool ShowProgressBarOnTaskBar() const;

  // Painting into the window's buffer, stage by stage (Paint's order).
  void PaintBuffer(ui::Canvas& Canvas);
  virtual void PaintMainInstruction(ui::Canvas& Canvas, const TRect& Rect);
  virtual void PaintMoreLines(ui::Canvas& Canvas, const TRect& Rect);
  virtual void PaintGlyph(ui::Canvas& Canvas, const TRect& Rect);
  virtual void PaintHeader(ui::Canvas& Canvas, const TRect& Rect);
  virtual void PaintMoreFooter(ui::Canvas& Canvas, const TRect& Rect);
  virtual void PaintButtonBar(ui::Canvas& Canvas, const TRect& Rect);
  virtual void PaintFooter(ui::Canvas& Canvas);
  virtual void PaintFooterSeparator(ui::Canvas& Canvas, const TRect& Rect);
  // The system icon of `Icon` at the size of `IconSize`; null for tdiNone and tdiCustom.
  virtual std::unique_ptr<ui::Graphic> CreateGraphic(TTaskDialogIcon Icon, TQVIconSize IconSize);

  virtual void PositionExpandoButton();
  virtual void PositionVerificationCheckBox();
  virtual void PositionMoreLines();
  virtual void PositionMoreRichEdit();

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
  // The height a caption takes wrapped to `Width` in the dialog's reading order, as its caption
  // controls paint it.
  int CaptionHeight(const std::string& Text, const ui::Font& Font, int Width);
  // Height of the bordered radio group: what the layer's group needs for the items in `Font`.
  int RadioGroupHeight() const;
  // The lines a radio button's caption takes at `Width`, by default the width the radio section
  // gives it.
  int RadioLines(const ui::Control* Radio, int Width = -1) const;
  // The work area the window stays within: that of the display a designed window is placed on,
  // else of the display the window goes to.
  ui::Rect WindowWorkArea() const;
  // Where a designed window of that size lies (a Location past any display is taken nearer).
  ui::Rect DesignedBounds(int Width, int Height) const;
  int InstructionHeight(bool WithGlyph);
  int HeaderHeight();
  // The height the header's text takes beside its image.
  int HeaderTextHeight();
  // The header's image (0 x 0 for none), and whether it stands on the right of the band.
  void HeaderImageSize(int& Width, int& Height) const;
  bool HeaderImageOnRight() const;
  // Where the header's text is drawn in its band `Rect`: the part of the band its caption paints
  // and the text's offset in it. Its lines are measured and drawn for what lies between them.
  TRect HeaderTextBand(const TRect& Rect, TPoint& Offset) const;
  int FooterHeight();
  int FooterImageWidth() const;
  int HeaderImageWidth() const;
  int MoreFooterHeight();
  // The colour of the window's own area: clBtnFace in the message-box look, else Color.
  TColor WindowColor() const;
  // The height of a slot that can scroll held to FSlotHeightLimit.
  int SlotHeight(int Height) const;
  // The heights the slots that can scroll take without a limit, of those the window shows (a
  // descendant adds its own).
  virtual std::vector<int> ScrollingSlotHeights();
  // Steps 9 to 18 of the size calculation: the client height the stages take.
  int StagesHeight();
  // The heights of the texts that scroll in their slot: the expanded text in the footer, the
  // footer's text; the radio section's and the command links' heights.
  int MoreFooterTextHeight();
  int FooterTextHeight();
  int RadioSectionHeight();
  int CommandLinksHeight() const;
  // The help link's height: its text wrapped to the label's width, AFFS(13) at least (and while
  // the width is not known); the second held to FSlotHeightLimit.
  int HelpLinkTextHeight();
  int HelpLinkHeight();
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
  // The most a slot that can scroll (the content, the expanded text, the radio buttons, the
  // command links, the footer's text) takes while the window is as tall as its work area; 0 for
  // no such limit.
  int FSlotHeightLimit = 0;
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
  ui::ComponentRef<TQVCaptionControl> FMoreLinesLabel;
  ui::ComponentRef<TQVRichEdit> FMoreRichEdit;
  // The slots whose controls scroll while they need more height than the window leaves them.
  dialogs_internal::SlotScroller FInstructionScroller{dialogs_internal::SlotScroller::Keys::kBox};
  dialogs_internal::SlotScroller FMoreLinesScroller{dialogs_internal::SlotScroller::Keys::kBox};
  dialogs_internal::SlotScroller FFooterScroller{dialogs_internal::SlotScroller::Keys::kBox};
  dialogs_internal::SlotScroller FHelpLinkScroller{dialogs_internal::SlotScroller::Keys::kBox};
  dialogs_internal::SlotScroller FVerificationScroller{dialogs_internal::SlotScroller::Keys::kBox};
  dialogs_internal::SlotScroller FRadioScroller{dialogs_internal::SlotScroller::Keys::kControls};
  dialogs_internal::SlotScroller FCommandLinkScroller{
      dialogs_internal::SlotScroller::Keys::kControls};
  dialogs_internal::SlotScroller FButtonBarScroller{
      dialogs_internal::SlotScroller::Keys::kControls};
  std::unique_ptr<TQVTaskBarProgressImpl> FTaskBarProgressImpl;
  // The default button, and the control that takes the focus when the window shows.
  ui::ComponentRef<ui::Control> FDefaultButton;
  ui::ComponentRef<ui::WinControl> FFocusedControl;
  // The owner window's keyboard-cue state (bit 2: accelerators hidden).
  unsigned FAcceleratorState = 0;

  // Running state.
  bool FButtonClicked = false;  // a button or Close ended the dialog
  bool FIgnoreSnapTo = false;   // no cursor snap to the default button
  bool FResetMaxLines = false;
  bool FInitialisingFonts = false;
  // The window is closing: an expand animation under way stops.
  bool FClosing = false;
  // The window's release came while the expand animation ran; it follows when the animation ends.
  bool FReleaseDeferred = false;
  int FPreviousProgressPosition = 0;
  int FShowMoreButtonWidth = -1;
  // The expander's caption, cut where the bar leaves it less room than it takes.
  dialogs_internal::FittedCaption FExpanderCaption;

 private:
  void DialogFontChanged();
  // Making the controls: the expander sits below the content (not in the footer); the default
  // button becomes the focused and the default control; the size of a button's caption.
  bool ExpandoBelowContent() const;
  void MakeDefaultControl(ui::Control* Control);
  TPoint AverageCharSize();
  int ButtonWidth(const std::string& Caption, int Extra, TPoint AverageCharSize);
  // Puts the bar's buttons after the expander and the check box in Tab order.
  void PutButtonBarAfterItsLeftSide();
  // The option objects report their changes here; a running dialog follows them.
  void WireChangeHandlers();
  bool CanFollowChanges() const;
  void Relayout();
  void ContentChanged();
  void FooterOrHeaderChanged();
  void ExpandoChanged();
  void InstructionChanged();
  void VerificationChanged();
  void ProgressChanged();
  // At the maximum (CloseDialog) the dialog closes with 0, else OnProgress hears the position;
  // returns Progress.Position.
  int FinishProgress(bool CloseDialog);
  void TimerChanged();
  // One run of the expand animation; false when the dialog was freed meanwhile.
  bool AnimateExpansion(bool Expand);
  // The steps of CalculateAutoSize. Measuring: the width the texts ask for (3), what the icon
  // column adds (4), the button bar's width (5), the client width from those (6-8) and the
  // client height (9-19). Placing: the window takes the client size and stays in its work area.
  int TextsWidth();
  int IconColumnWidth();
  int ButtonBarWidth();
  void MeasureClientWidth();
  void MeasureClientHeight();
  void TakeClientSize(TQVCustomTaskDialogForm& form);
  // The steps of Execute once the run has begun (`self` tells whether the dialog is still
  // alive): the window made, its events and frame, the controls made and sized, the window's
  // colours and designed place, its border icons; then the modal run, or the modeless show.
  int RunWindow(ui::Component* aOwner, const ui::ComponentRef<ui::Component>& self);
  void ApplyCustomStyleColours();
  void WireWindowEvents(TQVTaskDialogForm& window);
  // The border icons the window starts from.
  ui::BorderIcons SetUpWindowFrame(TQVTaskDialogForm& window, ui::Component* aOwner);
  void MakeAndSizeControls(TQVTaskDialogForm& window);
  void ColourAndPlaceWindow(TQVTaskDialogForm& window);
  void ApplyBorderIcons(TQVTaskDialogForm& window, ui::BorderIcons icons);
  int RunModal(const ui::ComponentRef<ui::Component>& self);
  // GetRect of each paint stage (only the content's is ever truncated), which GetRect picks
  // from a table.
  TRect GlyphRect(bool& Truncated);
  TRect InstructionRect(bool& Truncated);
  TRect ContentRect(bool& Truncated);
  TRect MoreLinesRect(bool& Truncated);
  TRect RadioRect(bool& Truncated);
  TRect CommandRect(bool& Truncated);
  TRect HeaderRect(bool& Truncated);
  TRect FooterRect(bool& Truncated);
  TRect MoreFooterRect(bool& Truncated);
  TRect ButtonBarRect(bool& Truncated);
  TRect HelpLinkRect(bool& Truncated);
  TRect ProgressBarRect(bool& Truncated);
  TRect InstructBoundsRect(bool& Truncated);
  // Where the radio section or the command links begin without a progress bar: below the
  // expanded text while it shows below the content, else below the content.
  int BelowContentOrMoreLines();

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
  ui::DefaultMonitor FDefaultMonitor = ui::DefaultMonitor::dmActiveForm;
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
  friend class TQVTaskDialogForm;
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
// A class reference of TQVDialog or a descendant.
using TQVDialogClass = const ui::ClassInfo*;
// The class the procedural dialog functions create (TQVDialog or a descendant).
QZ_EXPORT extern TQVDialogClass QVDialogClass;

}  // namespace qz
