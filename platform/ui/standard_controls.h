// The standard controls: label, push button, speed button, check box, radio button, single- and
// multi-line edits, progress bar and panel. Push buttons, check boxes, radio buttons, edits and
// progress bars are Qt's widgets; label, speed button and panel are drawn by the layer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/saturated.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"

namespace qz::ui {

// A text label; with AutoSize it takes the size of its caption. With WordWrap a word too long
// for the width breaks where it stops fitting. A label made a tab stop (a link) marks its focus
// and is clicked by Enter and Space.
class QZ_EXPORT Label : public CustomControl {
  QZ_UI_CLASS(Label)
  explicit Label(Component* owner);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool wrap);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  Control* FocusControl() const { return focus_control_.get(); }
  void SetFocusControl(Control* control) { focus_control_ = ComponentRef<Control>(control); }
  bool CanAutoSize(int& width, int& height) override;
  bool DialogChar(char16_t ch, ShiftState shift) override;
  void KeyDown(std::uint16_t& key, ShiftState shift) override;

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;

 private:
  TextFormat Format() const;
  Alignment alignment_ = Alignment::taLeftJustify;
  bool word_wrap_ = false;
  bool transparent_ = false;
  ComponentRef<Control> focus_control_;
};

// A push button. A click sets the parent form's ModalResult to the button's, then fires OnClick.
// Enter clicks the default button (or the focused one), Escape the cancel button.
class QZ_EXPORT Button : public WinControl {
  QZ_UI_CLASS(Button)
  explicit Button(Component* owner);
  bool Default() const { return default_; }
  void SetDefault(bool on);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }
  ModalResult GetModalResult() const { return modal_result_; }
  void SetModalResult(ModalResult result) { modal_result_ = result; }
  bool ElevationRequired() const { return elevation_required_; }
  // Shows the shield image before the caption.
  void SetElevationRequired(bool on);
  Picture& Glyph() { return glyph_; }
  void Click() override;
  bool DialogKey(std::uint16_t key, ShiftState shift) override;

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  bool elevation_required_ = false;
  ModalResult modal_result_ = mrNone;
  Picture glyph_;
};

enum class SpeedButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// A flat tool button drawn by the layer: its glyph, else its caption centred in its font;
// derived classes draw over it in Paint. Made a tab stop, it marks its focus and is clicked by
// Enter and Space.
class QZ_EXPORT SpeedButton : public CustomControl {
  QZ_UI_CLASS(SpeedButton)
  explicit SpeedButton(Component* owner);
  bool Down() const { return down_; }
  void SetDown(bool down);
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  SpeedButtonState State() const { return state_; }
  bool MouseInControl() const { return mouse_in_control_; }
  Picture& Glyph() { return glyph_; }
  void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void MouseUp(MouseButton button, ShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyDown(std::uint16_t& key, ShiftState shift) override;

 protected:
  void Paint() override;

 private:
  bool down_ = false;
  bool flat_ = false;
  bool mouse_in_control_ = false;
  SpeedButtonState state_ = SpeedButtonState::bsUp;
  Picture glyph_;
};

enum class CheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class QZ_EXPORT CheckBox : public WinControl {
  QZ_UI_CLASS(CheckBox)
  explicit CheckBox(Component* owner);
  bool Checked() const { return state_ == CheckBoxState::cbChecked; }
  // Changing the state fires OnClick, as a click would.
  void SetChecked(bool checked);
  CheckBoxState GetState() const { return state_; }
  void SetState(CheckBoxState state);

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;
  // Right to left, the box stands right of its caption.
  void BiDiModeChanged() override;

 private:
  CheckBoxState state_ = CheckBoxState::cbUnchecked;
};

// Radio buttons with the same parent form a group and exclude each other. As on the platform,
// Tab stops only at the group's checked button (at its first while none is checked, at the first
// enabled one while the checked one is disabled), and the arrow keys move round the group,
// checking the button they reach.
class QZ_EXPORT RadioButton : public WinControl {
  QZ_UI_CLASS(RadioButton)
  explicit RadioButton(Component* owner);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // With WordWrap a caption wider than the button breaks into lines (a word too long where it
  // stops fitting), as the platform's multi-line radio button does; off by default.
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);
  // The lines the caption takes in a button `width` wide: 1 without WordWrap.
  int CaptionLines(int width) const;
  void SetParent(WinControl* parent) override;
  void KeyDown(std::uint16_t& key, ShiftState shift) override;

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;
  void Resize() override;
  // Right to left, the indicator stands right of its caption, which aligns right.
  void BiDiModeChanged() override;
  void EnabledChanged() override;

 private:
  // The caption's lines at `width`, each with its accelerator marks.
  std::vector<std::u16string> WrappedCaption(int width) const;
  // Gives the Tab stop of `parent`'s group to its checked button, or to its first one; a disabled
  // button passes it to the first enabled one.
  static void UpdateGroupTabStop(const WinControl* parent);

  bool checked_ = false;
  bool word_wrap_ = false;
};

