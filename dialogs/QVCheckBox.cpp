/*
 * Paints a check box by hand and turns mouse, space-key and accelerator input into its state.
 * FChecked and FState hold that state; Toggle goes through SetState to SetChecked, which asks for
 * the repaint. BoxRect and CaptionRect divide the client area for both painting and hit testing,
 * so the areas drawn are the areas that answer a click. CaptionLines decides about wrapping for
 * both HeightForWidth and DrawCaption, so a control sized by the first has room for what the
 * second paints. OnClick comes from MouseUp and KeyUp through DoClick; the setters do not fire it.
 */
#include "dialogs/QVCheckBox.h"

#include <algorithm>

#include "dialogs/QVUnicode.h"
#include "dialogs/internal/glyph_resources.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"

namespace qz {

QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomCheckBox, ui::CustomControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVCheckBox, TQVCustomCheckBox)

TQVCustomCheckBox::TQVCustomCheckBox(ui::Component* owner) : ui::CustomControl(owner) {
  dialogs_internal::RegisterGlyphResources();
  // The check box fires its own OnClick (DoClick), not the platform's click.
  SetControlStyle((Style() | ui::csSetCaption) & ~ui::csClickEvents);
  FCheckBitmap.LoadFromResourceName("QVD_CHECK");
  FCheckBitmap.SetTransparent(true);
  // The height is 17 pixels at 96 per inch, so 34 at 192. HeightForWidth uses the same figure as
  // the least height of a one-line caption.
  SetBounds(0, 0, 97, ui::MulDiv(17, ui::Screen::PixelsPerInch(), 96));
  SetParentFont(true);
  SetTabStop(true);
  SetTransparent(VclStyleServices().Enabled());
  SetParentColor(false);
  SetColor(ui::clBtnFace);
}

void TQVCustomCheckBox::SetAlignment(ui::Alignment value) {
  FAlignment = value;
  Invalidate();
}

void TQVCustomCheckBox::SetCaption(const std::string& value) {
  if (value == FCaption) return;
  FCaption = value;
  Invalidate();
}

// Writes both fields together so that Checked and State agree. An equal value returns before
// either is touched, which is why SetState stores FState itself.
void TQVCustomCheckBox::SetChecked(bool value) {
  if (value == FChecked) return;
  FChecked = value;
  FState = value ? ui::CheckBoxState::cbChecked : ui::CheckBoxState::cbUnchecked;
  Invalidate();
}

void TQVCustomCheckBox::SetState(ui::CheckBoxState value) {
  FState = value;
  SetChecked(value == ui::CheckBoxState::cbChecked);
}

// Transparency has no field of its own: it is the absence of csOpaque, which Transparent reads
// back. The other style bits are kept.
void TQVCustomCheckBox::SetTransparent(bool value) {
  if (value)
    SetControlStyle(Style() & ~ui::csOpaque);
  else
    SetControlStyle(Style() | ui::csOpaque);
  Invalidate();
}

TRect TQVCustomCheckBox::BoxRect() const {
  const int bw = FCheckBitmap.Width(), bh = FCheckBitmap.Height();
  bool right = FAlignment == ui::Alignment::taRightJustify || UseRightToLeftReading();
  TRect r;
  r.left = right ? Width() - bw : 0;
  // An odd spare pixel goes above the box, and the top is at least 1: a 13-pixel glyph in a height
  // of 18 gives (18 - 13 + 1) / 2 = 3, leaving 2 below.
  r.top = std::max(1, (Height() - bh + 1) / 2);
  r.right = r.left + bw;
  r.bottom = r.top + bh;
  return r;
}

// Takes the glyph's width and a gap off the side where BoxRect puts the box. Right-to-left reading
// is tested first because it puts the box on the right whatever FAlignment says.
TRect TQVCustomCheckBox::CaptionRect() const {
  TRect r = ClientRect();
  if (UseRightToLeftReading()) {
    r.right -= FCheckBitmap.Width() + 4;  // left to right's room, mirrored
  } else if (FAlignment == ui::Alignment::taLeftJustify) {
    r.left += FCheckBitmap.Width() + 4;
  } else {
    r.left += 2;
    r.right -= FCheckBitmap.Width() + 1;
  }
  return r;
}

