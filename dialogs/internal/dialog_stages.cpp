// The task dialog's stage rectangles: where each painted part and control area lies, computed
// from the options, the computed client size and the measured texts.
#include <algorithm>
#include <iterator>

#include "dialogs/QVDialog.h"
#include "dialogs/QVGraphics.h"
#include "dialogs/internal/radio_layout.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/os_version.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/text.h"

namespace qz {
namespace {

// A control that has not been created counts as 0 high, so sums over optional controls need no
// test of their own.
template <class T>
int HeightOf(const ui::ComponentRef<T>& control) {
  return control ? control->Height() : 0;
}

// The expanded text in the footer keeps the height it was given (rich text, or read from a
// stream or a file) rather than the height its lines take.
bool MoreHasFixedHeight(const TQVExpando& expando) {
  return expando.MoreFormat() == mfRTF || expando.MoreSource() != msDefault;
}

}  // namespace

bool TQVCustomDialog::ShowCommandLinks() const {
  return FDialogOptions.Contains(doCommandLinks) || FDialogOptions.Contains(doCommandLinksNoIcon);
}

bool TQVCustomDialog::ShowProgressBar() const {
  return FDialogOptions.Contains(doProgressBar) || FDialogOptions.Contains(doProgressBarMarquee);
}

// The option alone is not enough: with no buttons in the list the section takes no room, and
// CommandRect starts below the progress bar or the content.
bool TQVCustomDialog::ShowRadioButtons() const {
  return FDialogOptions.Contains(doRadioButtons) && FRadioButtons->Count() > 0;
}

// The window's canvas exists only while it paints (Qt paints in paint events only); the
// screen's measuring canvas measures the same, with or without a window.
ui::Canvas& TQVCustomDialog::LayoutCanvas() { return ui::Screen::MeasureCanvas(); }

// Before the form exists the computed height stands in for the real one. The two can also differ
// while the dialog expands or collapses, which is why the rectangles below choose between them.
int TQVCustomDialog::WindowClientHeight() const {
  return FForm ? FForm->ClientHeight() : FClientHeight;
}

int TQVCustomDialog::WindowClientRight() const {
  return FForm ? FForm->ClientRect().right : FClientWidth;
}

// Both controls are created on demand because their real heights are needed; if either is still
// missing, for instance without a form, the result is 0. With heights 25 and 17, spacing 8 and
// margin 10 it is 25 + 17 + 8 + 20 + 1 = 71.
int TQVCustomDialog::AdjustButtonBarHeight() {
  if (FForm) {
    if (!FShowMoreButton) CreateExpandoButton();
    if (!FVerificationCheckBox) CreateVerificationCheckBox();
  }
  if (!FShowMoreButton || !FVerificationCheckBox) return 0;
  return HeightOf(FShowMoreButton) + HeightOf(FVerificationCheckBox) + FVertSpacing +
         2 * FVertMargin + 1;
}

int TQVCustomDialog::TextHeight(const ui::Font& font) {
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(font);
  return canvas.TextHeight("Text height test");
}

int TQVCustomDialog::CaptionHeight(const std::string& Text, const ui::Font& Font, int Width) {
  return TQVCaption::MinimumHeight(LayoutCanvas(), Text, Font, Width, FBiDiMode);
}

// A negative Width stands for the room a radio button has in the dialog: the client width less
// both margins and AFFS(8). A control that is not a radio button, or a null one, counts as one
// line.
int TQVCustomDialog::RadioLines(const ui::Control* Radio, int Width) const {
  const auto* radio = dynamic_cast<const ui::RadioButton*>(Radio);
  if (radio == nullptr) return 1;
  return radio->CaptionLines(Width >= 0 ? Width
                                        : FClientWidth - FLeftMargin - AFFS(8) - FRightMargin);
}

int TQVCustomDialog::RadioSectionHeight() {
  dialogs_internal::RadioSection section;
  section.count = FRadioButtons->Count();
  section.text_height = TextHeight(FFont);
  section.show_border = FRadioButton->ShowBorder();
  if (section.show_border) {
    section.group_height = RadioGroupHeight();
  } else {
    // Only lines beyond the first are added, since the count already stands for one line per
    // button: captions of 1, 3 and 2 lines give 0 + 2 + 1 = 3.
    for (const auto& ref : FCreatedRadioButtons) section.wrapped_lines += RadioLines(ref.get()) - 1;
  }
  // Blank content yields a rectangle of no height from ContentRect, and that is what marks it as
  // empty here.
  section.content_empty = GetRect(psContent).Height() == 0;
  section.vert_margin = FVertMargin;
  section.scaled_5 = AFFS(5);
  section.scaled_6 = AFFS(6);
  return dialogs_internal::RadioSectionHeight(section);
}

int TQVCustomDialog::CommandLinksHeight() const {
  int height = 0;
  for (const auto& ref : FCreatedCustomButtons) height += HeightOf(ref);
  return height;
}

TColor TQVCustomDialog::WindowColor() const { return FEmulateMessageDlg ? ui::clBtnFace : FColor; }

// Caps a part's height; a limit of 0 or less means no cap. With a limit of 200, a height of 350
// becomes 200 and 120 stays 120.
int TQVCustomDialog::SlotHeight(int Height) const {
  return FSlotHeightLimit > 0 ? std::min(Height, FSlotHeightLimit) : Height;
}

int TQVCustomDialog::RadioGroupHeight() const {
  return ui::RadioGroup::RequiredHeight(FFont, FRadioButtons->Count(), FRadioButton->Columns());
}

// InstructionRect asks for the text alone, because it makes room for the glyph itself.
int TQVCustomDialog::InstructionHeight(bool WithGlyph) {
  int h = CaptionHeight(FInstruction->Text(), FInstruction->Font(),
                        FClientWidth - FRightMargin - FLeftMargin);
  if (WithGlyph && FInstruction->GlyphAvailable()) h = std::max(h, FInstruction->GlyphHeight());
  return h;
}

int TQVCustomDialog::HeaderImageWidth() const {
  const TTaskDialogIcon icon = FHeader->Icon();
  if (IsStandardIcon(icon)) return IconPixels(FHeader->IconSize());
  return icon == tdiCustom && FHeader->Glyph().HasGraphic() ? FHeader->Glyph().Width() : 0;
}

// Unlike the header, the footer has one size for standard icons, AFFS(16), whatever the header's
// IconSize is.
int TQVCustomDialog::FooterImageWidth() const {
  const TTaskDialogIcon icon = FFooter->Icon();
  if (IsStandardIcon(icon)) return AFFS(16);
  return icon == tdiCustom && FFooter->Glyph().HasGraphic() ? FFooter->Glyph().Width() : 0;
}

// In the message dialog look the check box and the expando button stand below the button bar, and
// ButtonBarRect moves the bar up by this amount. With a check box of 17, a button of 25 and
// spacing 8 it is 25 + 33 = 58; in the normal look it is 0.
int TQVCustomDialog::BelowButtonBarHeight() {
  if (!FEmulateMessageDlg) return 0;
  int height = 0;
  if (FVerification->Visible() && FVerificationCheckBox) {
    height += SlotHeight(HeightOf(FVerificationCheckBox)) + FVertSpacing;
  }
  if (FExpando->Visible() && FShowMoreButton) height += HeightOf(FShowMoreButton) + FVertSpacing;
  return height;
}

int TQVCustomDialog::HeaderHeight() { return FHeader->Visible() ? GetRect(psHeader).Height() : 0; }

int TQVCustomDialog::HeaderTextHeight() {
  TPoint offset;
  // Only the width and the offset of the band matter for measuring, so a rectangle of no height
  // will do. The text wraps at the band's width less its left offset, which keeps the image's
  // column out of the measure.
  const TRect band = HeaderTextBand({0, 0, FClientWidth, 0}, offset);
  return CaptionHeight(FHeader->Text(), FHeader->Font(), band.Width() - offset.x);
}

void TQVCustomDialog::HeaderImageSize(int& Width, int& Height) const {
  Width = Height = 0;
  const ui::Picture& glyph = FHeader->Glyph();
  if (FHeader->Icon() == tdiCustom && glyph.HasGraphic()) {
    Width = glyph.Width();
    Height = glyph.Height();
  } else if (IsStandardIcon(FHeader->Icon())) {
    Width = Height = HeaderImageWidth();
  }
}

bool TQVCustomDialog::HeaderImageOnRight() const {
  // Right to left the band is mirrored: the image on the other side.
  const bool rtl = FBiDiMode == ui::BiDiMode::bdRightToLeft;
  return (FHeader->ImageAlignment() == qvImageAlignRight) != rtl;
}

// Splits the header between image and text. With Rect.left 0, an image 32 wide and horizontal
// spacing 8, x is 0 + 32 + 16 = 48: an image on the left starts the text at 48 in the full band,
// one on the right cuts 48 from the band and starts the text at 8. Without an image x is just the
// spacing.
TRect TQVCustomDialog::HeaderTextBand(const TRect& Rect, TPoint& Offset) const {
  int width = 0, height = 0;
  HeaderImageSize(width, height);
  const int x =
      FHeader->Glyph().HasGraphic() || height > 0 ? Rect.left + width + 2 * FHorzSpacing
                                                  : FHorzSpacing;
  TRect band = Rect;
  Offset = {x, FVertSpacing};
  // NOTE: with the image on the right the text is offset by (HS, VS) in a band narrowed by the
  // image's column.
  if (HeaderImageOnRight()) {
    band.right -= x;
    Offset = {FHorzSpacing, FVertSpacing};
  }
  return band;
}

int TQVCustomDialog::FooterTextHeight() {
  int a = AFFS(11);
  if (FFooter->Icon() != tdiNone) {
    // The icon's column comes off the text width. At 96 pixels per inch a standard icon gives a =
    // 11 + 8 + 16 = 35, so a client width of 400 with spacing 8 leaves 400 - 8 - 35 = 357 for the
    // text.
    a += AFFS(8) + (FFooter->Icon() == tdiCustom ? FFooter->Glyph().Width() : AFFS(16));
  }
  return FFooter->Text().empty()
             ? 0
             : CaptionHeight(FFooter->Text(), FFooter->Font(), FClientWidth - FHorzSpacing - a);
}

int TQVCustomDialog::FooterHeight() {
  if (!FFooter->Visible()) return 0;
  int h = SlotHeight(FooterTextHeight());
  // A custom glyph taller than the text sets the height: text of 13 beside a glyph of 24 gives 24
  // + 21 = 45 at 96 pixels per inch.
  if (FFooter->Icon() == tdiCustom) h = std::max(h, FFooter->Glyph().Height());
  // The OS reports version 10: the older AFFS(16) is not built.
  static_assert(ui::OsVersion::Major() >= 6);
  return h + AFFS(21);
}

// NOTE: measured at the label's own width (the width less HS rather than RM let a long word
// take fewer lines than the label shows).
int TQVCustomDialog::HelpLinkHeight() { return SlotHeight(HelpLinkTextHeight()); }

int TQVCustomDialog::HelpLinkTextHeight() {
  // With no width yet there is nothing to wrap in, so the smallest height is returned; the same
  // value is the lower bound for a measured text.
  if (FClientWidth == 0) return AFFS(13);
  const int text = CaptionHeight(FHelpLink->Text(), FHelpLink->Font(),
                                 FClientWidth - FLeftMargin - FRightMargin);
  return std::max(text, AFFS(13));
}

int TQVCustomDialog::MoreFooterTextHeight() {
  // The text is trimmed first, so that line breaks at its end do not add empty lines to the
  // height.
  return CaptionHeight(ui::Trim(FExpando->Lines().Text()), FExpando->Font(),
                       FClientWidth - 2 * FHorzSpacing);
}

int TQVCustomDialog::MoreFooterHeight() {
  return SlotHeight(MoreFooterTextHeight()) + 2 * FVertMargin;
}

TRect TQVCustomDialog::GetRect(TPaintStage Stage) {
  bool truncated = false;
  return GetRect(Stage, truncated);
}

TRect TQVCustomDialog::GetRect(TPaintStage Stage, bool& Truncated) {
  // A client width of 0 means the layout has not been computed; the rectangle is then empty for
  // whichever stage is asked.
  if (FClientWidth == 0) return {};
  // In the order of TPaintStage; plain functions, as the sanitizers read a table of them right.
  using StageRect = TRect (*)(TQVCustomDialog&, bool&);
  // The stage is the index into this table. The assertion below it checks only the number of
  // entries, not their order, so moving a value in TPaintStage needs the same move here. Stage
  // functions call GetRect for the parts they rest on, so a new dependency must not lead back to
  // its caller.
  static constexpr StageRect kStageRects[] = {
      [](TQVCustomDialog& d, bool& t) { return d.GlyphRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.InstructionRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.ContentRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.MoreLinesRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.RadioRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.CommandRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.HeaderRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.FooterRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.MoreFooterRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.ButtonBarRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.HelpLinkRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.ProgressBarRect(t); },
      [](TQVCustomDialog& d, bool& t) { return d.InstructBoundsRect(t); },
  };
  static_assert(std::size(kStageRects) == psInstructBounds + 1);
  return kStageRects[Stage](*this, Truncated);
}

TRect TQVCustomDialog::HeaderRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  const int VS = FVertSpacing;
  TRect r{};
  if (!FHeader->Visible()) return r;
  int h = 0;
  if (FHeader->Icon() == tdiCustom && FHeader->Glyph().HasGraphic()) {
    // The band takes the larger of text and image. With vertical spacing 8, a text of 20 needs 36,
    // a standard icon of 32 needs 48 and a custom glyph of 32 needs 56, as it gets three spacings
    // instead of two.
    h = FHeader->Glyph().Height() + 3 * VS;
  } else if (IsStandardIcon(FHeader->Icon())) {
    h = HeaderImageWidth() + 2 * VS;
  }
  r = {0, 0, CW, std::max(SlotHeight(HeaderTextHeight()) + 2 * VS, h)};
  return r;
}

