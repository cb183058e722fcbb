// The task dialog's own painting: backgrounds, the header band with its caption and image, the
// instruction band and icon, the main icon, the button bar, the footer and the expanded band in
// the footer, their separators and the border. Every text that wraps is a child control.
#include <memory>
#include <string>

#include "dialogs/QVDialog.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/os_version.h"
#include "platform/ui/system_icons.h"

namespace qz {
namespace {

// Light grey (each channel 223) from OS version 6 on; 192 before is not built.
constexpr TColor kSeparatorColor = 14671839;

TColor SeparatorColor() {
  static_assert(ui::OsVersion::Major() >= 6);
  return VclStyleServices().Enabled() ? VclStyleServices().GetSystemColor(kSeparatorColor)
                                      : kSeparatorColor;
}

void FillRect(ui::Canvas& canvas, const TRect& rect, TColor color) {
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = color;
  canvas.FillRect(rect);
}

void HorizontalLine(ui::Canvas& canvas, int left, int right, int y, TColor color) {
  canvas.GetPen().width = 1;
  canvas.GetPen().style = ui::PenStyle::psSolid;
  canvas.GetPen().color = color;
  canvas.MoveTo(left, y);
  canvas.LineTo(right, y);
}

// Keeps a canvas's brush and gives it back when the scope ends.
class BrushKeeper {
 public:
  explicit BrushKeeper(ui::Canvas& canvas) : canvas_(canvas), brush_(canvas.GetBrush()) {}
  ~BrushKeeper() { canvas_.GetBrush() = brush_; }
  BrushKeeper(const BrushKeeper&) = delete;
  BrushKeeper& operator=(const BrushKeeper&) = delete;

