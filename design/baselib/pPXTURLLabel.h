// A label that opens a web or mail link when clicked: `Jump` when set, else the caption ("mailto:"
// in front when it holds an "@"). Links go through ui::OpenUrl only (http, https and mailto, an
// argument vector, never a shell); a link that cannot be opened disables the label.
#pragma once

#include <string>

#include "platform/qz_export.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {

class QZ_EXPORT TPXTURLLabel : public ui::Label {
  QZ_UI_CLASS(TPXTURLLabel)
  // The defaults, which a form does not store.
  static constexpr ui::Color kDefaultActiveColor = ui::clPurple;
  static constexpr ui::Color kDefaultInActiveColor = ui::clBlue;
  static constexpr bool kDefaultJumpUnderline = true;
  explicit TPXTURLLabel(ui::Component* owner);

  const std::string& Jump() const { return jump_; }
  void SetJump(const std::string& jump) { jump_ = jump; }
  ui::Color ActiveColor() const { return active_color_; }
  void SetActiveColor(ui::Color color) { active_color_ = color; }
  ui::Color InActiveColor() const { return inactive_color_; }
  void SetInActiveColor(ui::Color color);
  bool JumpUnderline() const { return jump_underline_; }
  void SetJumpUnderline(bool on);
  // How often the left button went down on the label (or Execute ran).
  int Counter() const { return counter_; }
  void ResetCounter();
  // As a left-button press followed by a click.
  void Execute();

  // The link a click opens: the trimmed Jump, else the caption (as mail link when it has an "@").
  std::string Target() const;

  // The theme's colour for links, shown in place of the default InActiveColor (blue, which does
  // not read on dark backgrounds); clNone shows the default itself. A colour of one's own is
  // always shown as it is.
  void SetThemeLinkColor(ui::Color color);

  void Click() override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;

 private:
  void OpenTarget();
  // The font colour while the link is not pressed.
  ui::Color ShownInActiveColor() const;

  std::string jump_;
  ui::Color active_color_ = kDefaultActiveColor;
  ui::Color inactive_color_ = kDefaultInActiveColor;
  ui::Color theme_link_color_ = ui::clNone;
  bool jump_underline_ = kDefaultJumpUnderline;
  int counter_ = 0;
};

}  // namespace qz::design
