// The input dialog's layout: the control's height by edit type, its width by coverage, the
// extra room the dialog needs, and placing the control and its caption above the button bar.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dialogs/QVEditDialog.h"
#include "dialogs/internal/dialog_scaling.h"
#include "platform/ui/browser_control.h"
#include "platform/ui/canvas.h"
#include "platform/ui/month_calendar.h"

namespace qz {

namespace {
// A calendar is never lower than this (96-dpi pixels).
constexpr int kMinimumCalendarHeight = 164;
// The caption is measured as its word-wrapping label draws it: a word too long for the line
// breaks (A long unbreakable prompt was cut at the right edge).
constexpr ui::TextFormat kCaptionWrap = ui::tfCalcRect | ui::tfWordBreak | ui::tfEditControl;

// The width of `text` on one line in `font`.
int SingleLineWidth(ui::Canvas& canvas, const ui::Font& font, const std::string& text) {
  canvas.SetFont(font);
  TRect single{0, 0, 0, 0};
  canvas.DrawText(text, single, ui::tfCalcRect | ui::tfSingleLine);
  return single.Width();
}
}  // namespace

int TQVCustomEditDialog::DefaultControlHeight() {
  if (Form() == nullptr) return AFFS(23);
  ui::Canvas& canvas = LayoutCanvas();
  canvas.SetFont(Font());
  return canvas.TextHeight("Fg") + 8;
}

int TQVCustomEditDialog::GetHeightForEditType() { return DoGetControlHeight(); }

int TQVCustomEditDialog::DoGetControlHeight() {
  int height = 0;
  if (OnGetControlHeight) OnGetControlHeight(this, FEditControl.get(), 0, height);
  if (height > 0) return height;
  switch (FEditProperties->EditType()) {
    case etNone:
    case etEdit:
    case etComboBox:
    case etDate:
    case etTime:
    case etEditComboBox:
      return DefaultControlHeight();
    case etCalendar: {
      const int height = AFFS(std::max(FEditProperties->Height(), kMinimumCalendarHeight));
      // Never lower than its month needs in its font, or the last week is cut.
      const auto* calendar = dynamic_cast<const ui::MonthCalendar*>(FEditControl.get());
      return calendar != nullptr ? std::max(height, calendar->MonthHeight()) : height;
    }
    default:
      return AFFS(FEditProperties->Height());
  }
}

int TQVCustomEditDialog::GetEditControlWidth() {
  const int client = Form() != nullptr ? Form()->ClientWidth() : FClientWidth;
  const int available = client - FLeftMargin - FRightMargin;
  int width = available;
  const int coverage = FEditProperties->Coverage();
  if (FEditProperties->CoverageType() == ctPercent && coverage < 100) {
    width = static_cast<int>(std::lrint(coverage / 100.0 * available));
  } else if (FEditProperties->CoverageType() == ctPixels) {
    width = coverage;
  }
  // NOTE: no wider than a window as wide as its work area leaves it.
  const int most = Form() != nullptr ? MostClientWidth() - FLeftMargin - FRightMargin : width;
  if (IQVEditDialogControl* composite = Composite()) {
    // The composite fits in.
    width = std::max(width, std::min(composite->GetRequiredWidth(), most));
    composite->AdjustControlLayout(width);
  } else if (FEditProperties->EditType() == etCalendar) {
    // Never narrower than its month needs in its font, or the day names are cut short.
    if (const auto* calendar = dynamic_cast<const ui::MonthCalendar*>(FEditControl.get())) {
      width = std::max(width, std::min(calendar->MonthWidth(), most));
    }
  }
  return width;
}

int TQVCustomEditDialog::GetLeftPosition() {
  const int client = Form() != nullptr ? Form()->ClientWidth() : FClientWidth;
  if (FEditProperties->CoverageType() == ctPixels) {
    return client - FRightMargin - FEditProperties->Coverage();
  }
  if (FEditProperties->Coverage() >= 100) return FLeftMargin + 1;
  return client - FRightMargin - GetEditControlWidth();
}

int TQVCustomEditDialog::WidthAdjustment() {
  const int width = GetEditControlWidth() + FLeftMargin + FRightMargin;
  const auto* calendar = FEditProperties->EditType() == etCalendar
                             ? dynamic_cast<const ui::MonthCalendar*>(FEditControl.get())
                             : nullptr;
  const bool caption_left = FEditProperties->CaptionVisible() && FCaptionLabel &&
                            FEditProperties->CaptionPosition() == cpLeft;
  if (calendar == nullptr || !caption_left || Form() == nullptr) return width;
  // NOTE: a caption at the left takes its column from the calendar's row, so the window holds
  // both (the weekend's days were cut off at the right). The column is the caption's line, up to
  // half the row: at most as wide as the calendar and the gap.
  const int month = AFFS(8) + calendar->MonthWidth();
  const int caption = SingleLineWidth(LayoutCanvas(), Font(), FEditProperties->Caption());
  const int row = std::min(caption, month) + month;
  return std::max(width, std::min(FLeftMargin + row + FRightMargin, MostClientWidth()));
}

int TQVCustomEditDialog::HeightAdjustment() {
  int extra = TQVDialog::HeightAdjustment();
  if (Form() != nullptr) {
    const int control_height = GetHeightForEditType();
    extra += control_height + FVertMargin;
    if (FCaptionLabel) {
      const int caption_height = SlotHeight(CaptionHeightAt(CaptionWidth()));
      if (FEditProperties->CaptionPosition() == cpTop) {
        extra += caption_height;
      } else {
        extra += std::max(0, caption_height - control_height);
      }
    }
  }
  const TDialogOptions options = DialogOptions();
  if (options.Contains(doProgressBar) || options.Contains(doProgressBarMarquee) ||
      options.Contains(doRadioButtons)) {
    extra += AFFS(8);
  }
  return extra;
}

std::vector<int> TQVCustomEditDialog::ScrollingSlotHeights() {
  std::vector<int> heights = TQVDialog::ScrollingSlotHeights();
  if (FCaptionLabel && Form() != nullptr) heights.push_back(CaptionHeightAt(CaptionWidth()));
  return heights;
}

int TQVCustomEditDialog::CaptionWidth() {
  const int client = FClientWidth > 0 ? FClientWidth : Form()->ClientWidth();
  const int row = client - FLeftMargin - FRightMargin;
  if (FEditProperties->CaptionPosition() == cpTop) return row;
  // NOTE: a limit of our own; a long caption stood on one line far past the window's edge.
  return std::min(SingleLineWidth(LayoutCanvas(), Font(), FEditProperties->Caption()), row / 2);
}

int TQVCustomEditDialog::CaptionHeightAt(int Width) {
  ui::Canvas& canvas = LayoutCanvas();
  canvas.SetFont(Font());
  TRect rect{0, 0, Width, 0};
  return canvas.DrawText(FEditProperties->Caption(), rect, kCaptionWrap);
}

void TQVCustomEditDialog::CleanUpDialog() {
  TQVDialog::CleanUpDialog();
  if (Form() != nullptr) FCaptionScroller.Release(*Form());
}

void TQVCustomEditDialog::DoAdjustTopValue(int& ATop) {
  if (OnAdjustTopValue) OnAdjustTopValue(this, ATop);
}

void TQVCustomEditDialog::PositionControls() {
  TQVDialog::PositionControls();
  ui::Control* control = FEditControl.get();
  if (control == nullptr || Form() == nullptr) return;
  ui::Form& window = *Form();
  const int bar_top = GetRect(psButtonBar).top;
  int left = GetLeftPosition();
  const int height = DoGetControlHeight();
  int top = bar_top - height - AFFS(8);
  DoAdjustTopValue(top);
  ui::Label* label = FCaptionLabel.get();
  const bool caption = FEditProperties->CaptionVisible() && label != nullptr;
  const bool on_top = FEditProperties->CaptionPosition() == cpTop;
  // The caption's slot: as tall as its text, or as the window leaves it (the text then scrolls).
  int shown = 0;
  if (caption) {
    const int width = on_top ? window.ClientWidth() - left - FRightMargin : CaptionWidth();
    shown = SlotHeight(CaptionHeightAt(width));
    label->SetText(FEditProperties->Caption());
    int label_top;
    if (on_top) {
      top = top - AFFS(3) - shown;
      label_top = top;
    } else {
      top += AFFS(3);
      label_top = shown > height ? bar_top - shown - AFFS(8) : top;
    }
    FCaptionScroller.PlaceOne(
        window, {left, label_top, left + width, label_top + shown}, *label,
        {left, label_top, left + width, label_top}, [&](int w) { return CaptionHeightAt(w); },
        WindowColor());
    if (!on_top) left += AFFS(8) + width;
  }
  if (caption && on_top) {
    top += AFFS(3) + shown;
    left = GetLeftPosition();
  } else {
    top -= AFFS(3);
  }
  // An empty page only before anything was shown: a relayout must not wipe the document.
  if (auto* browser = dynamic_cast<ui::BrowserControl*>(control);
      browser != nullptr && FEditProperties->EditType() == etHTML &&
      browser->ReadyState() == ui::BrowserReadyState::rsUninitialized) {
    browser->Navigate("about:blank");
  }
  if (caption && !on_top) {
    control->SetBounds(left, top, window.ClientWidth() - FRightMargin - left, height);
  } else {
    control->SetBounds(left, top, GetEditControlWidth(), height);
  }
  if (label != nullptr) label->SetFocusControl(PromptTarget());
  if (!FEditInitialised) {
    if (OnInitialiseEdit) OnInitialiseEdit(this, control, 0);
    FEditInitialised = true;
  }
}

}  // namespace qz
