// The task dialog's margins and widths: the part of the layout that needs no window.
#include <algorithm>
#include <utility>

#include "dialogs/QVDialog.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/text.h"

namespace qz {
namespace {

bool IsBlank(const std::string& text) { return ui::Trim(text).empty(); }

}  // namespace

int TQVCustomDialog::CalculateWidth() {
  int a = 0;
  if (FExpando->Visible()) {
    a = 406 + (FVerification->Visible() ? 14 : 0) + (FFooter->Visible() ? 27 : 0);
  } else if (FVerification->Visible()) {
    a = 388 + (FFooter->Visible() ? 27 : 0);
  } else if (FFooter->Visible()) {
    a = 415;
  }
  if (!FInstruction->Text().empty()) a += 23;
  if (!FContent.Text().empty()) a += 12;
  return std::max(360, a);
}

// NOTE: the icon column's HS and glyph widths are scaled again by the final AFFS, as the
// layout has always done (a warning icon gives 52 at 96 pixels per inch and 84 at 144).
// Right to left the margins are those of left to right, mirrored (the icon column stands on the
// right); the icon's wider right margin of the original layout made them unequal by 40 pixels.
void TQVCustomDialog::InitialiseMargins() {
  const bool main_icon_column = !FInstruction->HasCustomGlyph() && !FInstruction->ShowAtTop() &&
                                (FGlyph.HasGraphic() || IsStandardIcon(FMainIcon));
  int lm;
  if (main_icon_column) {
    if (IsStandardIcon(FMainIcon)) {
      lm = FHorzSpacing + 43;
    } else {
      lm = FGlyph.Width() + FHorzSpacing + 11;
    }
  } else if (FInstruction->HasCustomGlyph()) {
    lm = FInstruction->GlyphWidth() + FHorzSpacing + 11;
  } else if ((!IsStandardIcon(FInstruction->Icon()) && !IsStandardIcon(FMainIcon)) ||
             FInstruction->ShowAtTop()) {
    lm = 11;
  } else {
    lm = FHorzSpacing + 43;
  }
  if (FEmulateMessageDlg) {
    lm += 4;
  } else if (FMainIcon != tdiNone || !IsBlank(FContent.Text()) ||
             !IsBlank(FInstruction->Text())) {
    lm += 1;
  } else {
    lm = 10;
  }
  FLeftMargin = AFFS(lm);
  FRightMargin = AFFS(10);
  if (FBiDiMode == ui::BiDiMode::bdRightToLeft) std::swap(FLeftMargin, FRightMargin);
}

int TQVCustomDialog::HorzPadding() {
  int padding = 2 * AFFS(10);
  if (FGlyph.HasGraphic()) {
    padding += FGlyph.Width() + FHorzSpacing;
  } else if (FMainIcon != tdiNone && FMainIcon != tdiCustom) {
    padding += FIcon.Width();
  }
  return padding + 2 * (ui::SystemMetrics::FrameWidth() + ui::SystemMetrics::DialogFrameHeight() +
                        ui::SystemMetrics::BorderWidth());
}

int TQVCustomDialog::RequiredWidth(const std::string& ALine, TQVFontType AFontType) {
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(GetRegisteredFont(AFontType));
  return canvas.TextWidth(ALine);
}

int TQVCustomDialog::ContentLineWidth(const std::string& ALine) {
  return RequiredWidth(ALine, ftContent) + HorzPadding();
}

}  // namespace qz
