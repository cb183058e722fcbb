// A shape: a rectangle, square, rounded rectangle or square, ellipse or circle, outlined with its
// pen and filled with its brush. Squares and circles take the shorter side, centred.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"

namespace qz::ui {

enum class ShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class QZ_EXPORT Shape : public CustomControl {
  QZ_UI_CLASS(Shape)
  explicit Shape(Component* owner);

  ShapeType GetShape() const { return shape_; }
  void SetShape(ShapeType shape);
  const Brush& GetBrush() const { return brush_; }
  void SetBrush(const Brush& brush);
  const Pen& GetPen() const { return pen_; }
  void SetPen(const Pen& pen);
  // Where the figure is drawn in the client area.
  Rect FigureRect() const;

 protected:
  void Paint() override;

 private:
  ShapeType shape_ = ShapeType::stRectangle;
  Brush brush_;
  Pen pen_;
};

}  // namespace qz::ui