namespace {
// Shared by CaptionLines and DrawCaption: with different flags the lines could break at other
// places than the ones counted.
constexpr ui::TextFormat kWrapped = ui::tfExpandTabs | ui::tfWordBreak | ui::tfEditControl;
}  // namespace

// The returned view points into FCaption, so it must not be kept past a change of the caption. A
// caption of blanks only comes back whole with indent 0, as does one that is right aligned or read
// right to left.
std::string_view TQVCustomCheckBox::WrappedCaption(int& indent) const {
  indent = 0;
  const std::string_view caption = FCaption;
  const std::size_t start = caption.find_first_not_of(' ');
  if (start == 0 || start == std::string_view::npos) return caption;
  if (FAlignment != ui::Alignment::taLeftJustify || UseRightToLeftReading()) return caption;
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(GetFont());
  indent = canvas.TextWidth(caption.substr(0, start));
  return caption.substr(start);
}

// The indent comes off the width because DrawCaption moves the wrapped lines in by it. An empty
// caption still counts as one line.
int TQVCustomCheckBox::CaptionLines(int width) const {
  int indent = 0;
  const std::string_view text = WrappedCaption(indent);
  const ui::TextLayout lines =
      ui::LayoutText(GetFont(), ui::ToUtf16(text), {0, 0, width - indent, 0}, kWrapped);
  return std::max<int>(1, static_cast<int>(lines.lines.size()));
}

int TQVCustomCheckBox::HeightForWidth(int width) const {
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(GetFont());
  const int line = canvas.TextHeight("Wg");
  // The box and its gaps take the same room at any width. With a 13-pixel glyph at the left, a
  // control 97 wide has a caption area of 80, so they take 17, and a width of 200 leaves 183.
  const int caption_width = width - (Width() - CaptionRect().Width());
  const int lines = CaptionLines(caption_width);
  // One line keeps the designed height while its font fits it (3 pixels over the 9-point line).
  if (lines == 1) return std::max(ui::MulDiv(17, ui::Screen::PixelsPerInch(), 96), line + 3);
  // Three lines of 15 give 47. Paint skips the top row, so DrawCaption gets 46 for the 45 it
  // needs.
  return lines * line + 2;
}

bool TQVCustomCheckBox::HitTestCaption(int x, int y) const {
  return CaptionRect().Contains({x, y});
}

void TQVCustomCheckBox::Toggle() {
  SetState(FState == ui::CheckBoxState::cbChecked ? ui::CheckBoxState::cbUnchecked
                                                  : ui::CheckBoxState::cbChecked);
}

void TQVCustomCheckBox::DoClick() {
  if (OnClick) OnClick(this);
}

void TQVCustomCheckBox::Paint() {
  GetCanvas()->SetFont(GetFont());
  DrawBackground();
  DrawCheck(BoxRect());
  TRect caption = CaptionRect();
  caption.top += 1;
  DrawCaption(caption);
}

void TQVCustomCheckBox::DrawBackground() {
  ui::Canvas& canvas = *GetCanvas();
  if (Transparent()) {
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
    return;
  }
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(ClientRect());
}

void TQVCustomCheckBox::DrawCheck(const TRect& rect) {
  ui::Canvas& canvas = *GetCanvas();
  // The empty check-box frame: a sunken square.
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = Enabled() ? ui::clWindow : ui::clBtnFace;
  canvas.FillRect(rect);
  canvas.GetBrush().color = ui::clBtnShadow;
  canvas.FrameRect(rect);
  int scaled_w = ui::MulDiv(FCheckBitmap.Width(), ui::Screen::PixelsPerInch(), 96);
  int scaled_h = ui::MulDiv(FCheckBitmap.Height(), ui::Screen::PixelsPerInch(), 96);
  canvas.GetBrush().color = Enabled() ? ui::clWindow : ui::clBtnFace;
  int cx = rect.left + scaled_w / 2, cy = rect.top + scaled_h / 2;
  ui::Color surface = canvas.GetPixel(cx, cy);
  // GetPixel returns a real colour while the brush holds a system colour constant, so the constant
  // is resolved before the two are compared.
  if (surface != ui::ColorToRGB(canvas.GetBrush().color)) {
    canvas.FloodFill(cx, cy, surface, ui::FillStyle::fsSurface);
  }
  if (FChecked) {
    canvas.StretchDraw({rect.left + 1, rect.top, rect.left + 1 + scaled_w, rect.top + scaled_h},
                       FCheckBitmap);
  }
}

