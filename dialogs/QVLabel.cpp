/*
 * Draws a caption label that sizes itself to its text, and a clickable variant that puts a
 * show/hide glyph beside the caption. A new caption, font or spacing runs AdjustBounds, which
 * measures through the same virtual DoDrawText that Paint draws with, so the insets in both must
 * agree. In the variant, the space key and the accelerator go through Click, which flips the
 * expanded state and fires the matching event. State changes merely request a repaint, and Paint
 * then loads the glyph for the current state.
 */
#include "dialogs/QVLabel.h"

#include <algorithm>

#include "dialogs/QVUnicode.h"
#include "dialogs/internal/glyph_resources.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace qz {
namespace {

// Paint draws the text in the client rectangle less this inset on the left.
constexpr int kPaintInset = 2;

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomLabel, ui::CustomControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomMoreLabel, TQVCustomLabel)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVMoreLabel, TQVCustomMoreLabel)

TQVCustomLabel::TQVCustomLabel(ui::Component* owner) : ui::CustomControl(owner) {
  SetControlStyle(Style() | ui::csOpaque | ui::csReplicatable);
  SetBounds(0, 0, 65, 17);
  SetParentColor(false);
  SetColor(ui::clBtnFace);
  // As long as the label has no parent, AdjustBounds returns early and the size set above stays.
  TQVCustomLabel::SetAutoSize(true);
}

void TQVCustomLabel::SetCaption(const std::string& value) {
  if (value == FCaption) return;
  FCaption = value;
  AdjustBounds();
  Invalidate();
}

void TQVCustomLabel::SetAutoSize(bool value) {
  if (value == AutoSize()) return;
  ui::CustomControl::SetAutoSize(value);
  AdjustBounds();
}

void TQVCustomLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

ui::Canvas& TQVCustomLabel::DrawCanvas() const {
  return GetCanvas() ? *GetCanvas() : ui::Screen::MeasureCanvas();
}

// Changes rect in place: Paint reads the moved left edge afterwards to put the focus frame around
// the text.
void TQVCustomLabel::DoDrawText(TRect& rect, ui::TextFormat flags) {
  flags = DrawTextBiDiModeFlags(flags) & ~ui::tfExpandTabs;
  ui::Canvas& canvas = DrawCanvas();
  canvas.SetFont(GetFont());
  if (UseRightToLeftReading())
    rect.left = 2;
  else
    rect.left += 2;
  // A disabled caption is drawn twice, the highlight one pixel down and right and then the shadow
  // colour over it, which looks etched. The order matters, as the second pass must lie on top.
  // Measuring needs one pass only.
  if (!Enabled() && !(flags & ui::tfCalcRect)) {
    TRect shifted = rect.Offset(1, 1);
    canvas.GetFont().SetColor(ui::clBtnHighlight);
    QVDrawText(canvas, FCaption, canvas.GetFont(), shifted, flags);
    canvas.GetFont().SetColor(ui::clBtnShadow);
    QVDrawText(canvas, FCaption, canvas.GetFont(), rect, flags);
    return;
  }
  QVDrawText(canvas, FCaption, GetFont(), rect, flags);
}

void TQVCustomLabel::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(ClientRect());
  // With a clear brush the text leaves the background just filled untouched.
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  TRect rect = ClientRect();
  rect.left += kPaintInset;
  DoDrawText(rect, ui::tfLeft | ui::tfExpandTabs | ui::tfSingleLine | ui::tfVCenter);
  if (Focused()) {
    canvas.GetPen().color = ui::clBlack;
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
    // Measured again from an empty rectangle, because rect still spans the client area and not
    // just the text.
    TRect text{0, 0, 0, 0};
    canvas.SetFont(GetFont());
    QVDrawText(canvas, FCaption, GetFont(), text,
               ui::tfCalcRect | ui::tfExpandTabs | ui::tfSingleLine | ui::tfLeft);
    // The frame leaves two pixels on either side of the text. It starts from the rect that
    // DoDrawText moved, so a glyph beside the caption stays outside it.
    TRect focus = rect;
    if (UseRightToLeftReading()) {
      focus.right += 2;
      focus.left = focus.right - 4 - text.Width();
    } else {
      focus.left -= 2;
      focus.right = focus.left + text.Width() + 4;
    }
    focus.top += 2;
    focus.bottom = std::min(focus.top + text.Height() + 1, ClientRect().bottom);
    canvas.DrawFocusRect(focus);
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
  }
}

void TQVCustomLabel::AdjustBounds() {
  // While loading or without a parent the size stays as it is; a later call has to catch up.
  if (!AutoSize() || IsLoading() || Parent() == nullptr) return;
  TRect rect{0, 0, 0, 0};
  DoDrawText(rect, ui::tfCalcRect | ui::tfExpandTabs);
  // For a caption measuring 50, left to right gives 50 + 2 + 2 = 54: Paint's inset and
  // DoDrawText's inset start the text at 4, and it ends at 54. Right to left gives 52.
  int width = rect.Width() + 2;
  // Left to right, Paint's inset comes before the text as well: without it the text ran
  // past the right edge by that much (right to left the text ends at the glyph).
  if (!UseRightToLeftReading()) width += kPaintInset;
  int height = rect.Height();
  // DoDrawText shifts the text past the glyph, but the measured width covers the text alone, so
  // the glyph and its spacing are added here.
  if (auto* more = dynamic_cast<TQVCustomMoreLabel*>(this); more && more->Glyph().HasGraphic()) {
    width += more->Glyph().Width() + more->Spacing();
    height = std::max(height, more->Glyph().Height());
  }
  int left = Left();
  // Right to left, the right edge stays put: at left 100, a width going from 80 to 60 moves left
  // to 120, and the edge remains at 180.
  if (UseRightToLeftReading() && width != Width()) left += Width() - width;
  SetBounds(left, Top(), width, height);
}

