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

  void Click() override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;

 private:
  void OpenTarget();

  std::string jump_;
  ui::Color active_color_ = ui::clPurple;
  ui::Color inactive_color_ = ui::clBlue;
  bool jump_underline_ = true;
  int counter_ = 0;
};

}  // namespace qz::design
