#include "design/baselib/pPXTURLLabel.h"

#include "platform/rtl/ascii_text.h"
#include "platform/ui/url_opener.h"

namespace qz::design {

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTURLLabel, ui::Label)

TPXTURLLabel::TPXTURLLabel(ui::Component* owner) : ui::Label(owner) {
  GetFont().SetColor(inactive_color_);
  GetFont().SetStyle(GetFont().Style() | ui::fsUnderline);
  SetCursor(ui::crHandPoint);
}

void TPXTURLLabel::SetInActiveColor(ui::Color color) {
  inactive_color_ = color;
  GetFont().SetColor(ShownInActiveColor());
}

void TPXTURLLabel::SetThemeLinkColor(ui::Color color) {
  const bool shown = GetFont().GetColor() == ShownInActiveColor();
  theme_link_color_ = color;
  if (shown) GetFont().SetColor(ShownInActiveColor());
}

ui::Color TPXTURLLabel::ShownInActiveColor() const {
  return inactive_color_ == kDefaultInActiveColor && theme_link_color_ != ui::clNone
             ? theme_link_color_
             : inactive_color_;
}

void TPXTURLLabel::SetJumpUnderline(bool on) {
  jump_underline_ = on;
  const ui::FontStyles style = GetFont().Style();
  GetFont().SetStyle(on ? style | ui::fsUnderline : style & ~ui::fsUnderline);
}

void TPXTURLLabel::ResetCounter() {
  counter_ = 0;
  GetFont().SetColor(ShownInActiveColor());
  if (jump_underline_) GetFont().SetStyle(GetFont().Style() | ui::fsUnderline);
}

void TPXTURLLabel::Execute() {
  ++counter_;
  GetFont().SetColor(active_color_);
  OpenTarget();
}

std::string TPXTURLLabel::Target() const {
  if (!rtl::TrimBlanks(jump_).empty()) return std::string(rtl::TrimBlanks(jump_));
  if (Caption().find('@') != std::string::npos) return "mailto:" + Caption();
  return Caption();
}

// The click opens the link in place of the inherited handling (no OnClick).
void TPXTURLLabel::Click() { OpenTarget(); }

void TPXTURLLabel::OpenTarget() {
  if (!ui::OpenUrl(Target())) SetEnabled(false);
}

void TPXTURLLabel::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::mbLeft) {
    ++counter_;
    GetFont().SetColor(active_color_);
  }
  ui::Label::MouseDown(button, shift, x, y);
}

void TPXTURLLabel::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::mbLeft) GetFont().SetColor(ShownInActiveColor());
  ui::Label::MouseUp(button, shift, x, y);
}

}  // namespace qz::design