// Besides returning the rectangle this can change FLeftMargin, to make room for a glyph beside the
// text. ContentRect therefore asks for this rectangle before it reads the margin; swapping those
// steps would lay the content out with the old margin.
TRect TQVCustomDialog::InstructionRect(bool& /*Truncated*/) {
  const int HS = FHorzSpacing;
  const int VS = FVertSpacing;
  TRect r{};
  const int m = HeaderHeight();
  const int R = WindowClientRight();
  if (FInstruction->Text().empty() && !FInstruction->GlyphAvailable()) {
    // With neither text nor glyph the result has no height but still lies at the header's lower
    // edge, because the content is placed from its bottom.
    r = {FLeftMargin, m, R - FRightMargin, m};
    return r;
  }
  r = {FLeftMargin, m + AFFS(10), R - FRightMargin,
       m + AFFS(10) + SlotHeight(InstructionHeight(false))};
  const bool glyph = FGlyph.HasGraphic();
  // The dialog's own glyph shares the instruction's row only if ShowAtTop is set and the
  // instruction has no icon or graphic itself. With a glyph 32 wide, spacing 8 and 96 pixels per
  // inch the new left margin is 32 + 8 + 8 = 48.
  if (glyph && FInstruction->ShowAtTop() && !FInstruction->HasGlyph() &&
      !FInstruction->HasCustomGlyph()) {
    const int shift = FGlyph.Width() + AFFS(8) + HS;
    FLeftMargin = shift;
    r.right -= shift;
  } else if (glyph && FInstruction->GlyphAvailable()) {
    const int shift = FInstruction->GlyphWidth() + AFFS(8) + HS;
    FLeftMargin = shift;
    r.right -= shift;
  }
  if (FInstruction->GlyphAvailable()) {
    // The row must hold the glyph with spacing above and below. Without a header, a text of 20 at
    // 96 pixels per inch lies from 10 to 30; a glyph of 32 with spacing 8 needs 48, which is more
    // than 30, so the bottom moves to 10 + 48 = 58.
    r.bottom = r.top + std::max(r.bottom - m, FInstruction->GlyphHeight() + 2 * VS);
  }
  return r;
}

