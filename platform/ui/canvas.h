// A canvas draws on an image: the buffer of an own-drawn control while it paints, a bitmap, or the
// small measuring surface of the screen. Brush, pen and font are read at each call, as on the
// platform's canvas. Text extents and DrawText layout come from the current text measurer.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/text_format.h"
#include "platform/ui/types.h"

namespace qz::ui {

class Graphic;

// The platform's brush styles in its order. The six hatch styles draw lines of the brush colour
// 8 pixels apart; their gaps show the canvas's hatch background.
enum class BrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,  // lines from top left to bottom right
  bsBDiagonal,  // lines from bottom left to top right
  bsCross,
  bsDiagCross
};
inline constexpr int kBrushStyleCount = 8;
// The style's enumeration name ("bsSolid" ... "bsDiagCross").
QZ_EXPORT std::string_view BrushStyleName(BrushStyle style);

struct Brush {
  Color color = clWhite;
  BrushStyle style = BrushStyle::bsSolid;
  bool operator==(const Brush&) const = default;
};

enum class PenStyle { psSolid, psDash, psDot, psClear };
struct Pen {
  Color color = clBlack;
  int width = 1;
  PenStyle style = PenStyle::psSolid;
};

enum class GradientDirection { gdHorizontal = 0, gdVertical = 1 };
enum class FillStyle { fsSurface, fsBorder };

namespace ui_internal {
struct CanvasImpl;
}

class QZ_EXPORT Canvas {
 public:
  explicit Canvas(std::unique_ptr<ui_internal::CanvasImpl> impl);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Font& GetFont() { return font_; }
  void SetFont(const Font& font) { font_.Assign(font); }
  Brush& GetBrush() { return brush_; }
  Pen& GetPen() { return pen_; }
  // What fills the gaps of a hatched brush: clNone (the default) leaves what is below.
  Color HatchBackground() const { return hatch_background_; }
  void SetHatchBackground(Color color) { hatch_background_ = color; }
  // False while the canvas has no surface to draw on.
  bool HandleAllocated() const;
  Size SurfaceSize() const;

  void FillRect(const Rect& rect);   // brush (with its hatch)
  void FrameRect(const Rect& rect);  // one-pixel frame in the brush colour
  void Rectangle(const Rect& rect);  // pen outline, brush inside
  void RoundRect(const Rect& rect, int corner_width, int corner_height);
  void Ellipse(const Rect& rect);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);  // excludes the end point
  // The one-pixel edge of a raised or sunken box, drawn with the pen: top and left in
  // `top_left`, right and bottom in `bottom_right` (the pen keeps that colour).
  void DrawBevel(const Rect& rect, Color top_left, Color bottom_right);
  Point PenPos() const { return pen_pos_; }
  void Polygon(const std::vector<Point>& points);
  void GradientFill(const Rect& rect, Color start, Color end, GradientDirection direction);
  void DrawFocusRect(const Rect& rect);

  void TextOut(int x, int y, std::string_view text);
  void TextRect(const Rect& clip, int x, int y, std::string_view text);
  Size TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) { return TextExtent(text).cy; }
  // Draws (or with tfCalcRect measures, adjusting `rect`) and returns the text height.
  int DrawText(std::string_view text, Rect& rect, TextFormat format);
  int DrawText(std::u16string_view text, Rect& rect, TextFormat format);

  void Draw(int x, int y, const Graphic& graphic);
  // Draws greyed when `enabled` is false.
  void Draw(int x, int y, const Graphic& graphic, bool enabled);
  void StretchDraw(const Rect& rect, const Graphic& graphic);
  void CopyRect(const Rect& dest, Canvas& source, const Rect& source_rect);

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Fills the area around (x, y): fsSurface fills the pixels of `color`, fsBorder all pixels up
  // to a border of `color`; the brush gives the fill colour.
  void FloodFill(int x, int y, Color color, FillStyle style);

  ui_internal::CanvasImpl& Impl() { return *impl_; }

 private:
  std::unique_ptr<ui_internal::CanvasImpl> impl_;
  Font font_;
  Brush brush_;
  Pen pen_;
  Color hatch_background_ = clNone;
  Point pen_pos_;
};

}  // namespace qz::ui
