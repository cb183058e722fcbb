/*
 * Turns each drawing call into QPainter work on the QImage held by the impl. A call that needs the
 * surface first tests HandleAllocated and quietly does nothing without one; then it takes the
 * painter and sets up pen, brush or font from the canvas's own fields, so changes to those fields
 * count from the next call. Rectangles exclude their right and bottom edges. Text is measured and
 * broken into lines by the text measurer and layout code, and Qt paints the result. The methods
 * that read or write pixels directly call End() on the impl before they touch the image.
 */
#include "platform/ui/canvas.h"

#include <QGlyphRun>
#include <QLinearGradient>
#include <QPolygon>
#include <QTextLayout>
#include <deque>
#include <iterator>
#include <utility>

#include "platform/ui/graphics.h"
#include "platform/ui/internal/canvas_impl.h"
#include "platform/ui/internal/image_data.h"
#include "platform/ui/internal/qt_convert.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text_measurer.h"

namespace qz::ui {
namespace ui_internal {

// Borrows `image`: owned_image stays unset, so the caller must keep the image alive while the
// canvas is used. A null image gives a canvas whose HandleAllocated is false.
std::unique_ptr<CanvasImpl> CanvasOver(QImage* image) {
  auto impl = std::make_unique<CanvasImpl>();
  impl->image = image;
  return impl;
}

// The impl owns this image, and `image` points at it, so the drawing code handles owned and
// borrowed surfaces alike.
std::unique_ptr<CanvasImpl> CanvasWithImage(int width, int height) {
  auto impl = std::make_unique<CanvasImpl>();
  impl->owned_image = std::make_unique<QImage>(BlankImage(width, height));
  impl->image = impl->owned_image.get();
  return impl;
}

}  // namespace ui_internal

namespace {

using ui_internal::ToQColor;
using ui_internal::ToQRect;
using ui_internal::ToQString;

QPen MakePen(const Pen& pen) {
  if (pen.style == PenStyle::psClear) return QPen(Qt::NoPen);
  QPen q(ToQColor(pen.color));
  // Width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's transformation; widths of
  // 1 and less all map to it.
  q.setWidth(pen.width <= 1 ? 0 : pen.width);
  if (pen.style == PenStyle::psDash) q.setStyle(Qt::DashLine);
  if (pen.style == PenStyle::psDot) q.setStyle(Qt::DotLine);
  return q;
}

QBrush MakeBrush(const Brush& brush) {
  // Indexed by BrushStyle, so the entries must stay in the order of that enumeration.
  static constexpr Qt::BrushStyle kPatterns[kBrushStyleCount] = {
      Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
      Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  const auto index = static_cast<std::size_t>(brush.style);
  if (index >= std::size(kPatterns) || brush.style == BrushStyle::bsClear)
    return QBrush(Qt::NoBrush);
  return QBrush(ToQColor(brush.color), kPatterns[index]);
}

// The columns, from the start of the drawn line, of the glyphs of the character at `index` as
// `font` lays the line out in `direction`. Laid out, not summed from the left: right to left,
// leading blanks stand at the right and a right-to-left word's first letter is its rightmost.
std::pair<int, int> CharacterColumns(const QString& line, int index, const QFont& font,
                                     Qt::LayoutDirection direction) {
  QTextLayout layout(line, font);
  // Absolute left alignment keeps a right-to-left line starting at column 0 too; without it the
  // line would sit at the far end of the huge line width.
  QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setTextDirection(direction);
  layout.setTextOption(option);
  layout.beginLayout();
  // Wide enough that the text does not wrap, so a single line holds every character.
  layout.createLine().setLineWidth(1e6);
  layout.endLayout();
  QRectF glyphs;
  // One character may come back as several glyph runs, hence the union. With no run at all the
  // result is {0, 0}, and the caller's underline has no width.
  for (const QGlyphRun& run : layout.glyphRuns(index, 1)) glyphs |= run.boundingRect();
  return {qRound(glyphs.left()), qRound(glyphs.right())};
}

bool IsHatch(const Brush& brush) {
  return brush.style != BrushStyle::bsSolid && brush.style != BrushStyle::bsClear;
}

// Makes the painter fill with `brush`, the gaps of a hatch in `background` unless that is clNone.
void UseBrush(QPainter& p, const Brush& brush, Color background) {
  p.setBrush(MakeBrush(brush));
  const bool opaque = IsHatch(brush) && background != clNone;
  // Qt paints the gaps of a pattern only in opaque mode. The mode stays in the painter, so the
  // shape methods set it back to transparent after drawing; otherwise later text and dashed lines
  // could get a background as well.
  p.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  if (opaque) p.setBackground(QBrush(ToQColor(background)));
}

// Fills `rect` with `brush` as FillRect does.
void FillWithBrush(QPainter& p, const QRect& rect, const Brush& brush, Color background) {
  if (brush.style == BrushStyle::bsClear) return;
  // The gaps are filled first and the hatch goes over them, which leaves the painter's background
  // mode alone.
  if (IsHatch(brush) && background != clNone) p.fillRect(rect, ToQColor(background));
  p.fillRect(rect, MakeBrush(brush));
}

// The outline rectangle of a shape covering `r` (right and bottom edges outside).
QRect OutlineRect(const Rect& r) { return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1); }

}  // namespace

std::string_view BrushStyleName(BrushStyle style) {
  static constexpr std::string_view kNames[kBrushStyleCount] = {
      "bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
      "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
  // The unsigned cast turns a negative value into a huge index, so one comparison rejects both
  // ends; an unknown style gives an empty name.
  const auto index = static_cast<std::size_t>(style);
  return index < std::size(kNames) ? kNames[index] : std::string_view();
}

Canvas::Canvas(std::unique_ptr<ui_internal::CanvasImpl> impl) : impl_(std::move(impl)) {}
// Defined here because the unique_ptr needs the complete CanvasImpl to delete it, and the header
// only declares that type.
Canvas::~Canvas() = default;

bool Canvas::HandleAllocated() const { return impl_ && impl_->image && !impl_->image->isNull(); }

Size Canvas::SurfaceSize() const {
  if (!HandleAllocated()) return {};
  return {impl_->image->width(), impl_->image->height()};
}

void Canvas::FillRect(const Rect& rect) {
  if (!HandleAllocated()) return;
  FillWithBrush(impl_->Painter(), ToQRect(rect), brush_, hatch_background_);
}

// Uses the brush's colour whatever its style. For {0, 0, 10, 5} it fills rows 0 and 4 and columns
// 0 and 9.
void Canvas::FrameRect(const Rect& rect) {
  if (!HandleAllocated() || rect.IsEmpty()) return;
  QPainter& p = impl_->Painter();
  QColor c = ToQColor(brush_.color);
  p.fillRect(QRect(rect.left, rect.top, rect.Width(), 1), c);
  p.fillRect(QRect(rect.left, rect.bottom - 1, rect.Width(), 1), c);
  p.fillRect(QRect(rect.left, rect.top, 1, rect.Height()), c);
  p.fillRect(QRect(rect.right - 1, rect.top, 1, rect.Height()), c);
}

void Canvas::Rectangle(const Rect& rect) {
  if (!HandleAllocated() || rect.IsEmpty()) return;
  QPainter& p = impl_->Painter();
  // The fill covers the whole rectangle and the outline is drawn over its edge, so with a psClear
  // pen the brush still reaches the edge.
  FillWithBrush(p, ToQRect(rect), brush_, hatch_background_);
  p.setPen(MakePen(pen_));
  p.setBrush(Qt::NoBrush);
  // Qt's outline with a one-pixel pen reaches one pixel past the given size, which OutlineRect
  // takes off: {0, 0, 10, 10} becomes a 9 by 9 QRect whose outline covers columns 0 to 9.
  p.drawRect(OutlineRect(rect));
}

void Canvas::RoundRect(const Rect& rect, int corner_width, int corner_height) {
  if (!HandleAllocated() || rect.IsEmpty()) return;
  QPainter& p = impl_->Painter();
  p.setPen(MakePen(pen_));
  UseBrush(p, brush_, hatch_background_);
  // The arguments are full corner widths and heights, while Qt takes radii: a corner_width of 10
  // gives a radius of 5.
  p.drawRoundedRect(OutlineRect(rect), corner_width / 2.0, corner_height / 2.0);
  p.setBackgroundMode(Qt::TransparentMode);
}

void Canvas::Ellipse(const Rect& rect) {
  if (!HandleAllocated() || rect.IsEmpty()) return;
  QPainter& p = impl_->Painter();
  p.setPen(MakePen(pen_));
  UseBrush(p, brush_, hatch_background_);
  p.drawEllipse(OutlineRect(rect));
  p.setBackgroundMode(Qt::TransparentMode);
}

void Canvas::MoveTo(int x, int y) { pen_pos_ = {x, y}; }

void Canvas::LineTo(int x, int y) {
  Point from = pen_pos_;
  // The pen position moves before the early return, so a chain of LineTo calls keeps its place
  // even without a surface.
  pen_pos_ = {x, y};
  if (!HandleAllocated() || (from.x == x && from.y == y)) return;
  // The end point itself is not drawn.
  int dx = x - from.x, dy = y - from.y;
  // Qt draws its end point, so the line is cut by one pixel along its longer axis: (0, 0) to (5,
  // 0) is drawn to (4, 0), and (0, 0) to (5, 2) to (4, 2).
  int ex = x, ey = y;
  if (std::abs(dx) >= std::abs(dy))
    ex -= dx > 0 ? 1 : -1;
  else
    ey -= dy > 0 ? 1 : -1;
  QPainter& p = impl_->Painter();
  p.setPen(MakePen(pen_));
  p.drawLine(from.x, from.y, ex, ey);
}

// The order decides the corners. For {0, 0, 10, 10} with a one-pixel solid pen, the first pair
// covers (0, 9) up to (0, 1) and (0, 0) to (9, 0). The second pair runs down column 9 and back
// along row 9 to (0, 9), so the top right and bottom left corners end in `bottom_right`. The last
// target is left - 1 because LineTo leaves out its end point.
void Canvas::DrawBevel(const Rect& rect, Color top_left, Color bottom_right) {
  pen_.color = top_left;
  MoveTo(rect.left, rect.bottom - 1);
  LineTo(rect.left, rect.top);
  LineTo(rect.right, rect.top);
  pen_.color = bottom_right;
  MoveTo(rect.right - 1, rect.top);
  LineTo(rect.right - 1, rect.bottom - 1);
  LineTo(rect.left - 1, rect.bottom - 1);
}

void Canvas::Polygon(const std::vector<Point>& points) {
  if (!HandleAllocated() || points.empty()) return;
  QPolygon polygon;
  for (const Point& pt : points) polygon << QPoint(pt.x, pt.y);
  QPainter& p = impl_->Painter();
  p.setPen(MakePen(pen_));
  UseBrush(p, brush_, hatch_background_);
  // Qt joins the last point to the first, so callers need not repeat the first point.
  p.drawPolygon(polygon);
  p.setBackgroundMode(Qt::TransparentMode);
}

void Canvas::GradientFill(const Rect& rect, Color start, Color end, GradientDirection direction) {
  if (!HandleAllocated() || rect.IsEmpty()) return;
  QLinearGradient gradient;
  if (direction == GradientDirection::gdHorizontal) {
    // The colours change only along the line between the two points, so the fixed 0 on the other
    // axis has no effect.
    gradient = QLinearGradient(rect.left, 0, rect.right, 0);
  } else {
    gradient = QLinearGradient(0, rect.top, 0, rect.bottom);
  }
  gradient.setColorAt(0, ToQColor(start));
  gradient.setColorAt(1, ToQColor(end));
  impl_->Painter().fillRect(ToQRect(rect), gradient);
}

void Canvas::DrawFocusRect(const Rect& rect) {
  if (!HandleAllocated() || rect.IsEmpty()) return;
  QPainter& p = impl_->Painter();
  // Plain black dots are painted over the image, not inverted, so a second call with the same
  // rectangle does not remove them.
  QPen pen(QColor(0, 0, 0));
  pen.setStyle(Qt::DotLine);
  pen.setWidth(0);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawRect(OutlineRect(rect));
}

// Needs no surface; only the font and the current measurer matter.
Size Canvas::TextExtent(std::string_view text) {
  return CurrentTextMeasurer().TextExtent(font_, ToUtf16(text));
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  if (!HandleAllocated()) return;
  std::u16string text16 = ToUtf16(text);
  Size extent = CurrentTextMeasurer().TextExtent(font_, text16);
  QPainter& p = impl_->Painter();
  if (brush_.style != BrushStyle::bsClear) {
    p.fillRect(QRect(x, y, extent.cx, extent.cy), ToQColor(brush_.color));
  }
  p.setFont(ui_internal::ToQFont(font_));
  p.setPen(ToQColor(font_.GetColor()));
  // `y` is the top of the text, but Qt places text by its baseline, so the ascent is added.
  p.drawText(QPoint(x, y + CurrentTextMeasurer().Ascent(font_)), ToQString(text16));
  pen_pos_ = {x + extent.cx, y};
}

void Canvas::TextRect(const Rect& clip, int x, int y, std::string_view text) {
  if (!HandleAllocated()) return;
  QPainter& p = impl_->Painter();
  p.save();
  // The brush fills the whole clip rectangle here; it is then set to bsClear for the call so that
  // TextOut does not fill behind the text again, and put back afterwards.
  if (brush_.style != BrushStyle::bsClear) p.fillRect(ToQRect(clip), ToQColor(brush_.color));
  p.setClipRect(ToQRect(clip));
  Brush saved = brush_;
  brush_.style = BrushStyle::bsClear;
  TextOut(x, y, text);
  brush_ = saved;
  impl_->Painter().restore();
}

int Canvas::DrawText(std::string_view text, Rect& rect, TextFormat format) {
  // The temporary UTF-16 string lives until the full expression ends, so the view stays valid for
  // the whole call.
  return DrawText(std::u16string_view(ToUtf16(text)), rect, format);
}

int Canvas::DrawText(std::u16string_view text, Rect& rect, TextFormat format) {
  TextLayout layout = LayoutText(font_, text, rect, format);
  // Handled before the surface test, so measuring works on a canvas without an image. Only the
  // right and bottom of `rect` change.
  if (format & tfCalcRect) {
    rect.right = layout.bounds.right;
    rect.bottom = layout.bounds.bottom;
    return layout.height;
  }
  if (!HandleAllocated()) return layout.height;
  QPainter& p = impl_->Painter();
  // Clip, layout direction and font are set for this call alone; the restore at the end must match
  // this save.
  p.save();
  if (!(format & tfNoClip)) p.setClipRect(ToQRect(rect));
  // The paragraph's direction is the format's, not that of each line's first strong letter.
  p.setLayoutDirection((format & tfRtlReading) ? Qt::RightToLeft : Qt::LeftToRight);
  QFont qfont = ui_internal::ToQFont(font_);
  p.setFont(qfont);
  int ascent = CurrentTextMeasurer().Ascent(font_);
  for (const TextLine& line : layout.lines) {
    if (brush_.style != BrushStyle::bsClear) {
      p.fillRect(QRect(line.x, line.y, line.width, layout.line_height), ToQColor(brush_.color));
    }
    p.setPen(ToQColor(font_.GetColor()));
    p.drawText(QPoint(line.x, line.y + ascent), ToQString(line.text));
    if (line.underline >= 0) {
      const auto [left, right] =
          CharacterColumns(ToQString(line.text), line.underline, qfont, p.layoutDirection());
      // The underline is one pixel high, just below the baseline. With line.x 20, an ascent of 11
      // and columns 6 to 12 it starts at x 26, is 6 wide and lies 12 below the top of the line.
      p.fillRect(QRect(line.x + left, line.y + ascent + 1, right - left, 1),
                 ToQColor(font_.GetColor()));
    }
  }
  p.restore();
  return layout.height;
}

void Canvas::Draw(int x, int y, const Graphic& graphic) { Draw(x, y, graphic, true); }

void Canvas::Draw(int x, int y, const Graphic& graphic, bool enabled) {
  if (!HandleAllocated() || graphic.Empty()) return;
  QImage image = ui_internal::DrawableImage(graphic);
  if (!enabled) {
    // ARGB32 does not premultiply the colours, so the alpha can be halved without scaling them.
    // QImage copies on write, so the graphic's own pixels stay as they are.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int j = 0; j < grey.height(); ++j) {
      for (int i = 0; i < grey.width(); ++i) {
        QRgb px = grey.pixel(i, j);
        int g = qGray(px);
        // Opaque pure red has a qGray of 87, so it becomes (87, 87, 87) with alpha 127.
        grey.setPixel(i, j, qRgba(g, g, g, qAlpha(px) / 2));
      }
    }
    image = grey;
  }
  impl_->Painter().drawImage(QPoint(x, y), image);
}

void Canvas::StretchDraw(const Rect& rect, const Graphic& graphic) {
  if (!HandleAllocated() || graphic.Empty() || rect.IsEmpty()) return;
  impl_->Painter().drawImage(ToQRect(rect), ui_internal::DrawableImage(graphic));
}

void Canvas::CopyRect(const Rect& dest, Canvas& source, const Rect& source_rect) {
  if (!HandleAllocated() || !source.HandleAllocated()) return;
  source.impl_->End();
  // A deep copy taken before this canvas's painter is fetched, so `source` may be this canvas and
  // the two areas may overlap. Drawing the part into `dest` stretches it when the sizes differ.
  QImage part = source.impl_->image->copy(ToQRect(source_rect));
  QPainter& p = impl_->Painter();
  p.save();
  // Source mode replaces the destination pixels, alpha included, instead of blending the copy over
  // them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(ToQRect(dest), part);
  p.restore();
}

Color Canvas::GetPixel(int x, int y) const {
  if (!HandleAllocated() || !impl_->image->valid(x, y)) return clNone;
  impl_->End();
  return ui_internal::FromQColor(impl_->image->pixelColor(x, y));
}

void Canvas::SetPixel(int x, int y, Color color) {
  if (!HandleAllocated() || !impl_->image->valid(x, y)) return;
  impl_->End();
  impl_->image->setPixelColor(x, y, ToQColor(color));
}

void Canvas::FloodFill(int x, int y, Color color, FillStyle style) {
  if (!HandleAllocated() || !impl_->image->valid(x, y) || brush_.style == BrushStyle::bsClear)
    return;
  impl_->End();
  QImage& image = *impl_->image;
  // The alpha byte is masked off, so pixels are matched by colour alone.
  const QRgb key = ToQColor(color).rgb() & 0xFFFFFF;
  const QRgb fill = ToQColor(brush_.color).rgba();
  auto matches = [&](int px, int py) {
    bool same = (image.pixel(px, py) & 0xFFFFFF) == key;
    return style == FillStyle::fsSurface ? same : !same;
  };
  // Nothing is filled when the start pixel is not part of the area or already has the fill colour.
  if (!matches(x, y) || (image.pixel(x, y) == fill)) return;
  // Needed because a filled pixel can still match: with fsBorder, red filled up to a black border
  // is still not black, and without these marks its pixels would be queued forever.
  std::vector<bool> seen(static_cast<std::size_t>(image.width()) * image.height());
  std::deque<QPoint> queue{QPoint(x, y)};
  while (!queue.empty()) {
    QPoint pt = queue.front();
    queue.pop_front();
    if (!image.valid(pt)) continue;
    // Row by row: in an image 10 wide, (3, 2) is entry 23.
    std::size_t index = static_cast<std::size_t>(pt.y()) * image.width() + pt.x();
    if (seen[index] || !matches(pt.x(), pt.y())) continue;
    seen[index] = true;
    image.setPixel(pt, fill);
    // Neighbours are queued unchecked and tested when taken out. Only the four direct ones count,
    // so the fill does not slip through a diagonal gap.
    queue.push_back(pt + QPoint(1, 0));
    queue.push_back(pt - QPoint(1, 0));
    queue.push_back(pt + QPoint(0, 1));
    queue.push_back(pt - QPoint(0, 1));
  }
}

}  // namespace qz::ui