TRect TQVCustomDialog::InstructBoundsRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  TRect r{};
  r = {0, HeaderHeight(), CW, GetRect(psInstruction).bottom};
  return r;
}

TRect TQVCustomDialog::GlyphRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  TRect r{};
  if (!FGlyph.HasGraphic()) return r;
  const int o = HeaderHeight();
  r = {AFFS(10), o + AFFS(10), AFFS(10) + FGlyph.Width(), o + AFFS(10) + FGlyph.Height()};
  // If the instruction shows a glyph of its own, the dialog's glyph goes below that row. With a
  // header of 40 and the instruction ending at 98, the top moves from 50 by 58 to 108, which is
  // AFFS(10) below the instruction at 96 pixels per inch.
  if (FInstruction->GlyphAvailable()) r = r.Offset(0, GetRect(psInstruction).bottom - o);
  // Right to left, only the horizontal edges are mirrored: in a client width of 400 a glyph 32
  // wide lies from 358 to 390 at 96 pixels per inch.
  if (FBiDiMode == ui::BiDiMode::bdRightToLeft) {
    r.left = CW - FGlyph.Width() - AFFS(10);
    r.right = CW - AFFS(10);
  }
  return r;
}

TRect TQVCustomDialog::ContentRect(bool& Truncated) {
  const int CW = FClientWidth;
  const int VM = FVertMargin;
  TRect r{};
  const TRect i = GetRect(psInstruction);
  const std::string content = FContent.Text();
  if (ui::Trim(content).empty()) {
    // Blank content has no height, but its bottom still places the parts below. The larger gap
    // applies when an instruction stands beside a main icon; otherwise the vertical margin is
    // enough. Truncated is left as the caller set it.
    const bool gap = !ui::Trim(FInstruction->Text()).empty() && FMainIcon != tdiNone;
    r.top = r.bottom = i.bottom + (gap ? AFFS(32) : VM);
    return r;
  }
  r.left = FLeftMargin;
  r.right = CW - FRightMargin;
  Truncated = false;
  const int width = r.right - r.left;
  int h;
  // FMaxLines is compared with the lines stored in FContent, not with wrapped ones. Room is made
  // for one line more than the limit: a limit of 5 with lines of 15 gives 6 * 15 = 90.
  if (FMaxLines > 0 && FMaxLines < FContent.Count()) {
    h = (FMaxLines + 1) * CaptionHeight("Wg", FFont, width);
    Truncated = true;
  } else {
    h = CaptionHeight(content, FFont, width);
    // The height limit is tried only when the line limit did not cut the text.
    if (FMaxContentHeight > 0 && FMaxContentHeight < h) {
      h = FMaxContentHeight;
      Truncated = true;
    }
  }
  // The last cap applies to both cases above: four fifths of the screen height, 864 on a screen of
  // 1080, or the slot limit if that is smaller.
  const int limit = SlotHeight(ui::Screen::Height() * 8 / 10);
  if (h > limit) {
    h = limit;
    Truncated = true;
  }
  // Below a header or instruction the gap is the margin plus AFFS(7); with nothing above, it is
  // two margins. With a margin of 10 at 96 pixels per inch that is 17 or 20.
  r.top = VM + i.bottom + (i.bottom != 0 ? AFFS(7) : VM);
  r.right = i.right;
  r.bottom = r.top + h;
  return r;
}