// A single-line edit. Its published properties "Text" and "MaxLength" can be reached by name.
class QZ_EXPORT Edit : public WinControl {
  QZ_UI_CLASS(Edit)
  explicit Edit(Component* owner);
  // A non-zero character masks the text and refuses cut and copy.
  char16_t PasswordChar() const { return password_char_; }
  void SetPasswordChar(char16_t ch);
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  const std::string& TextHint() const { return text_hint_; }
  void SetTextHint(const std::string& hint);
  int SelStart() const;
  int SelLength() const;
  // Puts the caret at the position (in characters), selecting nothing.
  void SetSelStart(int position);
  void SelectAll();
  // Replaces the selection (or inserts at the caret) with `text`, as typing would, and fires
  // OnChange.
  void SetSelText(const std::string& text);
  NotifyEvent OnChange;

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;

 private:
  friend struct EditAccess;
  char16_t password_char_ = 0;
  int max_length_ = 0;
  bool read_only_ = false;
  std::string text_hint_;
};

enum class ScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A multi-line plain-text edit; Text holds the lines joined by CR LF. Its published property
// "MaxLength" can be reached by name.
class QZ_EXPORT Memo : public WinControl {
  QZ_UI_CLASS(Memo)
  explicit Memo(Component* owner);
  // The most characters the user may type or paste (a line break counts as one; 0: no limit).
  // Text set by the program is not cut.
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length) { max_length_ = length; }
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  ScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(ScrollStyle style);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool wrap);
  // The caret and selection, in UTF-16 characters of the text without carriage returns.
  int SelStart() const;
  int SelLength() const;
  // Puts the caret at `position` without a selection.
  void SetSelStart(int position);
  void SelectAll();
  // Without, Enter adds no line and goes to the form (its default button). Ctrl+Enter always
  // adds a line.
  bool WantReturns() const { return want_returns_; }
  void SetWantReturns(bool want) { want_returns_ = want; }
  // Without (the default, as on the platform), Tab and Shift+Tab move the focus on instead of
  // typing a tab.
  bool WantTabs() const { return want_tabs_; }
  void SetWantTabs(bool want);
  // Read-only too, Home and End go to the ends of the caret's line, with Ctrl to the ends of the
  // text, scrolling there.
  void KeyDown(std::uint16_t& key, ShiftState shift) override;
  NotifyEvent OnChange;

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;
  // Right to left, the lines align right and the scroll bar stands on the left.
  void BiDiModeChanged() override;

 private:
  void MoveCaretToEnd(std::uint16_t& key, ShiftState shift);
  bool read_only_ = false;
  bool word_wrap_ = true;
  bool want_returns_ = true;
  bool want_tabs_ = false;
  int max_length_ = 0;
  ScrollStyle scroll_bars_ = ScrollStyle::ssNone;
};

enum class ProgressBarStyle { pbstNormal, pbstMarquee };

class Timer;

// The native progress bar. In the marquee style, while the marquee is switched on, a chunk moves
// across it every marquee interval (30 ms for 0), timed by the layer's clock like every timer.
class QZ_EXPORT ProgressBar : public WinControl {
  QZ_UI_CLASS(ProgressBar)
  explicit ProgressBar(Component* owner);
  ~ProgressBar() override;
  int Min() const { return min_; }
  void SetMin(int min);
  int Max() const { return max_; }
  void SetMax(int max);
  int Position() const { return position_; }
  void SetPosition(int position);
  int Step() const { return step_; }
  void SetStep(int step) { step_ = step; }
  // Held at the end of the integer range, then within Min..Max.
  void StepIt() { SetPosition(rtl::SaturatedAdd(position_, step_)); }
  ProgressBarStyle Style() const { return style_; }
  void SetStyle(ProgressBarStyle style);
  bool MarqueeActive() const { return marquee_active_; }
  // Switches the marquee animation and sets its interval.
  void SetMarquee(bool active, int interval_ms);
  int MarqueeInterval() const { return marquee_interval_; }

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;

 private:
  // Starts, restarts or stops the marquee's timer as the style and the switch say.
  void UpdateMarquee();
  void MarqueeStep();

  int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
  ProgressBarStyle style_ = ProgressBarStyle::pbstNormal;
  bool marquee_active_ = false;
  int marquee_interval_ = 0;
  int marquee_x_ = 0;  // the right edge of the moving chunk
  std::unique_ptr<Timer> marquee_timer_;
};

enum class BevelStyle { bvNone, bvLowered, bvRaised };

// A container that fills itself with its colour and may draw a bevel.
class QZ_EXPORT Panel : public CustomControl {
  QZ_UI_CLASS(Panel)
  explicit Panel(Component* owner);
  BevelStyle BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(BevelStyle bevel);
  // Fits the children, as any container does.
  bool CanAutoSize(int& width, int& height) override {
    return WinControl::CanAutoSize(width, height);
  }

 protected:
  void Paint() override;

 private:
  BevelStyle bevel_outer_ = BevelStyle::bvRaised;
};

}  // namespace qz::ui
