// Placement of the task dialog's child controls in the stage rectangles.
#include <algorithm>
#include <string>

#include "dialogs/QVDialog.h"
#include "platform/ui/control.h"
#include "platform/ui/text.h"

namespace qz {
namespace {

struct FlagScope {
  bool& flag;
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
};

// The content as plain text for the memo: the bold, italic and underline tags removed.
std::string WithoutMarkup(std::string text) {
  for (const char* tag : {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>"}) {
    const std::string t = tag;
    for (std::size_t at = text.find(t); at != std::string::npos; at = text.find(t, at)) {
      text.erase(at, t.size());
    }
  }
  return text;
}

}  // namespace

void TQVCustomDialog::PositionControls() {
  if (!FForm) return;
  FlagScope layout(FCalcLayout);
  PositionInstruction();
  PositionContent();
  PositionRadioButtons();
  PositionHelpLinkLabel();
  if (ShowCommandLinks()) PositionCommandLinks();
  PositionProgressBar();
  PositionButtonBarButtons();
  PositionCustomButtons();
  // TODO(#25): the expander, the check box, the expanded lines and rich text.
  PositionFooter();
  if (FInvalidateOnPosition) {
    FForm->Invalidate();
    FInvalidateOnPosition = false;
  }
}

void TQVCustomDialog::PositionInstruction() {
  if (!FInstructionLabel) return;
  const TRect stage = GetRect(psInstruction);
  TQVCaptionControl& label = *FInstructionLabel.get();
  if (!FInstruction->ShowAtTop() || FInstruction->GlyphAvailable()) {
    label.SetBounds(FLeftMargin, stage.top, stage.Width(), stage.Height());
  } else {
    label.SetBounds(AFFS(10), stage.top, FForm->ClientWidth() - AFFS(10) - FRightMargin,
                    stage.Height());
  }
  label.SetText(FInstruction->Text());
  label.SetVisible(!FInstruction->Text().empty());
}

void TQVCustomDialog::PositionContent() {
  bool truncated = false;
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
  if (!FDialogOptions.Contains(doRadioButtons) || FCreatedRadioButtons.empty()) return;
  const TRect stage = GetRect(psRadio);
  int y = stage.top + FVertMargin;
  if (FRadioButton->ShowBorder() && FRadioGroup) {
    const int less = GetRect(psContent).Height() > 0 ? FVertMargin : 2 * FVertMargin;
    FRadioGroup->SetBounds(FLeftMargin, y, FClientWidth - FLeftMargin - FRightMargin,
                           stage.Height() - less);
    return;
  }
  for (const auto& ref : FCreatedRadioButtons) {
    ui::Control* radio = ref.get();
    if (radio == nullptr) continue;
    radio->SetBounds(AFFS(8) + FLeftMargin, y,
                     FClientWidth - FLeftMargin - AFFS(8) - FRightMargin,
                     TextHeight(radio->GetFont()));
    y += radio->Height() + 2 * FVertSpacing - AFFS(1);
  }
}

void TQVCustomDialog::PositionHelpLinkLabel() {
  if (!FHelpLinkLabel) return;
  TQVCaptionControl& label = *FHelpLinkLabel.get();
  const int width = FClientWidth - FLeftMargin - FRightMargin;
  const int text_height =
      FClientWidth == 0
          ? AFFS(13)
          : TQVCaption::MinimumHeight(LayoutCanvas(), FHelpLink->Text(), FHelpLink->Font(),
                                      FClientWidth - FHorzSpacing - FLeftMargin);
  label.SetBounds(FLeftMargin, GetRect(psHelpLink).top, width, std::max(text_height, AFFS(13)));
  label.SetText(FHelpLink->Text());
}

void TQVCustomDialog::PositionCommandLinks() {
  int y = GetRect(psCommand).top + 2;
  for (const auto& ref : FCreatedCustomButtons) {
    ui::Control* link = ref.get();
    if (link == nullptr) continue;
    link->SetBounds(FLeftMargin, y, FClientWidth - FLeftMargin - FRightMargin, link->Height());
    y += link->Height();
  }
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
  int left = AFFS(11), width;
  if (FFooter->Icon() != tdiNone) {
    const bool rtl = FBiDiMode == ui::BiDiMode::bdRightToLeft;
    const bool right_image = FFooter->ImageAlignment() == qvImageAlignRight;
    if (!(right_image && !rtl)) left += FooterImageWidth() + FHorzSpacing;
    width = FClientWidth - left - FHorzSpacing;
    if (right_image || rtl) width -= FHorzSpacing + FooterImageWidth();
  } else {
    width = FClientWidth - FHorzSpacing - FRightMargin;
  }
  const int height = FClientWidth == 0 ? AFFS(13)
                                       : TQVCaption::MinimumHeight(LayoutCanvas(), FFooter->Text(),
                                                                   FFooter->Font(), width);
  label.SetBounds(left, top, width, height);
  label.SetText(FFooter->Text());
  label.SetVisible(FFooter->Visible());
  // TODO(#25): anchored to the top while the expanded text shows in the footer.
  label.SetAnchors(ui::akLeft | ui::akBottom);
}

}  // namespace qz
