#include "platform/ui/frame.h"

#include "platform/ui/canvas.h"

namespace qz::ui {

QZ_UI_DEFINE_COMPONENT_CLASS(Frame, CustomControl)

Frame::Frame(Component* owner) : CustomControl(owner) {
  SetControlStyle(Style() | csAcceptsControls);
  SetBounds(0, 0, 320, 240);
  SetTabStop(false);
}

Frame::~Frame() { Destroying(); }

void Frame::Paint() {
  Canvas& canvas = *GetCanvas();
  canvas.GetBrush().style = BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(ClientRect());
}

}  // namespace qz::ui