TRect TQVCustomDialog::MoreLinesRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  const bool more_in_footer = FExpando->ShowInFooter();
  TRect r{};
  // Expanded text shown in the footer has its place in MoreFooterRect, so this stage stays empty.
  if (more_in_footer) return r;
  r.left = FLeftMargin;
  r.right = CW - FRightMargin;
  r.top = GetRect(psContent).bottom;
  r.bottom = r.top + SlotHeight(CaptionHeight(FExpando->Lines().Text(), FExpando->Font(),
                                              r.right - r.left));
  return r;
}

TRect TQVCustomDialog::ProgressBarRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  const bool more_in_footer = FExpando->ShowInFooter();
  TRect r{};
  if (!FProgressBar) return r;
  // The expanded text still takes up room while it opens or closes, so the bar stays below it
  // until the movement is over.
  const bool open = IsExpanded() || FExpanding || FCollapsing;
  const int top = open && !more_in_footer ? GetRect(psMoreLines).bottom : GetRect(psContent).bottom;
  r = {0, top, CW, top + AFFS(25)};
  return r;
}

int TQVCustomDialog::BelowContentOrMoreLines() {
  const bool more_in_footer = FExpando->ShowInFooter();
  return (!IsExpanded() && !FExpanding) || more_in_footer ? GetRect(psContent).bottom
                                                          : GetRect(psMoreLines).bottom;
}

