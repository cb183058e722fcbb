#include "design/apiexplorer/internal/page_controls.h"

namespace qz::apiexplorer_internal {

ui::Font PageFont(int pixels, const char* name) {
  ui::Font font;
  font.SetName(name);
  font.SetHeight(-pixels);
  return font;
}

ui::Panel* MakePanel(ui::Component& owner, ui::WinControl* parent, const char* name) {
  auto* panel = MakeControl<ui::Panel>(owner, parent, name);
  panel->SetBevelOuter(ui::BevelStyle::bvNone);
  panel->SetCaption("");
  panel->SetParentColor(true);
  return panel;
}

ui::Label* MakeLabel(ui::Component& owner, ui::WinControl* parent, const char* name,
                     const char* caption, int pixels) {
  auto* label = MakeControl<ui::Label>(owner, parent, name);
  label->SetCaption(caption);
  label->SetParentFont(false);
  label->SetFont(PageFont(pixels));
  label->SetAutoSize(true);
  return label;
}

ui::Label* MakeLink(ui::Component& owner, ui::WinControl* parent, const char* name,
                    const char* caption) {
  auto* label = MakeLabel(owner, parent, name, caption);
  label->GetFont().SetStyle(ui::fsUnderline);
  label->SetCursor(ui::crHandPoint);
  label->SetTabStop(true);  // reached by Tab, clicked by Enter or Space
  return label;
}

void TopAligned(ui::Control* control, int top, ui::Margins margins) {
  control->SetTop(top);
  control->SetMargins(margins);
  control->SetAlignWithMargins(true);
  control->SetAlign(ui::Align::alTop);
}

ui::ScrollBox* MakePageScrollBox(ui::Component& owner, ui::WinControl* parent) {
  auto* box = MakeControl<ui::ScrollBox>(owner, parent, "ScrollBox");
  box->SetParentColor(true);
  box->VertScrollBar().SetIncrement(96);
  box->VertScrollBar().SetTracking(true);
  box->SetAlign(ui::Align::alClient);
  box->OnMouseWheel = [box](ui::Object*, ui::ShiftState, int wheel_delta, ui::Point,
                            bool& handled) {
    handled = box->VertScrollBar().ScrollByWheel(wheel_delta);
  };
  return box;
}

}  // namespace qz::apiexplorer_internal
