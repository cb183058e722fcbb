// Making the task dialog's child controls for its current options, in the order the window
// needs them; each is made once and kept until the controls are rebuilt or the window goes.
#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "dialogs/QVButton.h"
#include "dialogs/QVDialog.h"
#include "dialogs/QVLabel.h"
#include "dialogs/QVRichEdit.h"
#include "dialogs/internal/common_button_widths.h"
#include "dialogs/internal/common_buttons.h"
#include "dialogs/internal/created_controls.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/os_version.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/standard_controls.h"

namespace qz {
namespace {

using dialogs_internal::NewControl;

// The 52 letters whose extent gives the average character size.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Buttons use at least this font size (points) from OS version 6 on.
constexpr int kMinimumButtonFontSize = 9;

// The version half of the condition is settled at compile time, so the result rests on the style
// services alone.
bool StylesEnabled() {
  static_assert(ui::OsVersion::Major() >= 6);
  return VclStyleServices().Enabled();
}

// A caption label on the window, without owner (the window frees it), whose click reports
// `hit_test` to the dialog.
TQVCaptionControl* NewLabel(TQVCustomDialog& dialog, ui::WinControl& window, const char* name,
                            const ui::Font& font, TColor color, TQVDialogHitTest hit_test) {
  auto* label = NewControl<TQVCaptionControl>(nullptr, window);
  label->SetName(name);
  label->SetFont(font);
  label->LinkFont().SetSize(font.Size());
  label->SetColor(color);
  // The handler holds a reference to the dialog, so the label must not report clicks once the
  // dialog is gone.
  label->OnClick = [&dialog, hit_test](ui::Object*) { dialog.DoDialogClick(&dialog, hit_test); };
  return label;
}

}  // namespace

// Repeated calls make no duplicates: the steps look at their reference or list first. The help
// link, the expander and the check box are also refreshed from the current options on such a call,
// so it serves to update them as well.
void TQVCustomDialog::CreateControls() {
  if (!FForm) return;
  CreateInstruction();
  CreateContent();
  CreateHeader();
  CreateProgressBar();
  CreateHelpLinkLabel();
  CreateRadioButtons();
  if (ShowCommandLinks()) {
    CreateCustomButtons();
    CreateEditControls();
  } else {
    CreateEditControls();
    CreateCustomButtons();
  }
  CreateButtonBarButtons();
  CreateExpandoButton();
  CreateVerificationCheckBox();
  CreateFooter();
  CreateMoreLines();
  CreateMoreInFooter();
  // Has to come last: it looks at the expander and the check box made above and moves the bar's
  // buttons behind them.
  PutButtonBarAfterItsLeftSide();
}

// Made in the documented order, the bar's buttons came before the expander and the check box that
// stand at the bar's left: Tab goes along the bar as its controls stand.
void TQVCustomDialog::PutButtonBarAfterItsLeftSide() {
  if (!FShowMoreButton && !FVerificationCheckBox) return;
  for (const auto& ref : FCreatedButtonBarButtons) {
    ui::Control* button = ref.get();
    ui::WinControl* parent = button != nullptr ? button->Parent() : nullptr;
    if (parent == nullptr) continue;
    // Leaving the parent and joining it again puts the button at the end of the parent's children.
    // Taken in list order, the buttons keep their own sequence: OK, Cancel, expander becomes
    // expander, OK, Cancel.
    button->SetParent(nullptr);
    button->SetParent(parent);
  }
}

// Tells whether the expanded text opens above the button bar. The Create methods then anchor what
// lies below that text to the window's bottom edge, so that it moves down with the edge as the
// window grows.
bool TQVCustomDialog::ExpandoBelowContent() const {
  return FExpando->Visible() && !FExpando->ShowInFooter();
}

TPoint TQVCustomDialog::AverageCharSize() {
  ui::Font font;
  font.Assign(FFont);
  if (font.Size() < kMinimumButtonFontSize) font.SetSize(kMinimumButtonFontSize);
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(font);
  const ui::Size extent = canvas.TextExtent(kAlphabet);
  // The width is the whole alphabet's divided by 52 and cut to an integer, the height that of the
  // line: an extent of 370 by 15 gives {7, 15}.
  return {extent.cx / static_cast<int>(kAlphabet.size()), extent.cy};
}

// NOTE: 50/4 of the average width has no rounding of its own (87.5 for 7 pixels); it is taken
// as MulDiv rounds it.
int TQVCustomDialog::ButtonWidth(const std::string& Caption, int Extra, TPoint AverageCharSize) {
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  // The font has to be set again here: AverageCharSize leaves its own in the measuring canvas, and
  // that one is larger when FFont is under 9 points.
  canvas.SetFont(FFont);
  TRect text{0, 0, 0, 0};
  canvas.DrawText(Caption, text,
                  ui::tfCalcRect | ui::tfSingleLine | FForm->DrawTextBiDiModeFlagsReadingOnly());
  const int text_width = text.Width() + 16 + Extra;
  // For an average width of 7 the minimum is 88, or 81 with styles on. A caption 40 wide needs 40
  // + 16 = 56 and gets the minimum; one 90 wide with 20 extra needs 126 and gets that.
  const int minimum = ui::MulDiv(50, AverageCharSize.x, 4) - (StylesEnabled() ? 7 : 0);
  return std::max(minimum, text_width);
}

void TQVCustomDialog::CreateInstruction() {
  if (FInstructionLabel || FInstruction->Text().empty()) return;
  const TColor color = FInstruction->ShowAtTop() && FInstruction->Color() != ui::clNone
                           ? FInstruction->Color()
                           : FColor;
  TQVCaptionControl* label = NewLabel(*this, *FForm.get(), "QVDialogInstructionControl",
                                      FInstruction->Font(), color, htInstruction);
  label->SetText(FInstruction->Text());
  FInstructionLabel = ui::ComponentRef<TQVCaptionControl>(label);
}

// Makes two controls for the same content, a read-only memo with a scroll bar and a label.
// PositionContent shows the label when the text fits its stage and the memo when it is truncated,
// so both must exist before placing.
void TQVCustomDialog::CreateContent() {
  if (FContentMaxLines || FContentLabel) return;
  auto* memo = NewControl<ui::Memo>(nullptr, *FForm.get());
  memo->SetName("QVDialogContentMemoControl");
  memo->SetFont(FFont);
  memo->SetColor(FColor);
  memo->SetLines(FContent.Lines());
  memo->SetReadOnly(true);
  memo->SetScrollBars(ui::ScrollStyle::ssVertical);
  FContentMaxLines = ui::ComponentRef<ui::Memo>(memo);
  TQVCaptionControl* label =
      NewLabel(*this, *FForm.get(), "QVDialogContentControl", FFont, FColor, htContent);
  label->SetText(FContent);
  FContentLabel = ui::ComponentRef<TQVCaptionControl>(label);
}

void TQVCustomDialog::CreateHeader() {}

void TQVCustomDialog::CreateEditControls() {}

void TQVCustomDialog::CreateProgressBar() {
  if (!ShowProgressBar() || FProgressBar) return;
  ui::Control* bar = NewControl(*DoGetControlClass(ctProgressBar), FForm.get(), *FForm.get());
  bar->SetName("QVDialogProgressControl");
  bar->SetLeft(2 * FHorzSpacing);
  // Stored ahead of DoInitControl, so that code run from there already finds the bar.
  FProgressBar = ui::ComponentRef<ui::Control>(bar);
  DoInitControl(ctProgressBar, bar, nullptr);
  bar->SetVisible(ShowProgressBar());
  if (ExpandoBelowContent()) bar->SetAnchors(ui::akLeft | ui::akRight | ui::akBottom);
}

// Follows the option both ways: switched off, it frees a label made earlier; switched on, it makes
// the label if needed and then brings its text, colour, height and help data up to date on every
// call.
void TQVCustomDialog::CreateHelpLinkLabel() {
  if (!FDialogOptions.Contains(doShowHelpLink)) {
    dialogs_internal::FreeControl(FHelpLinkLabel);
    return;
  }
  if (!FHelpLinkLabel) {
    auto* label = NewControl<TQVCaptionControl>(this, *FForm.get());
    label->SetName("QVDialogHelpLinkControl");
    label->SetAutoSize(false);
    if (!IsDesigning()) label->OnClick = [this](ui::Object* sender) { HelpLinkClick(sender); };
    label->SetFont(FHelpLink->Font());
    label->SetLinkFont(FHelpLink->Font());
    label->SetTreatAsLink(true);
    if (ExpandoBelowContent()) label->SetAnchors(ui::akLeft | ui::akRight | ui::akBottom);
    FHelpLinkLabel = ui::ComponentRef<TQVCaptionControl>(label);
  }
  TQVCaptionControl& label = *FHelpLinkLabel.get();
  label.SetHeight(HelpLinkHeight());
  label.SetText(FHelpLink->Text());
  label.SetColor(FColor);
  label.SetHelpContext(FHelpLink->HelpContext());
  label.SetHelpKeyword(FHelpLink->HelpKeyword());
  label.SetHelpType(FHelpLink->HelpType());
}

// With a border the items are the entries of a radio group; the list then holds the group's
// buttons (the group owns them), so the section counts as made.
void TQVCustomDialog::CreateRadioButtons() {
  // FRadioGroup is tested besides the list because a group of a replaced class leaves the list
  // empty; without the test a second call would make another group.
  if (!FDialogOptions.Contains(doRadioButtons) || !FCreatedRadioButtons.empty() || FRadioGroup) {
    return;
  }
  const ui::Anchors anchors = ui::akLeft | ui::akRight | ui::akBottom;
  if (FRadioButton->ShowBorder()) {
    ui::Control* group = NewControl(*DoGetControlClass(ctRadioGroup), FForm.get(), *FForm.get());
    group->SetName("QVDialogRadioGroupControl");
    if (ExpandoBelowContent()) group->SetAnchors(anchors);
    FRadioGroup = ui::ComponentRef<ui::Control>(group);
    auto* radio_group = dynamic_cast<ui::RadioGroup*>(group);
    // A control class put in place of the radio group is left to DoInitControl, and the list of
    // buttons stays empty.
    if (radio_group == nullptr) {
      DoInitControl(ctRadioGroup, group, nullptr);
      return;
    }
    radio_group->SetCaption(FRadioButton->Caption());
    radio_group->SetColumns(FRadioButton->Columns());
    for (int i = 0; i < FRadioButtons->Count(); ++i) {
      const TQVRadioButtonItem& item = FRadioButtons->Items(i);
      radio_group->Items().Add(item.Caption());
      // The group makes its button when the entry is added, so the button can be fetched only
      // after Add. Its tag and name carry the item's value: value 101 gives the name rb101.
      ui::RadioButton* button = radio_group->Buttons(i);
      button->SetTag(item.Value());
      button->SetName("rb" + std::to_string(item.Value()));
      if (item.Checked()) radio_group->SetItemIndex(i);
      FCreatedRadioButtons.emplace_back(button);
    }
    // Attached after the entries are in place, so choosing the initial entry above does not reach
    // RadioButtonClick.
    radio_group->OnClick = [this](ui::Object* sender) { RadioButtonClick(sender); };
    return;
  }
  for (int i = 0; i < FRadioButtons->Count(); ++i) {
    TQVRadioButtonItem& item = FRadioButtons->Items(i);
    ui::Control* radio = NewControl(*DoGetControlClass(ctRadioButton), FForm.get(), *FForm.get());
    radio->SetTag(item.Value());
    DoInitControl(ctRadioButton, radio, &item);
    radio->SetName("rb" + std::to_string(radio->Tag()));
    FCreatedRadioButtons.emplace_back(radio);
    // The same room that PositionRadioButtons gives when nothing scrolls: with margins of 10, an
    // indent of 8 and a client width of 400, that is 372.
    radio->SetWidth(FClientWidth - FLeftMargin - AFFS(8) - FRightMargin);
    if (ExpandoBelowContent()) radio->SetAnchors(anchors);
  }
}

void TQVCustomDialog::CreateCustomButtons() {
  const bool links = ShowCommandLinks();
  // Push buttons stand in the bar and need it visible; command links stand in the window itself
  // and are made without it.
  if ((!FButtonBar->Visible() && !links) || !FCreatedCustomButtons.empty()) return;
  const TPoint average = AverageCharSize();
  for (int i = 0; i < FCustomButtons->Count(); ++i) {
    TQVCustomButtonItem& item = FCustomButtons->Items(i);
    // A hidden item gets no control, so positions in FCreatedCustomButtons and FCustomButtons can
    // differ; the tag set below ties a control to its item's value.
    if (!item.Visible()) continue;
    ui::Control* control =
        NewControl(*DoGetControlClass(links ? ctCommandLink : ctButton), FForm.get(), *FForm.get());
    control->SetHint(item.Hint());
    control->SetTag(item.Value());
    if (ExpandoBelowContent()) {
      control->SetAnchors(links ? ui::akLeft | ui::akRight | ui::akBottom
                                : ui::akRight | ui::akBottom);
    }
    FCreatedCustomButtons.emplace_back(control);
    if (links) {
      DoInitControl(ctCommandLink, control, &item);
      if (auto* link = dynamic_cast<TQVCustomCommandLinkButton*>(control)) {
        link->SetInfo(item.Info());
        link->SetShowIcon(!FDialogOptions.Contains(doCommandLinksNoIcon));
        link->SetElevationRequired(item.ElevationRequired());
        link->SetPicture(item.Picture());
        link->SetHint(item.Hint());
        link->SetCommandLinkColors(FButton->CommandLinkColors());
        if (VclStyleServices().Enabled()) {
          link->CommandLinkColors().SetColor(VclStyleServices().GetSystemColor(FColor));
        }
        if (item.PictureIndex() >= 0 && FCustomButtons->PictureImages() != nullptr) {
          link->SetPictureIndex(item.PictureIndex());
          link->SetPictureImages(FCustomButtons->PictureImages());
        }
      }
      // Links end here: the default mark, the click handler and the size below are for push
      // buttons, and PositionCommandLinks gives links their width.
      continue;
    }
    DoInitControl(ctButton, control, &item);
    control->OnClick = [this](ui::Object* sender) { DoButtonClick(sender); };
    if (item.Default()) MakeDefaultControl(control);
    const int extra = item.ElevationRequired() ? 20 : 0;
    const int width =
        FitPushButton(*control, item.Caption(), ButtonWidth(item.Caption(), extra, average), extra);
    // With a line height of 15 this is 15 * 14 / 8 = 26.25, rounded to 26, or 23 with styles on.
    const int height = ui::MulDiv(average.y, 14, 8) - (StylesEnabled() ? 3 : 0);
    control->SetBounds(control->Left(), control->Top(), width, height);
  }
}

void TQVCustomDialog::CreateButtonBarButtons() {
  if (!FButtonBar->Visible() || !FCreatedButtonBarButtons.empty()) return;
  const TPoint average = AverageCharSize();
  const int button_height = AFFS(11) + average.y - (StylesEnabled() ? 3 : 0);
  // The bar's height follows from its buttons and is kept for the layout. Without scaling, a line
  // height of 15 gives buttons of 26 and a bar of 44, or 23 and 41 with styles on.
  FButtonBarHeight = button_height + AFFS(18);
  const TCommonButtons buttons = FButtonBar->Buttons();
  // Close comes before Help; they are made in the order they stand, which Tab follows.
  std::vector<TCommonButton> order;
  for (int b = cbYes; b <= cbClose; ++b) {
    if (buttons.Contains(static_cast<TCommonButton>(b)))
      order.push_back(static_cast<TCommonButton>(b));
  }
  if (order.size() > 1 && buttons.Contains(cbHelp) && buttons.Contains(cbClose)) {
    // cbHelp and cbClose end the range, so when both are chosen they are the last two entries: OK,
    // Help, Close becomes OK, Close, Help.
    std::iter_swap(order.end() - 1, order.end() - 2);
  }
  for (const TCommonButton button : order) CreateCommonButton(button, average, button_height);
}

void TQVCustomDialog::CreateCommonButton(TCommonButton Button, TPoint AverageCharSize,
                                         int ButtonHeight) {
  const dialogs_internal::CommonButtonInfo& info = dialogs_internal::CommonButton(Button);
  ui::Control* control = NewControl(*DoGetControlClass(ctButton), nullptr, *FForm.get());
  control->SetName(info.name);
  control->SetFont(FFont);
  // The button's settings travel as a custom button item, as for the custom buttons.
  TQVCustomButtonItem item(FCustomButtons.get());
  const std::string caption = dialogs_internal::CommonButtonCaption(Button);
  item.SetCaption(caption);
  item.SetModalResult(info.modal_result);
  item.SetDefault(FButtonBar->UseDefault() && Button == FButtonBar->Default());
  // The one button of a dialog also takes Escape, as it takes Enter.
  const bool only_button =
      std::has_single_bit(FButtonBar->Buttons().Bits()) && FCustomButtons->Count() == 0;
  // With OK alone and no custom buttons, Escape works on OK even if Cancel names another button.
  // UseCancel turned off overrules both cases.
  item.SetCancel(FButtonBar->UseCancel() && (Button == FButtonBar->Cancel() || only_button));
  // `item` lives only until this method returns, so whatever is needed from it must be taken
  // during this call.
  DoInitControl(ctButton, control, &item);
  if (Button == cbHelp) {
    control->OnClick = [this](ui::Object* sender) { DoHelpButtonClick(sender); };
  } else {
    control->OnClick = [this](ui::Object* sender) { DoButtonClick(sender); };
  }
  if (item.Default()) MakeDefaultControl(control);
  control->SetTag(info.modal_result);
  int width = ButtonWidth(caption, 0, AverageCharSize);
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(FFont);
  const TCommonButtons buttons = FButtonBar->Buttons();
  // Brings the button up to at least the widest chosen caption plus 8, scaled, so that short and
  // long captions look even in a row: with text widths 20 and 90, a button that needs 81 gets 98.
  for (int b = cbYes; b <= cbClose; ++b) {
    const auto other = static_cast<TCommonButton>(b);
    if (!buttons.Contains(other)) continue;
    int& widest = dialogs_internal::CommonButtonWidth(other);
    // Zero stands for not yet measured. A nonzero entry is reused as it is, so a change of font or
    // caption text counts only after the entry is back at 0.
    if (widest == 0) {
      widest = canvas.TextWidth(dialogs_internal::CommonButtonCaption(other)) + AFFS(8);
    }
    width = std::max(width, widest);
  }
  width = FitPushButton(*control, caption, width, 0);
  control->SetBounds(control->Left(), control->Top(), width, ButtonHeight);
  if (ExpandoBelowContent()) control->SetAnchors(ui::akRight | ui::akBottom);
  FCreatedButtonBarButtons.emplace_back(control);
}

// The expander's state is set with its events silent: making the controls expands nothing.
void TQVCustomDialog::CreateExpandoButton() {
  // A hidden expander is not made, but one made earlier stays and is just hidden by the last line.
  if (FExpando->Visible()) {
    if (!FShowMoreButton) {
      auto* expander = NewControl<TQVMoreLabel>(this, *FForm.get());
      expander->SetName("QVDialogExpandoControl");
      expander->SetFont(FFont);
      if (!FExpando->ShowInFooter()) expander->SetAnchors(ui::akLeft | ui::akBottom);
      expander->OnExpanded = [this](ui::Object*) { ExpandDialog(true); };
      expander->OnCollapsed = [this](ui::Object*) { ExpandDialog(false); };
      FShowMoreButton = ui::ComponentRef<ui::Control>(expander);
    }
    if (auto* expander = dynamic_cast<TQVCustomMoreLabel*>(FShowMoreButton.get())) {
      expander->SetColor(FButtonBar->Color());
      const bool showing = FExpando->Showing();
      expander->SetCaption(showing ? FExpando->HideText() : FExpando->ShowText());
      // A moved-from handler may still hold its target, so both events are also cleared before
      // SetExpanded runs; otherwise ExpandDialog could be called while the controls are being
      // made.
      ui::NotifyEvent expanded = std::move(expander->OnExpanded);
      ui::NotifyEvent collapsed = std::move(expander->OnCollapsed);
      expander->OnExpanded = nullptr;
      expander->OnCollapsed = nullptr;
      expander->SetExpanded(showing);
      expander->OnExpanded = std::move(expanded);
      expander->OnCollapsed = std::move(collapsed);
    }
  }
  if (FShowMoreButton) FShowMoreButton->SetVisible(FExpando->Visible() && FButtonBar->Visible());
}

void TQVCustomDialog::CreateVerificationCheckBox() {
  if (FVerification->Visible()) {
    if (!FVerificationCheckBox) {
      ui::Control* box = NewControl(*DoGetControlClass(ctCheckBox), FForm.get(), *FForm.get());
      box->SetName("QVDialogVerificationControl");
      if (ExpandoBelowContent()) box->SetAnchors(ui::akLeft | ui::akBottom);
      FVerificationCheckBox = ui::ComponentRef<ui::Control>(box);
    }
    DoInitControl(ctCheckBox, FVerificationCheckBox.get(), nullptr);
  }
  if (FVerificationCheckBox) {
    FVerificationCheckBox->SetVisible(FVerification->Visible() && FButtonBar->Visible());
  }
}

void TQVCustomDialog::CreateFooter() {
  if (FFooterLabel || FFooter->Text().empty()) return;
  TQVCaptionControl* label = NewLabel(*this, *FForm.get(), "QVDialogFooterControl", FFooter->Font(),
                                      FFooter->Color(), htFooter);
  label->SetText(FFooter->Text());
  FFooterLabel = ui::ComponentRef<TQVCaptionControl>(label);
}

void TQVCustomDialog::CreateMoreLines() {
  // Made even when no expander is shown; the label stays hidden until PositionMoreLines finds the
  // dialog expanded.
  if (FMoreLinesLabel) return;
  const bool plain_in_footer = FExpando->ShowInFooter() && FExpando->MoreFormat() == mfText;
  TQVCaptionControl* label =
      NewLabel(*this, *FForm.get(), "QVDialogMoreLinesControl", FFont,
               plain_in_footer ? FButtonBar->Color() : FColor, htExpandedSection);
  label->SetVisible(false);
  FMoreLinesLabel = ui::ComponentRef<TQVCaptionControl>(label);
}

void TQVCustomDialog::CreateMoreInFooter() {
  if (!FExpando->Visible() || !FExpando->ShowInFooter() || FExpando->MoreFormat() != mfRTF ||
      FMoreRichEdit) {
    return;
  }
  auto* area = NewControl<TQVRichEdit>(this, *FForm.get());
  area->SetName("QVDialogMoreRichEdit");
  area->SetHeight(FExpando->MoreHeight());
  // This value lasts: PositionMoreRichEdit sets the other three bounds and keeps the left one.
  area->SetLeft(FHorzSpacing);
  area->SetReadOnly(true);
  area->SetScrollBars(FExpando->MoreScrollbars());
  area->SetVisible(false);
  FMoreRichEdit = ui::ComponentRef<TQVRichEdit>(area);
  DoInitControl(ctRichEdit, area, nullptr);
}

}  // namespace qz