TRect TQVCustomDialog::RadioRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  TRect r{};
  // The vertical chain is content, expanded text, progress bar, radio buttons, command links; each
  // part starts at the bottom of the nearest one present above it.
  const int top = FProgressBar ? GetRect(psProgressBar).bottom : BelowContentOrMoreLines();
  r = {0, top, CW, top + SlotHeight(RadioSectionHeight())};
  return r;
}

TRect TQVCustomDialog::CommandRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  TRect r{};
  int top;
  if (ShowRadioButtons()) {
    top = GetRect(psRadio).bottom;
  } else if (FProgressBar) {
    top = GetRect(psProgressBar).bottom;
  } else {
    top = BelowContentOrMoreLines();
  }
  // This is only a strip AFFS(10) high marking where the links begin; their own heights are summed
  // in CommandLinksHeight.
  r = {0, top, CW, top + AFFS(10)};
  return r;
}

TRect TQVCustomDialog::FooterRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  const int CH = FClientHeight;
  const int WCH = WindowClientHeight();
  const bool more_in_footer = FExpando->ShowInFooter();
  TRect r{};
  if (!FFooter->Visible()) return r;
  const int fh = FooterHeight();
  int top;
  if (FExpanding || FCollapsing) {
    // During the movement the footer follows the window's real height and not the computed one.
    // With a window of 300, a footer of 34 and 20 left over in the footer area, the top is 300 -
    // 34 - 20 = 246.
    top = WCH - fh - (more_in_footer ? FExpandedLeftOver : 0);
  } else if (IsExpanded() && more_in_footer) {
    // This does not recurse without end: MoreFooterRect asks for the footer only when the dialog
    // is not expanded, and this branch runs only when it is.
    top = GetRect(psMoreFooter).top - fh;
  } else {
    top = CH - fh;
  }
  r = {0, top, CW, top + fh};
  return r;
}

