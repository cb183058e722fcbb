// A focusable own-drawn label and the expander label of the task dialog: a label with a show/hide
// glyph in front of its caption that toggles Expanded when clicked and reports the change.
#pragma once

#include <string>

#include "dialogs/QVTypes.h"
#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"

namespace qz {

class QZ_EXPORT TQVCustomLabel : public ui::CustomControl {
  QZ_UI_CLASS(TQVCustomLabel)
  explicit TQVCustomLabel(ui::Component* owner);

  // The label's own caption (not the window text).
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  void SetAutoSize(bool value) override;
  // Measures and sets the size (only with AutoSize, a parent and not while loading).
  virtual void AdjustBounds();

 protected:
  void Paint() override;
  void FontChanged() override;
  virtual void DoDrawText(TRect& rect, ui::TextFormat flags);
  // The canvas being painted, or the screen's for measuring.
  ui::Canvas& DrawCanvas() const;

 private:
  std::string FCaption;
};

class QZ_EXPORT TQVCustomMoreLabel : public TQVCustomLabel {
  QZ_UI_CLASS(TQVCustomMoreLabel)
  explicit TQVCustomMoreLabel(ui::Component* owner);

  ui::Picture& Glyph() { return FGlyph; }
  void SetGlyph(const ui::Picture& value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int value);
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool value);
  bool MouseInControl() const { return FMouseInControl; }
  ui::NotifyEvent OnCollapsed, OnExpanded;

  void Click() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void KeyPress(char16_t& key) override;
  bool DialogChar(char16_t ch, ui::ShiftState shift) override;
  void AdjustBounds() override;
  // The resource name of the glyph for the current state.
  std::string GlyphName() const;

 protected:
  void Paint() override;
  void DoDrawText(TRect& rect, ui::TextFormat flags) override;
  virtual void DoCollapsed();
  virtual void DoExpanded();
  virtual void UpdateGlyph();

 private:
  ui::Picture FGlyph;
  int FSpacing = 4;
  bool FExpanded = false;
  bool FMouseInControl = false;
};

class QZ_EXPORT TQVMoreLabel : public TQVCustomMoreLabel {
  QZ_UI_CLASS(TQVMoreLabel)
  explicit TQVMoreLabel(ui::Component* owner) : TQVCustomMoreLabel(owner) {}
};

}  // namespace qz