void TQVCustomCheckBox::DrawCaption(const TRect& rect) {
  ui::Canvas& canvas = *GetCanvas();
  if (Focused()) {
    canvas.GetPen().color = ui::clBlack;
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
    TRect focus = rect;
    if (UseRightToLeftReading()) {
      focus.right -= 4;
    } else {
      focus.left += 4;
    }
    canvas.DrawFocusRect(focus);
  }
  // The focus rectangle was drawn with a solid brush; a clear one keeps the text from painting a
  // background of its own.
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  TRect r = rect;
  const int lines = CaptionLines(rect.Width());
  if (lines == 1) {
    QVDrawText(canvas, FCaption, GetFont(), r,
               ui::tfExpandTabs | ui::tfSingleLine | ui::tfVCenter | DrawTextBiDiModeFlags(0));
    return;
  }
  // Too long for one line: the lines broken to fit, centred as the one line is.
  const int height = lines * canvas.TextHeight("Wg");
  r.top += (r.Height() - height) / 2;
  r.bottom = r.top + height;
  int indent = 0;
  const std::string_view text = WrappedCaption(indent);
  // CaptionLines counted the lines for the width less this indent, so the left edge has to move in
  // by the same amount.
  r.left += indent;
  QVDrawText(canvas, text, GetFont(), r, kWrapped | DrawTextBiDiModeFlags(0));
}

void TQVCustomCheckBox::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (VclStyleServices().Enabled()) Invalidate();
  if (button == ui::MouseButton::mbLeft) {
    if (CanFocus()) SetFocus();
    Invalidate();
  }
  ui::CustomControl::MouseDown(button, shift, x, y);
}

void TQVCustomCheckBox::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::mbLeft && Enabled() &&
      (BoxRect().Contains({x, y}) || HitTestCaption(x, y))) {
    Toggle();
  }
  ui::CustomControl::MouseUp(button, shift, x, y);
  DoClick();
}

void TQVCustomCheckBox::MouseEnter() {
  FMouseInControl = true;
  if (VclStyleServices().Enabled()) Invalidate();
  ui::CustomControl::MouseEnter();
}

void TQVCustomCheckBox::MouseLeave() {
  FMouseInControl = false;
  if (VclStyleServices().Enabled()) Invalidate();
  ui::CustomControl::MouseLeave();
}

void TQVCustomCheckBox::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  if (key == ui::vkSpace) {
    FSpacePressed = true;
    Invalidate();
  }
  ui::CustomControl::KeyDown(key, shift);
}

void TQVCustomCheckBox::KeyUp(std::uint16_t& key, ui::ShiftState shift) {
  // The flag ties the release to a press this control saw, and CancelMode can drop it in between.
  // Key repeat merely sets it again, so a held key toggles once. Toggle precedes DoClick so that
  // an OnClick handler reads the new state.
  if (key == ui::vkSpace && FSpacePressed) {
    FSpacePressed = false;
    Toggle();
    Invalidate();
    DoClick();
  }
  ui::CustomControl::KeyUp(key, shift);
}

void TQVCustomCheckBox::CancelMode() { FSpacePressed = false; }

bool TQVCustomCheckBox::DialogChar(char16_t ch, ui::ShiftState) {
  if (!ui::IsAccel(ch, FCaption) || !CanFocus()) return false;
  SetFocus();
  Toggle();
  return true;
}

}  // namespace qz
