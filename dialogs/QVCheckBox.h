// The own-drawn check box of the task dialog (the verification check box), which can be
// transparent over the dialog's painted background. A caption too long for its line wraps.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/QVTypes.h"
#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"
#include "platform/ui/standard_controls.h"

namespace qz {

class QZ_EXPORT TQVCustomCheckBox : public ui::CustomControl {
  QZ_UI_CLASS(TQVCustomCheckBox)
  explicit TQVCustomCheckBox(ui::Component* owner);

  ui::Alignment Alignment() const { return FAlignment; }
  void SetAlignment(ui::Alignment value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  bool Checked() const { return FChecked; }
  // Changes the state without firing OnClick.
  void SetChecked(bool value);
  ui::CheckBoxState State() const { return FState; }
  bool Transparent() const { return !(Style() & ui::csOpaque); }
  void SetTransparent(bool value);

  TRect BoxRect() const;
  TRect CaptionRect() const;
  // The height that shows the whole caption in a box `width` wide: one line's box (as high as
  // its font needs) while the caption fits its line, else its lines broken to fit (a word too
  // long breaks).
  int HeightForWidth(int width) const;
  virtual bool HitTestCaption(int x, int y) const;
  virtual void Toggle();
  virtual void DoClick();

  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;
  void KeyUp(std::uint16_t& key, ui::ShiftState shift) override;
  bool DialogChar(char16_t ch, ui::ShiftState shift) override;
  // A cancel-mode message: forgets a held space key.
  void CancelMode();

 protected:
  void Paint() override;
  virtual void DrawCheck(const TRect& rect);
  virtual void DrawCaption(const TRect& rect);
  virtual void DrawBackground();

 private:
  void SetState(ui::CheckBoxState value);
  // The caption as it wraps: leading blanks set it off a box at its left, so they become
  // `indent`, the offset of every line, and the text follows them.
  std::string_view WrappedCaption(int& indent) const;
  // The caption's lines at the caption area's `width`: 1 while it fits one line.
  int CaptionLines(int width) const;
  bool FChecked = false;
  ui::Alignment FAlignment = ui::Alignment::taLeftJustify;
  ui::Bitmap FCheckBitmap;
  std::string FCaption;
  bool FMouseInControl = false;
  ui::CheckBoxState FState = ui::CheckBoxState::cbUnchecked;
  bool FSpacePressed = false;
};

class QZ_EXPORT TQVCheckBox : public TQVCustomCheckBox {
  QZ_UI_CLASS(TQVCheckBox)
  explicit TQVCheckBox(ui::Component* owner) : TQVCustomCheckBox(owner) {}
};

}  // namespace qz
