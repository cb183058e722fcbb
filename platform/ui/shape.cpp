/*
 * Draws one figure with a stored pen and brush. The setters store a value and invalidate, and
 * Paint later gives pen and brush to the canvas and fits the figure into FigureRect.
 */
#include "platform/ui/shape.h"

#include <algorithm>

namespace qz::ui {

QZ_UI_DEFINE_COMPONENT_CLASS(Shape, CustomControl)

Shape::Shape(Component* owner) : CustomControl(owner) { SetBounds(0, 0, 65, 65); }

void Shape::SetShape(ShapeType shape) {
  shape_ = shape;
  Invalidate();
}

void Shape::SetBrush(const Brush& brush) {
  brush_ = brush;
  Invalidate();
}

void Shape::SetPen(const Pen& pen) {
  pen_ = pen;
  Invalidate();
}

Rect Shape::FigureRect() const {
  Rect r = ClientRect();
  // The pen is drawn inside the control.
  const int inset = pen_.style == PenStyle::psClear ? 0 : pen_.width / 2;
  // A pen 5 wide gives 5 / 2 = 2 pixels on each side; a clear pen takes no room.
  r = r.Inflated(-inset, -inset);
  if (shape_ == ShapeType::stSquare || shape_ == ShapeType::stRoundSquare ||
      shape_ == ShapeType::stCircle) {
    const int side = std::min(r.Width(), r.Height());
    // In a 65 by 41 rectangle, side is 41 and left moves by (65 - 41) / 2 = 12.
    const int left = r.left + (r.Width() - side) / 2, top = r.top + (r.Height() - side) / 2;
    r = {left, top, left + side, top + side};
  }
  return r;
}

void Shape::Paint() {
  Canvas& canvas = *GetCanvas();
  canvas.GetBrush() = brush_;
  canvas.GetPen() = pen_;
  const Rect r = FigureRect();
  const int corner = std::min(r.Width(), r.Height()) / 4;
  switch (shape_) {
    case ShapeType::stRectangle:
    case ShapeType::stSquare:
      canvas.Rectangle(r);
      break;
    case ShapeType::stRoundRect:
    case ShapeType::stRoundSquare:
      canvas.RoundRect(r, corner, corner);
      break;
    case ShapeType::stEllipse:
    case ShapeType::stCircle:
      canvas.Ellipse(r);
      break;
  }
}

}  // namespace qz::ui
