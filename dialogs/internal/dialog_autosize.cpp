// The task dialog's size calculation: the client width and height that fit what it shows.
#include <algorithm>

#include "dialogs/QVButton.h"
#include "dialogs/QVDialog.h"
#include "dialogs/QVGraphics.h"
#include "dialogs/internal/flag_scope.h"
#include "dialogs/internal/slot_height_limit.h"
#include "platform/rtl/saturated.h"
#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/text.h"

namespace qz {
namespace {

// The window manager may refuse a size; the resize step stops trying after this many rounds.
constexpr int kMaxResizeRounds = 8;
// A designed position farther out than any display is taken at this distance, so that the
// window's rectangle and its moves into a work area stay within the integer range.
constexpr int kFarthestPosition = 1 << 24;

int SumOfWidths(const dialogs_internal::ControlList& controls, int each_extra) {
  int sum = 0;
  for (const auto& ref : controls) {
    if (ui::Control* c = ref.get()) sum += c->Width() + each_extra;
  }
  return sum;
}

bool AnyLive(const dialogs_internal::ControlList& controls) {
  return std::any_of(controls.begin(), controls.end(), [](const auto& ref) { return bool(ref); });
}

}  // namespace

ui::Rect TQVCustomDialog::DesignedBounds(int Width, int Height) const {
  return ui::RectFromBounds(std::clamp(FLocation->Left(), -kFarthestPosition, kFarthestPosition),
                            std::clamp(FLocation->Top(), -kFarthestPosition, kFarthestPosition),
                            Width, Height);
}

ui::Rect TQVCustomDialog::WindowWorkArea() const {
  const ui::Form& form = *FForm.get();
  if (FPosition == dpDesigned) {
    const ui::Rect window = form.FrameRect();
    return ui::Screen::MonitorFromRect(DesignedBounds(window.Width(), window.Height())).work_area;
  }
  return form.PlacementMonitor().work_area;
}

void TQVCustomDialog::CalculateAutoSize(int& Height, int& Width, bool Resize) {
  InitialiseMargins();
  if (!FForm) return;
  dialogs_internal::FlagScope autosizing(FCalcAutosizing);
  TQVCustomTaskDialogForm& form = *FForm.get();
  const int old_width = form.Width(), old_height = form.Height();
  MeasureClientWidth();
  // What does not fit the bar's one row: the check box's caption wraps, the buttons take rows.
  FitVerificationCheckBox();
  MeasureClientHeight();
  // 20. The window takes the size, within a bounded number of rounds; grown, it moves back into
  // its work area.
  if (Resize) TakeClientSize(form);
  Height = FClientHeight;
  Width = FClientWidth;
  FInvalidateOnPosition = form.Width() != old_width || form.Height() != old_height;
}

// 3. The width the texts ask for.
int TQVCustomDialog::TextsWidth() {
  const int HS = FHorzSpacing;
  ui::Canvas& canvas = LayoutCanvas();
  const std::string instruction = FInstruction->Text();
  const std::string content = FContent.Text();
  int b = TQVCaption::MinimumWidth(canvas, instruction, FInstruction->Font(),
                                   ShowCommandLinks() ? CalculateWidth() : 360) +
          AFFS(8);
  if (FInstruction->GlyphAvailable() && !instruction.empty()) b += FInstruction->GlyphWidth();
  if (b < AFFS(16)) {
    int limit;
    if (FEmulateMessageDlg) {
      limit = ui::Screen::Width() / 2 - FLeftMargin;
    } else if (ShowCommandLinks()) {
      limit = CalculateWidth() - FLeftMargin;
    } else if (FLeftMargin < 360) {
      limit = 360 - FLeftMargin;
    } else if (FMainIcon != tdiNone) {
      limit = 360 - AFFS(32) - 3 * HS - FRightMargin;
    } else {
      limit = 360 - HS - FRightMargin;
    }
    b = TQVCaption::MinimumWidth(canvas, content, FFont, limit) + 7;
  }
  return b + 2 * HS;
}

// 4. The icon column.
int TQVCustomDialog::IconColumnWidth() {
  const int HS = FHorzSpacing;
  const bool icon_column =
      FGlyph.HasGraphic() || IsStandardIcon(FMainIcon) ||
      (FInstruction->ShowGlyph() && !FInstruction->ShowAtTop() &&
       (FInstruction->Glyph().HasGraphic() || IsStandardIcon(FInstruction->Icon())));
  if (icon_column) {
    return HS + (FGlyph.HasGraphic()                  ? FGlyph.Width()
                 : FInstruction->Glyph().HasGraphic() ? FInstruction->Glyph().Width()
                                                      : AFFS(32));
  }
  if (FEmulateMessageDlg && FMainIcon != tdiNone && FMainIcon != tdiCustom) {
    return HS + AFFS(32);
  }
  return 0;
}

// 5. The button bar's width.
int TQVCustomDialog::ButtonBarWidth() {
  const int HS = FHorzSpacing;
  if (!FButtonBar->Visible()) return 0;
  int bar = 2 * HS;
  if (!ShowCommandLinks() && AnyLive(FCreatedCustomButtons)) {
    bar += SumOfWidths(FCreatedCustomButtons, HS) + FButtonSpacing;
  }
  bar += SumOfWidths(FCreatedButtonBarButtons, HS);
  const int expander = FExpando->Visible() ? GetShowMoreButtonWidth() : 0;
  const int check =
      FVerification->Visible() && FVerificationCheckBox ? VerificationWidth() + HS : 0;
  bar += std::max(expander, check);
  return bar;
}

// 6-8. The client width.
void TQVCustomDialog::MeasureClientWidth() {
  int b = TextsWidth();
  b += IconColumnWidth();
  const int bar = ButtonBarWidth();
  int candidate;
  if (FEmulateMessageDlg) {
    candidate = b + AFFS(20);
  } else if (FWidth != 0) {
    candidate = FWidth;
  } else {
    candidate = std::max(ShowCommandLinks() ? CalculateWidth() : 360, b);
  }
  if (ShowCommandLinks()) {
    for (const auto& ref : FCreatedCustomButtons) {
      if (auto* link = dynamic_cast<TQVCustomCommandLinkButton*>(ref.get())) {
        candidate = std::max(candidate, link->MinimumWidth() + FLeftMargin + FRightMargin);
      }
    }
  }
  FClientWidth = std::max(bar, candidate);
  if (FContentMaxLines) FClientWidth = rtl::SaturatedAdd(FClientWidth, AFFS(8));
  if (WidthAdjustment() > 0 && WidthAdjustment() > FClientWidth) FClientWidth = WidthAdjustment();
  // The window stays within the work area; the texts wrap (a word too long breaks) in what is
  // left. NOTE: a limit of our own; without it an unbreakable instruction made windows
  // thousands of pixels wide.
  FClientWidth = std::min(FClientWidth, MostClientWidth());
}

void TQVCustomDialog::MeasureClientHeight() {
  // 9-19. The client height. A window taller than its work area has its tallest slots that can
  // scroll give way, down to one common height: what they then do not show scrolls in them, and
  // the rest of the window keeps its height.
  FSlotHeightLimit = 0;
  int height = StagesHeight();
  const int most = MostClientHeight();
  const int over = height + HeightAdjustment() - most;
  if (over > 0) {
    FSlotHeightLimit =
        dialogs_internal::SlotHeightLimit(ScrollingSlotHeights(), over, TextHeight(FFont));
    if (FSlotHeightLimit > 0) height = StagesHeight();
  }
  FClientHeight = std::min(height + HeightAdjustment(), most);
}

void TQVCustomDialog::TakeClientSize(TQVCustomTaskDialogForm& form) {
  for (int round = 0; round < kMaxResizeRounds &&
                      (form.ClientWidth() != FClientWidth || form.ClientHeight() != FClientHeight);
       ++round) {
    form.SetBounds(form.Left(), form.Top(), form.Width() + FClientWidth - form.ClientWidth(),
                   form.Height() + FClientHeight - form.ClientHeight());
  }
  const ui::Rect inside = form.FrameRect().MovedWithin(WindowWorkArea());
  if (inside.left != form.Left() || inside.top != form.Top()) {
    form.SetBounds(inside.left, inside.top, form.Width(), form.Height());
  }
}

int TQVCustomDialog::StagesHeight() {
  const int VS = FVertSpacing, VM = FVertMargin;
  const std::string instruction = FInstruction->Text();
  const std::string content = FContent.Text();
  const TRect content_stage = GetRect(psContent);
  int height = content_stage.bottom;
  if (content_stage.Height() > 0) height += AFFS(9);
  if (ShowProgressBar()) height += GetRect(psProgressBar).Height();
  if (IsExpanded() || FExpanding) {
    if (!FExpando->ShowInFooter()) {
      height += GetRect(psMoreLines).Height() + (content_stage.Height() == 0 ? VM : 0);
    } else if (FExpando->MoreFormat() == mfRTF) {
      height += 2 * VM + FExpando->MoreHeight();
    } else {
      height += GetRect(psMoreFooter).Height();
    }
  }
  if (ShowRadioButtons()) height += GetRect(psRadio).Height();
  if (ShowCommandLinks()) {
    for (const auto& ref : FCreatedCustomButtons) {
      if (ui::Control* link = ref.get()) {
        link->SetWidth(FClientWidth - FLeftMargin - FRightMargin);
        // As after a font change: the link measures its height for the new width.
        if (auto* own = dynamic_cast<TQVCustomCommandLinkButton*>(link)) own->AdjustBounds();
      }
    }
    height += SlotHeight(CommandLinksHeight());
    if (content.empty() && !instruction.empty()) {
      height += VS + AFFS(15);
    } else if (!content.empty()) {
      height += VS + AFFS(6);
    } else {
      height += VS + AFFS(22);
    }
  }
  if (FDialogOptions.Contains(doShowHelpLink) && FHelpLinkLabel) {
    height += HelpLinkHeight() + 2 * VS;
  }
  // NOTE: VS times AFFS(5) is a product, as the layout has always had it.
  if (FMainIcon == tdiCustom && FGlyph.HasGraphic()) {
    height = std::max(height, FGlyph.Height() + VS * AFFS(5));
  }
  // NOTE: the message-box look's expander and check box below the bar are counted (they took
  // their room from what stood above the bar).
  height += BelowButtonBarHeight();
  if (FButtonBar->Visible()) {
    height += ButtonBarHeight();
  } else if (!ShowCommandLinks() && FCustomButtons->Count() > 0) {
    height += FButtonBarHeight - VM;
  } else if (ShowCommandLinks()) {
    height += VM;
  }
  height += FooterHeight();
  if (!FEmulateMessageDlg && CheckMinimumHeight()) height = std::max(height, 93);
  return height;
}

std::vector<int> TQVCustomDialog::ScrollingSlotHeights() {
  std::vector<int> heights;
  // NOTE: the header's band is painted; held lower, it shows as much of its text as it holds.
  if (FHeader->Visible()) heights.push_back(HeaderTextHeight());
  if (!FInstruction->Text().empty()) heights.push_back(InstructionHeight(false));
  if (const int content = GetRect(psContent).Height(); content > 0) heights.push_back(content);
  if (IsExpanded() || FExpanding) {
    if (!FExpando->ShowInFooter()) {
      heights.push_back(GetRect(psMoreLines).Height());
    } else if (FExpando->MoreFormat() == mfText && FExpando->MoreSource() == msDefault) {
      heights.push_back(MoreFooterTextHeight());
    }
  }
  if (ShowRadioButtons()) heights.push_back(RadioSectionHeight());
  if (ShowCommandLinks()) heights.push_back(CommandLinksHeight());
  if (FFooter->Visible()) heights.push_back(FooterTextHeight());
  if (FDialogOptions.Contains(doShowHelpLink) && FHelpLinkLabel) {
    heights.push_back(HelpLinkTextHeight());
  }
  if (FEmulateMessageDlg && FVerification->Visible() && FVerificationCheckBox) {
    heights.push_back(FVerificationCheckBox->Height());
  }
  // The bar gives way above its one row (or its expander over the check box).
  if (FButtonBar->Visible() && NaturalButtonBarHeight() > FButtonBarHeight) {
    heights.push_back(NaturalButtonBarHeight() - FButtonBarHeight);
  }
  return heights;
}

}  // namespace qz
