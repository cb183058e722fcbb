/*
 * Lays out and paints a bar of image buttons. The bar decides the buttons' positions and sizes,
 * while each button paints itself and fetches the image list from its parent at that moment.
 * Changes to a button's style go back to the parent for a new layout.
 */
#include "platform/ui/tool_bar.h"

#include "platform/ui/canvas.h"

namespace qz::ui {
namespace {
constexpr int kSeparatorWidth = 8;
}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(ToolButton, SpeedButton)

ToolButton::ToolButton(Component* owner) : SpeedButton(owner) { SetFlat(true); }

void ToolButton::SetImageIndex(int index) {
  image_index_ = index;
  Invalidate();
}

void ToolButton::SetButtonStyle(ToolButtonStyle style) {
  button_style_ = style;
  // The width must be set before the parent aligns, because the layout reads a separator's own
  // width.
  if (style == ToolButtonStyle::tbsSeparator) SetWidth(kSeparatorWidth);
  if (Parent() != nullptr) Parent()->AlignControls();
  Invalidate();
}

void ToolButton::Paint() {
  Canvas& canvas = *GetCanvas();
  if (button_style_ == ToolButtonStyle::tbsSeparator) {
    canvas.GetBrush().style = BrushStyle::bsSolid;
    canvas.GetBrush().color = GetColor();
    canvas.FillRect(ClientRect());
    return;
  }
  SpeedButton::Paint();
  // Under any other kind of parent, or without a list, the button paints with no image.
  auto* bar = dynamic_cast<ToolBar*>(Parent());
  ImageList* images = bar != nullptr ? bar->Images() : nullptr;
  if (images == nullptr) return;
  // The image moves one pixel right and down while the button is pressed.
  const int offset = State() == SpeedButtonState::bsDown ? 1 : 0;
  images->Draw(canvas, (Width() - images->Width()) / 2 + offset,
               (Height() - images->Height()) / 2 + offset, image_index_, Enabled());
}

QZ_UI_DEFINE_COMPONENT_CLASS(ToolBar, CustomControl)

ToolBar::ToolBar(Component* owner) : CustomControl(owner) {
  SetControlStyle(Style() | csAcceptsControls);
  SetBounds(0, 0, 150, 29);
}

ToolBar::~ToolBar() { Destroying(); }

void ToolBar::SetImages(ImageList* images) {
  images_ = ComponentRef<ImageList>(images);
  for (int i = 0; i < ButtonCount(); ++i) Buttons(i)->Invalidate();
}

void ToolBar::SetButtonSize(int width, int height) {
  button_width_ = width;
  button_height_ = height;
  AlignControls();
}

int ToolBar::ButtonCount() const {
  int count = 0;
  for (int i = 0; i < ControlCount(); ++i) count += dynamic_cast<ToolButton*>(Controls(i)) ? 1 : 0;
  return count;
}

ToolButton* ToolBar::Buttons(int index) const {
  for (int i = 0; i < ControlCount(); ++i) {
    // `index` counts down on tool buttons alone, so other child controls are skipped. An index out
    // of range ends in null.
    if (auto* button = dynamic_cast<ToolButton*>(Controls(i)); button && index-- == 0)
      return button;
  }
  return nullptr;
}

void ToolBar::AlignControls() {
  if (IsDestroying()) return;
  int x = 0;
  for (int i = 0; i < ButtonCount(); ++i) {
    ToolButton* button = Buttons(i);
    // A hidden button takes no space. With the default size, a button, a default separator and
    // another button start at 0, 23 and 31.
    if (!button->Visible()) continue;
    const bool separator = button->ButtonStyle() == ToolButtonStyle::tbsSeparator;
    const int width = separator ? button->Width() : button_width_;
    button->SetBounds(x, 0, width, button_height_);
    x += width;
  }
  CustomControl::AlignControls();
}

void ToolBar::Paint() {
  Canvas& canvas = *GetCanvas();
  canvas.GetBrush().style = BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(ClientRect());
}

}  // namespace qz::ui