TRect TQVCustomDialog::MoreFooterRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  const int CH = FClientHeight;
  const int WCH = WindowClientHeight();
  const int VM = FVertMargin;
  const bool more_fixed = MoreHasFixedHeight(*FExpando);
  TRect r{};
  if (IsExpanded()) {
    if (more_fixed) {
      // A fixed height is measured up from the computed client height: with 400, a text area of
      // 100 and a margin of 10 the rectangle runs from 280 to 400.
      r.top = CH - FExpando->MoreHeight() - 2 * VM;
      r.bottom = r.top + FExpando->MoreHeight() + 2 * VM;
    } else {
      const int b = MoreFooterHeight();
      r.top = WCH - b;
      r.bottom = r.top + (FCollapsing ? FExpandedLeftOver : b);
    }
  } else {
    int bottom = GetRect(psFooter).bottom;
    // A hidden footer returns an empty rectangle with bottom 0, so the window's lower edge less
    // the part left over is used instead.
    if (bottom == 0) bottom = WCH - FExpandedLeftOver;
    r.top = bottom;
    if (r.top != 0) {
      r.bottom = r.top + (more_fixed ? FExpando->MoreHeight() + 2 * VM
                                     : (FCollapsing ? FExpandedLeftOver : MoreFooterHeight()));
    }
  }
  r.right = CW;
  return r;
}

