/*
 * Resizes the control next to a bar by dragging. MouseDown finds that neighbour and records its
 * size, the pointer's position and the largest size allowed; MouseMove turns the pointer's
 * distance from there into a clamped size; MouseUp ends the drag and raises OnMoved. A non-null
 * dragged_ marks a drag in progress between these calls.
 */
#include "platform/ui/splitter.h"

#include <algorithm>

#include "platform/ui/canvas.h"

namespace qz::ui {
namespace {

bool Aligned(const Control& control, Align align) {
  return control.Visible() && control.GetAlign() == align;
}

// How much of the parent's extent along the splitter's axis the aligned controls leave free.
int FreeExtent(const WinControl& parent, bool horizontal) {
  // For a vertical bar this sums left and right controls, the splitter itself included: in a
  // client 400 wide with a left panel of 100 and a splitter of 3, 297 stay free.
  int used = 0;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const Control& c = *parent.Controls(i);
    if (!c.Visible()) continue;
    const Align a = c.GetAlign();
    if (horizontal && (a == Align::alTop || a == Align::alBottom)) used += c.Height();
    if (!horizontal && (a == Align::alLeft || a == Align::alRight)) used += c.Width();
  }
  const Rect client = parent.ClientRect();
  return (horizontal ? client.Height() : client.Width()) - used;
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(Splitter, CustomControl)

Splitter::Splitter(Component* owner) : CustomControl(owner) {
  SetBounds(0, 0, 3, 100);
  SetAlign(Align::alLeft);
  SetCursor(crHSplit);
}

bool Splitter::Horizontal() const {
  return GetAlign() == Align::alTop || GetAlign() == Align::alBottom;
}

Control* Splitter::Neighbour() const {
  if (Parent() == nullptr) return nullptr;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    Control* c = Parent()->Controls(i);
    if (c == this || !Aligned(*c, GetAlign())) continue;
    switch (GetAlign()) {
      case Align::alLeft:
        // The edges must meet exactly, so of several controls aligned left the one touching the
        // splitter is chosen.
        if (c->Left() + c->Width() == Left()) return c;
        break;
      case Align::alRight:
        if (c->Left() == Left() + Width()) return c;
        break;
      case Align::alTop:
        if (c->Top() + c->Height() == Top()) return c;
        break;
      case Align::alBottom:
        if (c->Top() == Top() + Height()) return c;
        break;
      default:
        break;
    }
  }
  return nullptr;
}

void Splitter::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  CustomControl::MouseDown(button, shift, x, y);
  if (button != MouseButton::mbLeft) return;
  Control* neighbour = Neighbour();
  if (neighbour == nullptr) return;
  dragged_ = ComponentRef<Control>(neighbour);
  start_size_ = Horizontal() ? neighbour->Height() : neighbour->Width();
  // Resizing the neighbour can move the splitter under the pointer; adding Left() or Top() cancels
  // that, where x or y alone would jump.
  start_pos_ = Horizontal() ? Top() + y : Left() + x;
  // With 297 pixels free and a minimum of 30, a neighbour of 100 may grow to 100 + 297 - 30 = 367.
  max_size_ = start_size_ + FreeExtent(*Parent(), Horizontal()) - min_size_;
}

int Splitter::ClampedSize(int delta) const {
  const bool grows_forward = GetAlign() == Align::alLeft || GetAlign() == Align::alTop;
  // For right and bottom alignment the neighbour lies beyond the splitter, so a drag of +10 makes
  // it 10 smaller.
  const int size = start_size_ + (grows_forward ? delta : -delta);
  // When the parent is too small for both minimums, max_size_ falls below min_size_, and the inner
  // max lets the minimum win.
  return std::max(min_size_, std::min(size, std::max(max_size_, min_size_)));
}

void Splitter::MouseMove(ShiftState shift, int x, int y) {
  CustomControl::MouseMove(shift, x, y);
  // The split cursor follows the alignment, unless the cursor was set to another.
  if (GetCursor() == crHSplit || GetCursor() == crVSplit)
    SetCursor(Horizontal() ? crVSplit : crHSplit);
  Control* neighbour = dragged_.get();
  if (neighbour == nullptr) return;
  const int size = ClampedSize((Horizontal() ? Top() + y : Left() + x) - start_pos_);
  if (Horizontal()) {
    neighbour->SetHeight(size);
  } else {
    neighbour->SetWidth(size);
  }
}

void Splitter::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  CustomControl::MouseUp(button, shift, x, y);
  Control* neighbour = dragged_.get();
  // Cleared before OnMoved runs, so a handler finds the drag already over.
  dragged_ = ComponentRef<Control>();
  if (neighbour == nullptr || button != MouseButton::mbLeft) return;
  const int size = Horizontal() ? neighbour->Height() : neighbour->Width();
  if (size != start_size_ && OnMoved) OnMoved(this);
}

void Splitter::Paint() {
  if (OnPaint) {
    OnPaint(this);
    return;
  }
  Canvas& canvas = *GetCanvas();
  canvas.GetBrush().color = GetColor();
  canvas.GetBrush().style = BrushStyle::bsSolid;
  canvas.FillRect(ClientRect());
}

}  // namespace qz::ui