 private:
  ui::Canvas& canvas_;
  ui::Brush brush_;
};

}  // namespace

// The OS reports version 10: the shield is a system icon like the others (the bitmaps of the
// older versions are not built). Null for tdiNone and tdiCustom.
std::unique_ptr<ui::Graphic> TQVCustomDialog::CreateGraphic(TTaskDialogIcon Icon,
                                                            TQVIconSize IconSize) {
  bool is_resource = false;
  const int id = GetIcon(Icon, is_resource);
  if (id == 0) return nullptr;
  return ui::LoadSystemIcon(id, IconPixels(IconSize));
}

void TQVCustomDialog::Paint() {
  if (!FForm) return;
  ui::Canvas* canvas = FForm->GetCanvas();
  if (canvas == nullptr || !canvas->HandleAllocated() || IsDestroying() || FCalcAutosizing ||
      FCalcLayout) {
    return;
  }
  const TRect client = FForm->ClientRect();
  ui::Bitmap buffer(client.Width(), client.Height());
  PaintBuffer(buffer.GetCanvas());
  canvas->CopyRect(client, buffer.GetCanvas(), client);
}

void TQVCustomDialog::PaintBuffer(ui::Canvas& Canvas) {
  const TRect client = FForm ? FForm->ClientRect() : TRect{0, 0, FClientWidth, FClientHeight};
  FillRect(Canvas, client, FForm ? FForm->GetColor() : FColor);
  if (FHeader->Visible()) PaintHeader(Canvas, GetRect(psHeader));
  PaintMainInstruction(Canvas, GetRect(psInstruction));
  PaintGlyph(Canvas, GetRect(psGlyph));
  PaintButtonBar(Canvas, GetRect(psButtonBar));
  if (FFooter->Visible() || (FExpando->ShowInFooter() && FExpando->Visible())) PaintFooter(Canvas);
  if (FBorder->Visible() && !FEmulateMessageDlg) {
    Canvas.GetBrush().style = ui::BrushStyle::bsClear;
    Canvas.GetPen().style = ui::PenStyle::psSolid;
    Canvas.GetPen().color = FBorder->Color();
    Canvas.GetPen().width = FBorder->Width();
    TRect frame = client;
    if (FBorder->Width() > 1)
      frame = {frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    Canvas.Rectangle(frame);
  }
}

void TQVCustomDialog::PaintHeader(ui::Canvas& Canvas, const TRect& Rect) {
  BrushKeeper brush(Canvas);
  const TTaskDialogIcon icon = FHeader->Icon();
  const ui::Picture& glyph = FHeader->Glyph();
  int width = 0, height = 0;
  HeaderImageSize(width, height);
  const bool right = HeaderImageOnRight();
  TPoint offset;
  const TRect band = HeaderTextBand(Rect, offset);
  // Buffered, the text stops at the band's edge (a band held lower shows what it holds).
  const TQVBackground background(FHeader->Color(), &FHeader->Gradient(), EmptyRect, true, false);
  // The text's place stops before an image's column on the right, the band's background does
  // not: it is painted over the whole band, and the text is drawn over what it painted.
  const TRect painted{band.left, band.top, band.left + band.right, band.top + band.bottom};
  const TQVBackground behind(ui::clNone, nullptr, painted, true, false);
  if (right) {
    TQVCaption::PaintCaption(Canvas, std::string(), background, FHeader->Font(), Rect.left,
                             Rect.top, Rect.right, Rect.bottom, offset, FForm.get(), FBiDiMode);
  }
  TQVCaption::PaintCaption(Canvas, FHeader->Text(), right ? behind : background, FHeader->Font(),
                           band.left, band.top, band.right, band.bottom, offset, FForm.get(),
                           FBiDiMode);

  if (icon == tdiNone || width == 0 || height == 0) return;
  const int top = Rect.top + FVertSpacing;
  const int left = right ? Rect.right - FHorzSpacing - width : Rect.left + FHorzSpacing;
  const TRect image{left, top, left + width, top + height};
  if (icon == tdiCustom) {
    glyph.GetGraphic()->SetTransparent(true);
    Canvas.StretchDraw(image, *glyph.GetGraphic());
  } else if (std::unique_ptr<ui::Graphic> graphic = CreateGraphic(icon, FHeader->IconSize())) {
    Canvas.Draw(image.left, image.top, *graphic);
  }
}

// NOTE: the instruction band is filled on the canvas being painted (the whole paint goes through
// one buffer), not on the window's canvas.
void TQVCustomDialog::PaintMainInstruction(ui::Canvas& Canvas, const TRect& Rect) {
  if (FInstruction->Color() != ui::clNone && (FMainIcon == tdiNone || FInstruction->ShowAtTop())) {
    FillRect(Canvas, GetRect(psInstructBounds), FInstruction->Color());
  }
  if (!FInstruction->GlyphAvailable()) return;
  if (FInstruction->HasGlyph()) {
    if (std::unique_ptr<ui::Graphic> graphic = CreateGraphic(FInstruction->Icon(), isLarge)) {
      Canvas.Draw(Rect.left - graphic->Width() - 8, Rect.top, *graphic);
    }
    return;
  }
  const ui::Picture& glyph = FInstruction->Glyph();
  if (!glyph.HasGraphic()) return;
  glyph.GetGraphic()->SetTransparent(true);
  const int left = FInstruction->Text().empty() ? Rect.left : Rect.left - glyph.Width() - AFFS(8);
  Canvas.Draw(left, Rect.top, *glyph.GetGraphic());
}

void TQVCustomDialog::PaintMoreLines(ui::Canvas&, const TRect&) {}

void TQVCustomDialog::PaintGlyph(ui::Canvas& Canvas, const TRect& Rect) {
  if (!FGlyph.HasGraphic()) return;
  FillRect(Canvas, Rect, WindowColor());
  FGlyph.GetGraphic()->SetTransparent(true);
  Canvas.Draw(Rect.left, Rect.top, *FGlyph.GetGraphic());
}

void TQVCustomDialog::PaintMoreFooter(ui::Canvas&, const TRect&) {}

void TQVCustomDialog::PaintButtonBar(ui::Canvas& Canvas, const TRect& Rect) {
  if (!FButtonBar->Visible()) return;
  FillRect(Canvas, Rect, FButtonBar->Color());
  if (FButtonBar->ShowDivider())
    HorizontalLine(Canvas, Rect.left, Rect.right, Rect.top, SeparatorColor());
}

void TQVCustomDialog::PaintFooterSeparator(ui::Canvas& Canvas, const TRect& Rect) {
  HorizontalLine(Canvas, Rect.left, Rect.right, Rect.top, SeparatorColor());
  HorizontalLine(Canvas, Rect.left, Rect.right, Rect.top + 1, ui::clWhite);
}

// The footer's image is drawn only with the footer itself: the expanded text alone in the
// footer has no footer rectangle to place it in.
void TQVCustomDialog::PaintFooter(ui::Canvas& Canvas) {
  const bool moving = FExpanding || FCollapsing;
  if (FFooter->Visible() || moving) {
    const TRect footer = GetRect(psFooter);
    FillRect(Canvas, footer, FFooter->Color());
    PaintFooterSeparator(Canvas, footer);
  }
  const TTaskDialogIcon icon = FFooter->Icon();
  if (icon != tdiNone && FFooter->Visible()) {
    TRect r = GetRect(psFooter);
    r.left += AFFS(12);
    r.top += AFFS(11);
    const ui::Picture& glyph = FFooter->Glyph();
    const bool custom = icon == tdiCustom;
    const int width = custom ? glyph.Width() : AFFS(16);
    const int height = custom ? glyph.Height() : AFFS(16);
    const bool right = FFooter->ImageAlignment() == qvImageAlignRight;
    int left = right ? r.right - width - FHorzSpacing : r.left;
    // Right to left the footer is mirrored.
    if (FBiDiMode == ui::BiDiMode::bdRightToLeft) left = FClientWidth - left - width;
    const TRect image{left, r.top, left + width, r.top + height};
    if (custom) {
      if (glyph.HasGraphic()) {
        glyph.GetGraphic()->SetTransparent(true);
        Canvas.StretchDraw(image, *glyph.GetGraphic());
      }
    } else if (std::unique_ptr<ui::Graphic> graphic = CreateGraphic(icon, isSmall)) {
      Canvas.Draw(image.left, image.top, *graphic);
    }
  }
  if ((IsExpanded() || moving) && FExpando->ShowInFooter()) {
    const TRect more = GetRect(psMoreFooter);
    FillRect(Canvas, more, FButtonBar->Color());
    PaintFooterSeparator(Canvas, more);
  }
}

}  // namespace qz