TRect TQVCustomDialog::ButtonBarRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  const int CH = FClientHeight;
  const int WCH = WindowClientHeight();
  const bool more_in_footer = FExpando->ShowInFooter();
  const bool more_fixed = MoreHasFixedHeight(*FExpando);
  TRect r{};
  const bool both = FVerification->Visible() && FExpando->Visible();
  // The bar grows by AFFS(2) when the check box and the expando button are both shown.
  const int h = ButtonBarHeight() + (both ? AFFS(2) : 0);
  const int footer = FooterHeight();
  int top;
  if ((IsExpanded() || FExpanding) && more_in_footer) {
    const int x = more_fixed ? FExpando->MoreHeight() : MoreFooterHeight();
    if (FFooter->Visible()) {
      if (FExpanding) {
        top = WCH - footer - h - FExpandedLeftOver;
      } else {
        top = WCH - footer - h - x - (FExpando->MoreFormat() == mfRTF ? AFFS(16) : 0);
      }
    } else {
      top = CH - x - h - (more_fixed ? AFFS(16) : 0);
    }
  } else if (FCollapsing) {
    top = WCH - footer - h - (more_in_footer ? FExpandedLeftOver : 0);
  } else {
    // At rest the bar sits directly on the footer: a client height of 300, a bar of 45 and a
    // footer of 34 give 300 - 45 - 34 = 221.
    top = CH - h - footer;
  }
  // When text opens above the bar, the top is corrected by the part still to come less the whole
  // amount: 30 left of 80 moves it by -50, and at the end of the movement by -80.
  if (FExpanding && !more_in_footer) top += FExpandedLeftOver - FExpandedAmount;
  top -= BelowButtonBarHeight();
  r = {0, top, CW, top + h};
  return r;
}

TRect TQVCustomDialog::HelpLinkRect(bool& /*Truncated*/) {
  const int CW = FClientWidth;
  const int CH = FClientHeight;
  const int VS = FVertSpacing;
  const int VM = FVertMargin;
  TRect r{};
  if (!FHelpLinkLabel) return r;
  const int label = HelpLinkHeight();
  if (FButtonBar->Visible()) {
    // With a button bar the link takes a strip directly above it: a label of 13 with spacing 8 and
    // a bar at 221 gives 192 to 221.
    r = GetRect(psButtonBar);
    r.bottom = r.top;
    r.top -= label + 2 * VS;
  } else if (ShowCommandLinks()) {
    // Without a button bar the link is placed from the bottom of the client area when command
    // links are shown, and otherwise from the bottom of the content.
    r = {FLeftMargin, CH - VM - VS - label, CW, CH - VM - VS};
  } else {
    r = GetRect(psContent);
    r.top = r.bottom + 2 * VS;
    r.bottom = r.top + label + 2 * VS;
  }
  return r;
}

}  // namespace qz