// ---------------------------------------------------------------------------------------------

TQVCustomMoreLabel::TQVCustomMoreLabel(ui::Component* owner) : TQVCustomLabel(owner) {
  dialogs_internal::RegisterGlyphResources();
  // A change of the picture repaints the label; UpdateGlyph suspends this handler during its own
  // loads.
  FGlyph.on_change = [this](ui::Picture&) { Invalidate(); };
  SetBounds(Left(), Top(), 200, 20);
  UpdateGlyph();
  SetTabStop(true);
  SetParentFont(true);
}

void TQVCustomMoreLabel::SetGlyph(const ui::Picture& value) { FGlyph.Assign(value); }

void TQVCustomMoreLabel::SetSpacing(int value) {
  if (value == FSpacing) return;
  FSpacing = value;
  AdjustBounds();
  Invalidate();
}

void TQVCustomMoreLabel::SetExpanded(bool value) {
  if (value == FExpanded) return;
  // Stored before the event fires, so a handler that reads Expanded() sees the new state. Setting
  // the same value again fires nothing.
  FExpanded = value;
  if (FExpanded)
    DoExpanded();
  else
    DoCollapsed();
  Invalidate();
}

void TQVCustomMoreLabel::DoCollapsed() {
  if (OnCollapsed) OnCollapsed(this);
}

void TQVCustomMoreLabel::DoExpanded() {
  if (OnExpanded) OnExpanded(this);
}

// Joins the action and the state: expanded with the mouse over it and no button down gives
// QVD_HIDEHOT. A held button counts only while the mouse is inside, and a disabled label stays
// COLD.
std::string TQVCustomMoreLabel::GlyphName() const {
  const char* state = "COLD";
  if (Enabled()) {
    bool pressed = FMouseInControl && (ui::Mouse::IsButtonDown(ui::MouseButton::mbLeft) ||
                                       ui::Mouse::IsButtonDown(ui::MouseButton::mbRight));
    if (pressed)
      state = "PRESS";
    else if (FMouseInControl)
      state = "HOT";
  }
  return std::string(FExpanded ? "QVD_HIDE" : "QVD_SHOW") + state;
}

void TQVCustomMoreLabel::UpdateGlyph() {
  ui::Bitmap& bitmap = FGlyph.GetBitmap();
  // The handler is set aside during the load. Paint calls this method, so a handler that
  // invalidates would make every paint request the next one.
  auto handler = std::move(FGlyph.on_change);
  bitmap.LoadFromResourceName(GlyphName());
  bitmap.SetTransparent(true);
  FGlyph.on_change = std::move(handler);
}

void TQVCustomMoreLabel::DoDrawText(TRect& rect, ui::TextFormat flags) {
  if (FGlyph.HasGraphic()) {
    if (UseRightToLeftReading())
      rect.right -= FGlyph.Width() + FSpacing;
    else
      rect.left += FGlyph.Width() + FSpacing;
  }
  TQVCustomLabel::DoDrawText(rect, flags);
}

void TQVCustomMoreLabel::Paint() {
  // The inherited Paint fills the whole client area, so the glyph has to be drawn after it.
  TQVCustomLabel::Paint();
  UpdateGlyph();
  int x = UseRightToLeftReading() ? Width() - FGlyph.Width() : 0;
  GetCanvas()->Draw(x, 0, *FGlyph.GetGraphic());
}

void TQVCustomMoreLabel::AdjustBounds() { TQVCustomLabel::AdjustBounds(); }

void TQVCustomMoreLabel::Click() {
  TQVCustomLabel::Click();
  SetExpanded(!FExpanded);
}

void TQVCustomMoreLabel::MouseEnter() {
  if (!FMouseInControl) {
    FMouseInControl = true;
    Invalidate();
  }
  TQVCustomLabel::MouseEnter();
}

void TQVCustomMoreLabel::MouseLeave() {
  if (FMouseInControl) {
    FMouseInControl = false;
    Invalidate();
  }
  TQVCustomLabel::MouseLeave();
}

void TQVCustomMoreLabel::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::mbLeft && CanFocus()) SetFocus();
  Invalidate();
  TQVCustomLabel::MouseDown(button, shift, x, y);
}

void TQVCustomMoreLabel::KeyPress(char16_t& key) {
  // The inherited handler gets the key by reference and runs first; if it changes the key, the
  // space test below sees the new value.
  TQVCustomLabel::KeyPress(key);
  if (key == u' ') Click();
}

bool TQVCustomMoreLabel::DialogChar(char16_t ch, ui::ShiftState) {
  if (!ui::IsAccel(ch, Caption()) || !CanFocus()) return false;
  SetFocus();
  // Toggles only if the focus really arrived, yet the character counts as handled either way.
  if (Focused()) Click();
  return true;
}

}  // namespace qz
