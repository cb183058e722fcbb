// Placement of the task dialog's child controls in the stage rectangles.
#include <algorithm>
#include <cstdint>
#include <string>

#include "dialogs/QVButton.h"
#include "dialogs/QVCheckBox.h"
#include "dialogs/QVDialog.h"
#include "dialogs/QVLabel.h"
#include "dialogs/internal/flag_scope.h"
#include "platform/ui/control.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/text.h"

namespace qz {
namespace {

// The content as plain text for the memo: the bold, italic and underline tags removed.
std::string WithoutMarkup(std::string text) {
  // After an erase the search goes on from the same position, where the following text has moved
  // up, so equal tags in a row are all found. The match is exact, so tags in capitals stay in the
  // text.
  for (const char* tag : {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>"}) {
    const std::string t = tag;
    for (std::size_t at = text.find(t); at != std::string::npos; at = text.find(t, at)) {
      text.erase(at, t.size());
    }
  }
  return text;
}

}  // namespace

// Needs the window but not every control: a label or box that was never made is passed over.
// FCalcLayout stays set until `layout` goes out of scope, so the placing below runs with it on.
void TQVCustomDialog::PositionControls() {
  if (!FForm) return;
  dialogs_internal::FlagScope layout(FCalcLayout);
  PositionInstruction();
  PositionContent();
  PositionRadioButtons();
  PositionHelpLinkLabel();
  if (ShowCommandLinks()) PositionCommandLinks();
  PositionProgressBar();
  PositionButtonBarButtons();
  PositionCustomButtons();
  PositionExpandoButton();
  PositionVerificationCheckBox();
  PositionMoreLines();
  PositionMoreRichEdit();
  PositionFooter();
  // A request to repaint counts once: the flag is cleared after use.
  if (FInvalidateOnPosition) {
    FForm->Invalidate();
    FInvalidateOnPosition = false;
  }
}

void TQVCustomDialog::PositionInstruction() {
  if (!FInstructionLabel) return;
  const TRect stage = GetRect(psInstruction);
  TQVCaptionControl& label = *FInstructionLabel.get();
  TRect bounds = stage;
  // Only an instruction at the top without a glyph runs across the window, from 10, scaled, to the
  // right margin; otherwise the label keeps the stage's width and starts at the left margin.
  if (!FInstruction->ShowAtTop() || FInstruction->GlyphAvailable()) {
    bounds.left = FLeftMargin;
    bounds.right = FLeftMargin + stage.Width();
  } else {
    bounds.left = AFFS(10);
    bounds.right = FForm->ClientWidth() - FRightMargin;
  }
  // As tall as the stage, or as its text where the text is taller (it then scrolls there).
  FInstructionScroller.PlaceOne(
      *FForm.get(), bounds, label, bounds,
      [&](int width) {
        return std::max(stage.Height(),
                        CaptionHeight(FInstruction->Text(), FInstruction->Font(), width));
      },
      label.GetColor());
  label.SetText(FInstruction->Text());
  label.SetVisible(!FInstruction->Text().empty());
}

void TQVCustomDialog::PositionContent() {
  bool truncated = false;
  // GetRect reports through `truncated` whether the content was cut to less room than it needs;
  // that decides between the two controls, of which one is hidden here on each run.
  const TRect stage = GetRect(psContent, truncated);
  const std::string text = FContent.Text();
  if (FContentLabel) {
    TQVCaptionControl& label = *FContentLabel.get();
    if (truncated) {
      label.SetVisible(false);
    } else {
      label.SetBounds(FLeftMargin, stage.top, stage.Width(), stage.Height());
      label.SetText(FContent);
      label.SetVisible(!text.empty());
    }
  }
  if (FContentMaxLines) {
    ui::Memo& memo = *FContentMaxLines.get();
    if (truncated) {
      memo.SetBounds(FLeftMargin, stage.top, stage.Width(), stage.Height());
      ui::Strings plain;
      plain.SetText(WithoutMarkup(text));
      memo.SetLines(plain.Lines());
      memo.SetVisible(!text.empty());
    } else {
      memo.SetVisible(false);
    }
  }
}

void TQVCustomDialog::PositionRadioButtons() {
  // A group of a replaced class has no buttons of ours in the list but is placed all the same.
  if (!FDialogOptions.Contains(doRadioButtons) || (FCreatedRadioButtons.empty() && !FRadioGroup)) {
    return;
  }
  const TRect stage = GetRect(psRadio);
  // The viewport runs to the window's edge, while the buttons end where Right() says, which leaves
  // room for a scroll bar. The Place calls belong between Begin and End.
  FRadioScroller.Begin(*FForm.get(), {FLeftMargin, stage.top, FClientWidth, stage.bottom},
                       RadioSectionHeight(), WindowColor());
  int y = stage.top + FVertMargin;
  if (FRadioButton->ShowBorder() && FRadioGroup) {
    const int right = FRadioScroller.Right(FClientWidth - FRightMargin);
    FRadioScroller.Place(*FRadioGroup.get(), {FLeftMargin, y, right, y + RadioGroupHeight()});
  } else {
    // The buttons are indented from the side their reading starts at.
    const bool rtl = FBiDiMode == ui::BiDiMode::bdRightToLeft;
    const int left = FLeftMargin + (rtl ? 0 : AFFS(8));
    const int right = FRadioScroller.Right(FClientWidth - FRightMargin - (rtl ? AFFS(8) : 0));
    for (const auto& ref : FCreatedRadioButtons) {
      ui::Control* radio = ref.get();
      if (radio == nullptr) continue;
      const int height = RadioLines(radio, right - left) * TextHeight(radio->GetFont());
      FRadioScroller.Place(*radio, {left, y, right, y + height});
      // With a height of 17, FVertSpacing 5 and no scaling, the next button starts 17 + 10 - 1 =
      // 26 lower. RadioSectionHeight has to allow for the same steps, as it tells Begin the full
      // height.
      y += height + 2 * FVertSpacing - AFFS(1);
    }
  }
  FRadioScroller.End();
}

void TQVCustomDialog::PositionHelpLinkLabel() {
  if (!FHelpLinkLabel) return;
  TQVCaptionControl& label = *FHelpLinkLabel.get();
  const int top = GetRect(psHelpLink).top;
  const TRect bounds{FLeftMargin, top, FClientWidth - FRightMargin, top + HelpLinkHeight()};
  FHelpLinkScroller.PlaceOne(
      *FForm.get(), bounds, label, bounds,
      [&](int width) {
        // A client width of 0 gives no width to measure against, so the least height, 13 scaled,
        // is used; otherwise a text that needs more gets what CaptionHeight finds.
        return FClientWidth == 0
                   ? AFFS(13)
                   : std::max(AFFS(13), CaptionHeight(FHelpLink->Text(), FHelpLink->Font(), width));
      },
      label.GetColor());
  label.SetText(FHelpLink->Text());
  // While the link scrolls, its box is the Tab stop, and Enter or Space there opens the link.
  ui::ScrollBox* box = FHelpLinkScroller.Box();
  label.SetTabStop(box == nullptr);
  if (box != nullptr) {
    box->OnKeyDown = [this](ui::Object*, std::uint16_t& key, ui::ShiftState shift) {
      if (shift != 0 || (key != ui::vkReturn && key != ui::vkSpace)) return;
      // Setting the key to 0 marks it as handled, so Enter does not go on to the default button.
      // With Shift, Ctrl or Alt held the key is left alone.
      key = 0;
      HelpLinkClick(nullptr);
    };
  }
}

void TQVCustomDialog::PositionCommandLinks() {
  int y = GetRect(psCommand).top + 2;
  const int needed = CommandLinksHeight();
  FCommandLinkScroller.Begin(*FForm.get(), {FLeftMargin, y, FClientWidth, y + SlotHeight(needed)},
                             needed, WindowColor());
  const int right = FCommandLinkScroller.Right(FClientWidth - FRightMargin);
  for (const auto& ref : FCreatedCustomButtons) {
    ui::Control* link = ref.get();
    if (link == nullptr) continue;
    if (FCommandLinkScroller.Scrolls()) {
      // Beside the scroll bar a link may take another line.
      link->SetWidth(right - FLeftMargin);
      // Must run before Place and the step below, which both read the link's new height.
      if (auto* own = dynamic_cast<TQVCustomCommandLinkButton*>(link)) own->AdjustBounds();
    }
    FCommandLinkScroller.Place(*link, {FLeftMargin, y, right, y + link->Height()});
    y += link->Height();
  }
  FCommandLinkScroller.End();
}

void TQVCustomDialog::PositionProgressBar() {
  if (!FProgressBar) return;
  FProgressBar->SetBounds(FLeftMargin, GetRect(psProgressBar).top,
                          FClientWidth - FLeftMargin - FRightMargin, FProgressBar->Height());
}

void TQVCustomDialog::PositionFooter() {
  if (!FFooterLabel) return;
  TQVCaptionControl& label = *FFooterLabel.get();
  const TRect stage = GetRect(psFooter);
  // The OS reports version 10: the footer text sits 3 lower than on version 5.
  const int top = stage.top + FVertMargin + 3;
  // Laid out left to right, then mirrored right to left (as the footer's image is).
  const bool rtl = FBiDiMode == ui::BiDiMode::bdRightToLeft;
  // With client width 400, spacing 10, image 16 and no scaling, a left image gives left = 11 + 16
  // + 10 = 37 and width = 400 - 37 - 10 = 353. A right image gives left 11 and again 353, since
  // the image and its gap come off the width.
  int left = AFFS(11), width;
  if (FFooter->Icon() != tdiNone) {
    const bool right_image = FFooter->ImageAlignment() == qvImageAlignRight;
    if (!right_image) left += FooterImageWidth() + FHorzSpacing;
    width = FClientWidth - left - FHorzSpacing;
    if (right_image) width -= FHorzSpacing + FooterImageWidth();
  } else {
    width = FClientWidth - FHorzSpacing - (rtl ? FLeftMargin : FRightMargin);
  }
  // Mirrored, the layout with left 37 and width 353 starts at 400 - 37 - 353 = 10. The width must
  // be final before this.
  if (rtl) left = FClientWidth - left - width;
  auto height_at = [&](int w) {
    return FClientWidth == 0 ? AFFS(13) : CaptionHeight(FFooter->Text(), FFooter->Font(), w);
  };
  // Given without a height: PlaceOne finds it through height_at for the width that is left.
  const TRect bounds{left, top, left + width, top};
  FFooterScroller.PlaceOne(*FForm.get(),
                           {left, top, FClientWidth, top + SlotHeight(height_at(width))}, label,
                           bounds, height_at, FFooter->Color());
  label.SetText(FFooter->Text());
  label.SetVisible(FFooter->Visible());
  const bool more_in_footer = FExpando->Visible() && FExpando->ShowInFooter();
  // When the expanded text opens in the footer, the window grows below this label, so it holds to
  // the top; otherwise it moves with the bottom edge.
  label.SetAnchors(ui::akLeft | (more_in_footer ? ui::akTop : ui::akBottom));
}

void TQVCustomDialog::PositionExpandoButton() {
  ui::Control* expander = FShowMoreButton.get();
  if (expander == nullptr || FAssigning) return;
  // A caption wider than its room is cut: the bar's column beside the buttons, or the window's
  // width below the bar in the message-box look.
  if (auto* own = dynamic_cast<TQVCustomMoreLabel*>(expander)) {
    const int room = FEmulateMessageDlg ? FClientWidth - 2 * AFFS(10) : ArrangeButtonBar().column;
    // The glyph and its gap share the room with the caption: of 120, a glyph of 16 with spacing 4
    // leaves 100 for the text.
    const int glyph = own->Glyph().HasGraphic() ? own->Glyph().Width() + own->Spacing() : 0;
    FExpanderCaption.Fit(*own, room - glyph);
  }
  const TRect bar = GetRect(psButtonBar);
  int top = bar.top + AFFS(10);
  // Worked out after Fit, because fitting the caption can change the width that the right-to-left
  // position depends on.
  const int left = FBiDiMode == ui::BiDiMode::bdRightToLeft
                       ? FClientWidth - expander->Width() - AFFS(10)
                       : bar.left + AFFS(10);
  // In the message-box look the expander stands at the bar's lower edge, 16, scaled, higher when a
  // check box has to fit below it.
  if (FEmulateMessageDlg) top = FVerification->Visible() ? bar.bottom - AFFS(16) : bar.bottom;
  expander->SetBounds(left, top, expander->Width(), expander->Height());
  expander->SetAnchors(ui::akLeft | (FExpando->ShowInFooter() ? ui::akTop : ui::akBottom));
}

void TQVCustomDialog::PositionVerificationCheckBox() {
  ui::Control* box = FVerificationCheckBox.get();
  if (box == nullptr || FAssigning) return;
  const TRect bar = GetRect(psButtonBar);
  const int left = FBiDiMode == ui::BiDiMode::bdRightToLeft ? FClientWidth - box->Width() - AFFS(12)
                                                            : bar.left + AFFS(12);
  // A caption taller than what the window leaves it scrolls there: in the check box's column of
  // the bar, or below the bar in the message-box look.
  auto* own = dynamic_cast<TQVCustomCheckBox*>(box);
  // Kept from before placing: at its present width the box has its present height, and
  // HeightForWidth is asked only for another width, such as beside a scroll bar.
  const int width = box->Width(), height = box->Height();
  TRect viewport, bounds;
  if (FEmulateMessageDlg) {
    const int top = FExpando->Visible() ? bar.bottom + FVertSpacing : bar.bottom;
    viewport = {left, top, left + width, top + SlotHeight(height)};
    bounds = {left, top, left + width, top};
  } else {
    const int top = bar.top + VerificationOffset();
    // Below the expander, when there is one: a box from the bar's top covered it.
    viewport = {left, FExpando->Visible() ? top : bar.top + 1, left + width,
                bar.bottom - FVertMargin};
    bounds = {left, top, left + width, top};
  }
  FVerificationScroller.PlaceOne(
      *FForm.get(), viewport, *box, bounds,
      [&](int w) { return own != nullptr && w != width ? own->HeightForWidth(w) : height; },
      FButtonBar->Color());
  box->SetAnchors(ui::akLeft | (FExpando->ShowInFooter() ? ui::akTop : ui::akBottom));
}

void TQVCustomDialog::PositionMoreLines() {
  TQVCaptionControl* label = FMoreLinesLabel.get();
  if (label == nullptr) return;
  if (!IsExpanded()) {
    FMoreLinesScroller.Release(*FForm.get());
    return;
  }
  // The label's bounds as the stages give them; its height at the width it then has.
  TRect bounds;
  std::string text = FExpando->Lines().Text();
  if (!FExpando->ShowInFooter()) {
    const TRect stage = GetRect(psMoreLines);
    bounds = {FLeftMargin, stage.top, FForm->ClientWidth() - FRightMargin, stage.bottom};
  } else if (FExpando->MoreFormat() == mfText) {
    const TRect stage = GetRect(psMoreFooter);
    bounds = {stage.left + FHorzSpacing, stage.top + FVertMargin, stage.right - FHorzSpacing,
              stage.bottom};
    // Blank space at the ends would add to the measured height of the footer text.
    text = ui::Trim(text);
  } else {
    // Rich text in the footer is shown by PositionMoreRichEdit instead.
    return;
  }
  auto height_at = [&](int width) {
    return CaptionHeight(text, FExpando->Font(), width) +
           (FExpando->ShowInFooter() ? FVertMargin : 0);
  };
  FMoreLinesScroller.PlaceOne(*FForm.get(), {bounds.left, bounds.top, FClientWidth, bounds.bottom},
                              *label, bounds, height_at, label->GetColor());
  label->SetVisible(true);
  ui::Strings lines;
  // Loaded lines take precedence; the lines set in the options serve when LoadLinesW returns
  // false.
  if (LoadLinesW(lines)) {
    label->SetText(lines);
  } else {
    label->SetText(FExpando->Lines());
  }
}

void TQVCustomDialog::PositionMoreRichEdit() {
  TQVRichEdit* rich = FMoreRichEdit.get();
  if (rich == nullptr) return;
  const bool expanded = IsExpanded();
  if (expanded) {
    const int more = FExpando->MoreHeight();
    // Stands at the window's bottom: with client height 500, margin 10 and MoreHeight 150 its top
    // is 340. The width leaves FHorzSpacing on both sides, as CreateMoreInFooter set the left edge
    // to it.
    rich->SetBounds(rich->Left(), FClientHeight - FVertMargin - more,
                    FClientWidth - 2 * FHorzSpacing, more);
    ui::Strings lines;
    if (LoadLines(lines)) {
      LoadStringIntoRichEdit(lines.Text());
    } else {
      LoadStringIntoRichEdit(FExpando->Lines().Text());
    }
  }
  // Stays hidden while the window is still growing or shrinking, so placing has to run again once
  // both flags are off.
  rich->SetVisible(expanded && FExpando->ShowInFooter() && !FExpanding && !FCollapsing);
}

}  // namespace qz
