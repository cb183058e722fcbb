/*
 * Implements common form controls along two paths. Label, SpeedButton and Panel paint themselves
 * on a Canvas and call Invalidate when their look changes. The others wrap a Qt widget: their
 * setters store a field and, once the handle exists, call UpdateNativeWidget, which pushes the
 * whole stored state down, so properties can be set before the widget is made. CreateNativeWidget
 * connects the signals that carry the user's actions back into the fields and events, with the
 * handler's body run inside Guarded.
 */
#include "platform/ui/standard_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

#include "platform/ui/arrow_group.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/focus_frame.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/image_data.h"
#include "platform/ui/internal/published_properties.h"
#include "platform/ui/internal/qt_convert.h"
#include "platform/ui/internal/typed_text_limit.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/timer.h"

namespace qz::ui {
namespace {

using ui_internal::Bridged;
using ui_internal::Guarded;
using ui_internal::ToQString;

// The cast is unchecked: W must be the class that the control's CreateNativeWidget stored in the
// handle, or a base of it. A null widget stays null.
template <class W>
W* WidgetAs(const Control& control, ui_internal::ControlHandle& handle) {
  (void)control;
  return static_cast<W*>(handle.widget.data());
}

// A drawn control that is a tab stop (a link label, a tool button) shows its focus with the dotted
// rectangle and is clicked by Enter and Space, as a push button is.
void MarkFocus(const Control& control, Canvas& canvas, int inset) {
  if (!control.TabStop() || !control.Focused()) return;
  const Rect r = control.ClientRect();
  canvas.DrawFocusRect({r.left + inset, r.top + inset, r.right - inset, r.bottom - inset});
}

void ClickByKey(Control& control, std::uint16_t& key, ShiftState shift) {
  if (!control.TabStop() || shift != 0 || (key != vkReturn && key != vkSpace)) return;
  // Zero marks the key as handled. It is written before Click, because a click handler can run any
  // code and `key` belongs to the caller.
  key = 0;
  control.Click();
}

// A control aligned right to left is laid out mirrored, as the platform mirrors it.
void Mirror(const Control& control, QWidget& widget) {
  widget.setLayoutDirection(control.UseRightToLeftAlignment() ? Qt::RightToLeft : Qt::LeftToRight);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Label

QZ_UI_DEFINE_COMPONENT_CLASS(Label, CustomControl)

Label::Label(Component* owner) : CustomControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetAutoSize(true);
}

void Label::SetAlignment(Alignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void Label::SetWordWrap(bool wrap) {
  word_wrap_ = wrap;
  AdjustSize();
  Invalidate();
}

void Label::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

TextFormat Label::Format() const {
  TextFormat format = tfExpandTabs;
  // CanAutoSize and Paint both take their flags from here, so the text is measured with the same
  // wrapping and alignment as it is drawn with.
  if (word_wrap_) format |= tfWordBreak | tfEditControl;
  if (alignment_ == Alignment::taCenter) format |= tfCenter;
  if (alignment_ == Alignment::taRightJustify) format |= tfRight;
  return DrawTextBiDiModeFlags(format);
}

bool Label::CanAutoSize(int& width, int& height) {
  Canvas& canvas = Screen::MeasureCanvas();
  canvas.SetFont(GetFont());
  // An empty caption is measured as one space, so the label keeps the height of a line instead of
  // shrinking to nothing.
  std::string text = Caption().empty() ? std::string(" ") : Caption();
  // Wrapped text is measured within the present width and changes the height alone; unwrapped text
  // starts from a width of 0 and sets both width and height.
  Rect r{0, 0, word_wrap_ ? Width() : 0, 0};
  canvas.DrawText(text, r, Format() | tfCalcRect);
  if (!word_wrap_) width = r.Width();
  height = r.Height();
  return true;
}

bool Label::DialogChar(char16_t ch, ShiftState) {
  Control* target = focus_control_.get();
  // False leaves the character untaken: there is no control to focus, the character is not this
  // caption's accelerator, or the target cannot take the focus now.
  if (target == nullptr || !IsAccel(ch, Caption()) || !target->CanFocus()) return false;
  target->SetFocus();
  return true;
}

void Label::Paint() {
  Canvas& canvas = *GetCanvas();
  if (!transparent_) {
    canvas.GetBrush().color = GetColor();
    canvas.GetBrush().style = BrushStyle::bsSolid;
    canvas.FillRect(ClientRect());
  }
  // The text is drawn with a clear brush, so it puts no background box behind itself; a
  // transparent label would otherwise show one.
  canvas.GetBrush().style = BrushStyle::bsClear;
  canvas.SetFont(GetFont());
  if (!Enabled()) canvas.GetFont().SetColor(clGrayText);
  Rect r = ClientRect();
  canvas.DrawText(Caption(), r, Format());
  MarkFocus(*this, canvas, 0);
}

void Label::KeyDown(std::uint16_t& key, ShiftState shift) {
  // The inherited handler runs first and may set the key to 0; ClickByKey then matches neither
  // Enter nor Space and does not click.
  CustomControl::KeyDown(key, shift);
  ClickByKey(*this, key, shift);
}

void Label::TextChanged() { AdjustSize(); }
void Label::FontChanged() { AdjustSize(); }

// ---------------------------------------------------------------------------------------------
// Button

QZ_UI_DEFINE_COMPONENT_CLASS(Button, WinControl)

Button::Button(Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
  // The picture can change without passing through a setter of the button, so it reports back here
  // and the icon is built again.
  glyph_.on_change = [this](Picture&) {
    if (HandleAllocated()) UpdateNativeWidget();
  };
}

void Button::SetDefault(bool on) {
  default_ = on;
  if (HandleAllocated()) UpdateNativeWidget();
}

void Button::SetElevationRequired(bool on) {
  elevation_required_ = on;
  if (HandleAllocated()) UpdateNativeWidget();
}

namespace {

// The style marks the default button as it marks the focused one; this push button also draws
// the platform's dotted focus rectangle inside its frame while it has the focus.
class PushButtonWidget : public Bridged<QPushButton> {
 public:
  using Bridged<QPushButton>::Bridged;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The base paints the whole button, so the focus rectangle has to come after it or it would be
    // painted over.
    Bridged<QPushButton>::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    ui_internal::PaintFocusRect(painter, rect(), kFocusInset);
  }

 private:
  static constexpr int kFocusInset = 4;
};

}  // namespace

void Button::CreateNativeWidget() {
  auto* button = new PushButtonWidget(this);
  // Qt makes an auto-default button the dialog's default when it gets the focus. Turned off, the
  // default mark follows default_ alone, as DialogKey expects.
  button->setAutoDefault(false);
  // Mouse clicks arrive at the same virtual Click that DialogKey calls, so both set the form's
  // modal result.
  QObject::connect(button, &QPushButton::clicked, [this] { Guarded([this] { Click(); }); });
  Native().widget = button;
}

void Button::UpdateNativeWidget() {
  auto* button = WidgetAs<QPushButton>(*this, Native());
  button->setText(ToQString(Caption()));
  button->setDefault(default_);
  // The button's own glyph wins over the shield. The last branch sets an empty icon, since
  // otherwise a glyph or shield that was taken away would stay on the widget.
  if (glyph_.HasGraphic()) {
    button->setIcon(QIcon(QPixmap::fromImage(ui_internal::DrawableImage(*glyph_.GetGraphic()))));
  } else if (elevation_required_ && ImageResourceExists("QZ_SHIELD")) {
    Icon shield;
    shield.LoadFromResourceName("QZ_SHIELD");
    button->setIcon(QIcon(QPixmap::fromImage(shield.Data().image)));
  } else {
    button->setIcon(QIcon());
  }
}

void Button::Click() {
  // The form's result is set before the inherited Click, so code run from there already finds it
  // and can still replace it. With mrNone the form is left alone.
  if (Form* form = ParentForm(); form != nullptr && modal_result_ != mrNone) {
    form->SetModalResult(modal_result_);
  }
  WinControl::Click();
}

bool Button::DialogKey(std::uint16_t key, ShiftState shift) {
  if (shift != 0) return false;
  bool take = false;
  if (key == vkReturn) {
    Control* active = Screen::ActiveControl();
    bool other_button_focused =
        active != nullptr && active != this && dynamic_cast<Button*>(active) != nullptr;
    // A focused button answers Enter itself, and the default one answers unless another Button has
    // the focus. With OK as default and Cancel focused, OK declines and Cancel takes the key; with
    // an edit focused, OK takes it.
    take = Focused() || (default_ && !other_button_focused);
  } else if (key == vkEscape) {
    take = cancel_;
  }
  // A button that cannot take the focus does not answer the key, even as the default or cancel
  // button.
  if (!take || !CanFocus()) return false;
  Click();
  return true;
}

// ---------------------------------------------------------------------------------------------
// SpeedButton

QZ_UI_DEFINE_COMPONENT_CLASS(SpeedButton, CustomControl)

SpeedButton::SpeedButton(Component* owner) : CustomControl(owner) {
  SetBounds(0, 0, 23, 22);
  glyph_.on_change = [this](Picture&) { Invalidate(); };
}

void SpeedButton::SetDown(bool down) {
  if (down == down_) return;
  down_ = down;
  // The drawn state follows down_: a button that is held down rests in bsExclusive, not in bsUp.
  state_ = down_ ? SpeedButtonState::bsExclusive : SpeedButtonState::bsUp;
  Invalidate();
}

void SpeedButton::SetFlat(bool flat) {
  flat_ = flat;
  Invalidate();
}

void SpeedButton::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (button == MouseButton::mbLeft && Enabled()) {
    // The pressed look is set before the inherited handler, so code called from there sees the
    // button as down.
    state_ = SpeedButtonState::bsDown;
    Invalidate();
  }
  CustomControl::MouseDown(button, shift, x, y);
}

void SpeedButton::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  // Only a press that MouseDown accepted is undone here. The button goes back to the look that
  // down_ asks for; down_ itself is not toggled by the mouse.
  if (button == MouseButton::mbLeft && state_ == SpeedButtonState::bsDown) {
    state_ = down_ ? SpeedButtonState::bsExclusive : SpeedButtonState::bsUp;
    Invalidate();
  }
  CustomControl::MouseUp(button, shift, x, y);
}

void SpeedButton::MouseEnter() {
  mouse_in_control_ = true;
  Invalidate();
  CustomControl::MouseEnter();
}

void SpeedButton::MouseLeave() {
  mouse_in_control_ = false;
  Invalidate();
  CustomControl::MouseLeave();
}

void SpeedButton::Paint() {
  Canvas& canvas = *GetCanvas();
  Rect r = ClientRect();
  canvas.GetBrush().style = BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(r);
  bool pressed = state_ == SpeedButtonState::bsDown || state_ == SpeedButtonState::bsExclusive;
  // A flat button gets its bevel only while the mouse is over it or it is pressed; swapping the
  // two colours makes the bevel look sunken.
  if (!flat_ || mouse_in_control_ || pressed) {
    canvas.DrawBevel(r, pressed ? clBtnShadow : clBtnHighlight,
                     pressed ? clBtnHighlight : clBtnShadow);
  }
  if (glyph_.HasGraphic()) {
    // Pressed content moves one pixel right and down. A glyph 16 wide in a button 23 wide is drawn
    // at (23 - 16) / 2 = 3, and at 4 while pressed.
    int offset = pressed ? 1 : 0;
    canvas.Draw((r.Width() - glyph_.Width()) / 2 + offset,
                (r.Height() - glyph_.Height()) / 2 + offset, *glyph_.GetGraphic(), Enabled());
  } else if (!Caption().empty()) {
    canvas.GetBrush().style = BrushStyle::bsClear;
    canvas.SetFont(GetFont());
    if (!Enabled()) canvas.GetFont().SetColor(clGrayText);
    if (pressed) r = r.Offset(1, 1);
    canvas.DrawText(Caption(), r, tfCenter | tfVCenter | tfSingleLine);
  }
  MarkFocus(*this, canvas, 3);
}

void SpeedButton::KeyDown(std::uint16_t& key, ShiftState shift) {
  CustomControl::KeyDown(key, shift);
  ClickByKey(*this, key, shift);
}

// ---------------------------------------------------------------------------------------------
// CheckBox, RadioButton

QZ_UI_DEFINE_COMPONENT_CLASS(CheckBox, WinControl)

CheckBox::CheckBox(Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void CheckBox::SetChecked(bool checked) {
  SetState(checked ? CheckBoxState::cbChecked : CheckBoxState::cbUnchecked);
}

void CheckBox::SetState(CheckBoxState state) {
  // Besides saving work, this stops a click handler that sets the same state again from calling
  // Click without end.
  if (state == state_) return;
  state_ = state;
  if (HandleAllocated()) UpdateNativeWidget();
  // A change made by the program clicks too, as one by the user does. It comes last, so handlers
  // see the new state in the field and on the widget.
  Click();
}

void CheckBox::CreateNativeWidget() {
  auto* box = new Bridged<QCheckBox>(this);
  QObject::connect(box, &QCheckBox::clicked, [this, box] {
    Guarded([&] {
      // Qt has already changed the box when clicked arrives, so the field is copied from it and
      // nothing needs to be pushed back.
      state_ = box->isChecked() ? CheckBoxState::cbChecked : CheckBoxState::cbUnchecked;
      Click();
    });
  });
  Native().widget = box;
}

void CheckBox::UpdateNativeWidget() {
  auto* box = WidgetAs<QCheckBox>(*this, Native());
  QSignalBlocker block(box);
  Mirror(*this, *box);
  box->setText(ToQString(Caption()));
  box->setCheckState(state_ == CheckBoxState::cbChecked  ? Qt::Checked
                     : state_ == CheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                         : Qt::Unchecked);
}

void CheckBox::BiDiModeChanged() {
  if (HandleAllocated()) UpdateNativeWidget();
}

QZ_UI_DEFINE_COMPONENT_CLASS(RadioButton, WinControl)

RadioButton::RadioButton(Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 113, 17);
  SetTabStop(true);
}

void RadioButton::SetChecked(bool checked) {
  // An unchanged value does nothing, not even a Click; the handler in CreateNativeWidget therefore
  // calls Click itself for a button that is already checked.
  if (checked == checked_) return;
  checked_ = checked;
  if (checked_ && Parent() != nullptr) {
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto* other = dynamic_cast<RadioButton*>(Parent()->Controls(i));
      if (other != nullptr && other != this && other->checked_) {
        // The sibling's field is written directly. Going through its SetChecked would recompute
        // the tab stops once more for each button switched off, while the group is still changing.
        other->checked_ = false;
        if (other->HandleAllocated()) other->UpdateNativeWidget();
      }
    }
  }
  if (HandleAllocated()) UpdateNativeWidget();
  // The group is consistent before Click runs: the siblings are off, the widgets are updated and
  // the tab stop has moved. Unchecking raises no click.
  UpdateGroupTabStop(Parent());
  if (checked_) Click();
}

void RadioButton::SetParent(WinControl* parent) {
  // Read before the move, because the group left behind needs a new tab stop as much as the one
  // joined.
  WinControl* previous = Parent();
  WinControl::SetParent(parent);
  UpdateGroupTabStop(previous);
  UpdateGroupTabStop(parent);
}

void RadioButton::UpdateGroupTabStop(const WinControl* parent) {
  if (parent == nullptr) return;
  std::vector<RadioButton*> group;
  RadioButton* stop = nullptr;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* radio = dynamic_cast<RadioButton*>(parent->Controls(i));
    if (radio == nullptr) continue;
    group.push_back(radio);
    // The first enabled checked button gets the stop. If A is checked but disabled while B and C
    // are enabled, this loop finds none and the next one picks B.
    if (radio->checked_ && radio->Enabled() && stop == nullptr) stop = radio;
  }
  // A checked button that is disabled leaves the stop to the first enabled one, or the group
  // could not be reached by Tab at all.
  for (RadioButton* radio : group) {
    if (stop == nullptr && radio->Enabled()) stop = radio;
  }
  // With the whole group disabled the first button keeps the stop, so a non-empty group has
  // exactly one.
  if (stop == nullptr && !group.empty()) stop = group.front();
  for (RadioButton* radio : group) radio->SetTabStop(radio == stop);
}

void RadioButton::EnabledChanged() {
  WinControl::EnabledChanged();
  UpdateGroupTabStop(Parent());
}

void RadioButton::KeyDown(std::uint16_t& key, ShiftState shift) {
  WinControl::KeyDown(key, shift);
  const ArrowStep step = ArrowStepOf(key, shift);
  if (step == ArrowStep::asNone) return;
  // The arrow is used up even when there is no other button to go to, so it does not also reach
  // the widget.
  key = 0;
  auto is_radio = [](const Control& c) { return dynamic_cast<const RadioButton*>(&c) != nullptr; };
  // The static_cast relies on is_radio, which lets only RadioButtons through as candidates.
  auto* next = static_cast<RadioButton*>(NextInArrowGroup(*this, step, is_radio));
  if (next == nullptr) return;
  // The focus moves before the check, so a click handler run by SetChecked finds the new button
  // focused.
  next->SetFocus();
  next->SetChecked(true);
}

void RadioButton::CreateNativeWidget() {
  auto* button = new Bridged<QRadioButton>(this);
  // Qt would otherwise switch off sibling radio buttons by itself, behind the checked_ fields;
  // SetChecked does the grouping here.
  button->setAutoExclusive(false);
  QObject::connect(button, &QRadioButton::clicked, [this, button] {
    Guarded([&] {
      // Without auto-exclusion a click on a checked button switches it off, so it is switched on
      // again: a user cannot uncheck a radio button by clicking it.
      if (!button->isChecked()) button->setChecked(true);
      if (!checked_)
        SetChecked(true);
      else
        Click();
    });
  });
  Native().widget = button;
}

void RadioButton::SetWordWrap(bool on) {
  if (on == word_wrap_) return;
  word_wrap_ = on;
  if (HandleAllocated()) UpdateNativeWidget();
}

std::vector<std::u16string> RadioButton::WrappedCaption(int width) const {
  // The text starts right of the round indicator and its spacing.
  const QStyle* style = QApplication::style();
  // If the style gives 13 for the indicator and 6 for the spacing, a button 113 wide leaves 113 -
  // 19 = 94 pixels for the text.
  const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                        style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
  const TextLayout layout = LayoutText(GetFont(), ToUtf16(Caption()), {0, 0, width - indicator, 0},
                                       tfWordBreak | tfEditControl | tfNoPrefix);
  std::vector<std::u16string> lines;
  for (const TextLine& line : layout.lines) lines.push_back(line.text);
  return lines;
}

int RadioButton::CaptionLines(int width) const {
  if (!word_wrap_) return 1;
  // An empty caption may give no lines but still counts as one, so a caller working out a height
  // does not get 0.
  return std::max<int>(1, static_cast<int>(WrappedCaption(width).size()));
}

void RadioButton::UpdateNativeWidget() {
  auto* button = WidgetAs<QRadioButton>(*this, Native());
  QSignalBlocker block(button);
  Mirror(*this, *button);
  std::u16string shown;
  if (word_wrap_) {
    // QRadioButton does not wrap its text itself, so the lines are worked out for the present
    // width and joined with line breaks.
    for (const std::u16string& line : WrappedCaption(Width())) {
      if (!shown.empty()) shown += u'\n';
      shown += line;
    }
  } else {
    shown = ToUtf16(Caption());
  }
  button->setText(ToQString(shown));
  button->setChecked(checked_);
}

void RadioButton::Resize() {
  WinControl::Resize();
  // The breaks are fixed in the widget's text, so a new width means wrapping again; an unwrapped
  // caption needs nothing.
  if (word_wrap_ && HandleAllocated()) UpdateNativeWidget();
}

void RadioButton::BiDiModeChanged() {
  if (HandleAllocated()) UpdateNativeWidget();
}

// ---------------------------------------------------------------------------------------------
// Edit

QZ_UI_DEFINE_COMPONENT_CLASS(Edit, WinControl,
                             {ui_internal::PublishedText<Edit>(),
                              ui_internal::PublishedMaxLength<Edit>()})

Edit::Edit(Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void Edit::SetPasswordChar(char16_t ch) {
  password_char_ = ch;
  if (HandleAllocated()) UpdateNativeWidget();
}

void Edit::SetMaxLength(int length) {
  max_length_ = length;
  // The limit counts UTF-16 units, not the UTF-8 bytes that Text() holds: "héllo" is 6 bytes but 5
  // units and fits a limit of 5. Zero or less means no limit.
  if (max_length_ > 0 && static_cast<int>(ToUtf16(Text()).size()) > max_length_) {
    SetText(ToUtf8(ToUtf16(Text()).substr(0, max_length_)));
  }
  if (HandleAllocated()) UpdateNativeWidget();
}

void Edit::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  if (HandleAllocated()) UpdateNativeWidget();
}

void Edit::SetTextHint(const std::string& hint) {
  text_hint_ = hint;
  if (HandleAllocated()) UpdateNativeWidget();
}

int Edit::SelStart() const {
  return HandleAllocated() ? static_cast<QLineEdit*>(Native().widget.data())->selectionStart() : 0;
}

int Edit::SelLength() const {
  return HandleAllocated()
             ? static_cast<int>(
                   static_cast<QLineEdit*>(Native().widget.data())->selectedText().size())
             : 0;
}

void Edit::SetSelStart(int position) {
  // The caret lives in the widget alone, so the widget has to be made before a position can be
  // set.
  HandleNeeded();
  auto* edit = static_cast<QLineEdit*>(Native().widget.data());
  edit->setCursorPosition(std::clamp(position, 0, static_cast<int>(edit->text().size())));
}

void Edit::SelectAll() {
  if (HandleAllocated()) static_cast<QLineEdit*>(Native().widget.data())->selectAll();
}

void Edit::SetSelText(const std::string& text) {
  HandleNeeded();
  auto* edit = WidgetAs<QLineEdit>(*this, Native());
  {
    QSignalBlocker block(edit);
    // insert replaces the selection, if there is one, and otherwise adds at the caret.
    edit->insert(ToQString(text));
  }
  // The text is read back from the widget rather than built from the argument, since the maximum
  // length may have cut what was inserted.
  Control::SetCaption(ui_internal::FromQString(edit->text()));
  if (OnChange) OnChange(this);
}

void Edit::CreateNativeWidget() {
  auto* edit = new Bridged<QLineEdit>(this);
  // textEdited reports the user's edits and not setText, so UpdateNativeWidget cannot raise
  // OnChange through it.
  QObject::connect(edit, &QLineEdit::textEdited, [this, edit](const QString& text) {
    Guarded([&] {
      Control::SetCaption(ui_internal::FromQString(text));
      (void)edit;
      if (OnChange) OnChange(this);
    });
  });
  Native().widget = edit;
}

void Edit::UpdateNativeWidget() {
  auto* edit = WidgetAs<QLineEdit>(*this, Native());
  QSignalBlocker block(edit);
  QString text = ToQString(Text());
  // setText moves the caret to the end and drops the undo history, so an update that leaves the
  // text alone must not call it.
  if (edit->text() != text) edit->setText(text);
  // Setting the length again resets the text and with it the undo history.
  const int max_length = max_length_ > 0 ? max_length_ : 32767;
  // Without a limit of its own the edit gets 32767, the default of QLineEdit.
  if (edit->maxLength() != max_length) edit->setMaxLength(max_length);
  edit->setReadOnly(read_only_);
  edit->setPlaceholderText(ToQString(text_hint_));
  // Only whether password_char_ is set matters here; the character drawn in place of the text is
  // the Qt style's choice.
  edit->setEchoMode(password_char_ != 0 ? QLineEdit::Password : QLineEdit::Normal);
}

// ---------------------------------------------------------------------------------------------
// Memo

QZ_UI_DEFINE_COMPONENT_CLASS(Memo, WinControl, {ui_internal::PublishedMaxLength<Memo>()})

Memo::Memo(Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

std::vector<std::string> Memo::Lines() const {
  std::vector<std::string> lines;
  const std::string& text = Text();
  std::size_t start = 0;
  // "a\r\nb\r\n" gives "a" from 0 and "b" from 3, then start is 6, the size, and the loop ends: a
  // final line break adds no empty line. Empty text gives no lines.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t stop = end == std::string::npos ? text.size() : end;
    std::string line = text.substr(start, stop - start);
    // Text with bare "\n" breaks works as well, because the "\r" is removed only where there is
    // one.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its break too, so Lines() returns the same list, even one ending in an
  // empty line.
  for (const auto& line : lines) text += line + "\r\n";
  SetText(text);
}

void Memo::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  if (HandleAllocated()) UpdateNativeWidget();
}

void Memo::SetWantTabs(bool want) {
  want_tabs_ = want;
  if (HandleAllocated()) UpdateNativeWidget();
}

void Memo::SetScrollBars(ScrollStyle style) {
  scroll_bars_ = style;
  if (HandleAllocated()) UpdateNativeWidget();
}

void Memo::SetWordWrap(bool wrap) {
  word_wrap_ = wrap;
  if (HandleAllocated()) UpdateNativeWidget();
}

int Memo::SelStart() const {
  if (!HandleAllocated()) return 0;
  // Positions are those of the Qt document, where a line break counts as one. In "ab\r\ncd" the c
  // is at 3 here but at index 4 of Text(), so do not index Text() with them.
  return static_cast<QPlainTextEdit*>(Native().widget.data())->textCursor().selectionStart();
}

int Memo::SelLength() const {
  if (!HandleAllocated()) return 0;
  const QTextCursor cursor = static_cast<QPlainTextEdit*>(Native().widget.data())->textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void Memo::SetSelStart(int position) {
  HandleNeeded();
  auto* memo = static_cast<QPlainTextEdit*>(Native().widget.data());
  QTextCursor cursor = memo->textCursor();
  // QTextCursor refuses a position outside the document and stays where it was; clamping moves it
  // to the nearer end instead.
  cursor.setPosition(std::clamp(position, 0, static_cast<int>(memo->toPlainText().size())));
  memo->setTextCursor(cursor);
}

void Memo::SelectAll() {
  HandleNeeded();
  static_cast<QPlainTextEdit*>(Native().widget.data())->selectAll();
}

void Memo::KeyDown(std::uint16_t& key, ShiftState shift) {
  WinControl::KeyDown(key, shift);
  if (key == vkHome || key == vkEnd) {
    MoveCaretToEnd(key, shift);
    return;
  }
  if (key != vkReturn) return;
  // The key is used up even when the memo is read-only and nothing is inserted. An inserted break
  // goes through textChanged, so the length limit and OnChange apply to it.
  if (shift & ssCtrl) {  // a line, with or without WantReturns
    key = 0;
    if (HandleAllocated() && !read_only_)
      static_cast<QPlainTextEdit*>(Native().widget.data())->insertPlainText("\n");
    return;
  }
  // With want_returns_ the key stays as it is and the widget inserts the line itself; without it
  // Enter is taken from the memo and given to the form.
  if (want_returns_) return;
  key = 0;
  if (Form* form = ParentForm()) form->HandleDialogInput(vkReturn, 0, shift);
}

// Qt's read-only text only scrolls for Home and End; these move the caret and scroll to it as they
// do in an edit (Ctrl: to the text's ends, Shift: selecting).
void Memo::MoveCaretToEnd(std::uint16_t& key, ShiftState shift) {
  // An editable memo moves its caret by itself, so there, and with Alt, the key is left for Qt.
  if (!read_only_ || !HandleAllocated() || (shift & ssAlt)) return;
  auto* memo = static_cast<QPlainTextEdit*>(Native().widget.data());
  const bool end = key == vkEnd;
  QTextCursor cursor = memo->textCursor();
  const QTextCursor::MoveOperation to = (shift & ssCtrl)
                                            ? (end ? QTextCursor::End : QTextCursor::Start)
                                            : (end ? QTextCursor::EndOfLine : QTextCursor::StartOfLine);
  // KeepAnchor leaves the selection's fixed end in place: Ctrl+Shift+End selects from there to the
  // end of the text, while End alone drops the selection.
  cursor.movePosition(to, (shift & ssShift) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  memo->setTextCursor(cursor);
  memo->ensureCursorVisible();
  key = 0;
}

void Memo::CreateNativeWidget() {
  auto* memo = new Bridged<QPlainTextEdit>(this);
  // Read-only, the memo shows no caret: its focus shows as a dotted rectangle.
  ui_internal::AddFocusFrame(*memo, [](const QWidget& widget) {
    return static_cast<const QPlainTextEdit&>(widget).isReadOnly();
  });
  QObject::connect(memo, &QPlainTextEdit::textChanged, [this, memo] {
    Guarded([&] {
      {
        // Cutting the text changes the document again; unblocked, that would enter this same
        // handler from within.
        QSignalBlocker block(memo);
        ui_internal::CutTypedExcess(*memo->document(), memo->textCursor(), max_length_);
      }
      std::string text = ui_internal::FromQString(memo->toPlainText());
      std::string with_crlf;
      // Qt separates lines with "\n" while the stored text uses "\r\n", so the two can be compared
      // only after this conversion.
      for (char ch : text) {
        if (ch == '\n') with_crlf += '\r';
        with_crlf += ch;
      }
      // UpdateNativeWidget shows "a\r\n" as "a", so a widget text that lacks just the final break
      // counts as unchanged. Without the second test such a signal would drop the break from
      // Text() and raise OnChange.
      if (with_crlf != Text() && with_crlf + "\r\n" != Text()) {
        Control::SetCaption(with_crlf);
        if (OnChange) OnChange(this);
      }
    });
  });
  Native().widget = memo;
}

void Memo::UpdateNativeWidget() {
  auto* memo = WidgetAs<QPlainTextEdit>(*this, Native());
  // Filling the widget would otherwise raise textChanged, and the program's own text would come
  // back as an edit by the user.
  QSignalBlocker block(memo);
  std::string plain;
  for (char ch : Text()) {
    if (ch != '\r') plain += ch;
  }
  // Lines end in a line break, which shows no empty line after them; a line break the user just
  // typed at the end stays, with the caret after it.
  const QString shown = memo->toPlainText();
  // For a stored "a\r\n", plain is "a\n". If the widget shows "a\n", the user just typed the break
  // and nothing is touched; if it shows "a", the shortened text matches below.
  if (shown != ToQString(plain)) {
    if (!plain.empty() && plain.back() == '\n') plain.pop_back();
    // Compared again after the cut, because setPlainText loses the caret, the selection and the
    // undo history and must run only for text that really differs.
    if (shown != ToQString(plain)) memo->setPlainText(ToQString(plain));
  }
  // Right to left the text aligns right and reads from the right, the scroll bar on the left.
  Mirror(*this, *memo);
  QTextOption option = memo->document()->defaultTextOption();
  // Without right-to-left reading the direction is left to Qt, which takes it from the text
  // itself.
  option.setTextDirection(UseRightToLeftReading() ? Qt::RightToLeft : Qt::LayoutDirectionAuto);
  // AlignAbsolute is needed because Mirror has turned the layout round: in a right-to-left layout
  // a plain AlignRight would mean the left edge.
  option.setAlignment(UseRightToLeftAlignment() ? Qt::AlignRight | Qt::AlignAbsolute
                                                : Qt::AlignLeft);
  memo->document()->setDefaultTextOption(option);
  memo->setReadOnly(read_only_);
  memo->setTabChangesFocus(!want_tabs_);
  memo->setLineWrapMode(word_wrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  bool vertical = scroll_bars_ == ScrollStyle::ssVertical || scroll_bars_ == ScrollStyle::ssBoth;
  bool horizontal =
      scroll_bars_ == ScrollStyle::ssHorizontal || scroll_bars_ == ScrollStyle::ssBoth;
  // A bar is either shown permanently or not at all; it does not come and go with the length of
  // the text.
  memo->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  memo->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void Memo::BiDiModeChanged() {
  if (HandleAllocated()) UpdateNativeWidget();
}

// ---------------------------------------------------------------------------------------------
// ProgressBar

QZ_UI_DEFINE_COMPONENT_CLASS(ProgressBar, WinControl)

namespace {

// The marquee chunk's width and how far it moves per step, as wide as the own-drawn bars'.
constexpr int kMarqueeChunk = 60;
constexpr int kMarqueeStep = 8;
constexpr int kDefaultMarqueeInterval = 30;

// Qt's own busy indicator runs on Qt's animation clock; this bar draws the marquee chunk itself,
// in the style's look, where the layer's timer has moved it.
class ProgressBarWidget : public QProgressBar {
 public:
  int chunk_right = -1;  // the marquee chunk's right edge; -1 while no marquee runs

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (chunk_right < 0) {
      QProgressBar::paintEvent(event);
      return;
    }
    QPainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &painter, this);
    // The style's contents rectangle lies within the groove, and the chunk is measured from its
    // left edge and clipped to it.
    const QRect inside = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
    // With chunk_right at 24 the chunk runs from left - 36 to left + 23, so 24 pixels show as it
    // slides in. A QRect made from two points includes both, hence the - 1.
    QRect chunk(QPoint(inside.left() + chunk_right - kMarqueeChunk, inside.top()),
                QPoint(inside.left() + chunk_right - 1, inside.bottom()));
    chunk = chunk.intersected(inside);
    if (chunk.isEmpty()) return;
    // The style is told of a bar as small as the chunk, with a range of 0 to 1 and a progress of
    // 1, so it fills that rectangle completely.
    option.rect = chunk;
    option.minimum = 0;
    option.maximum = 1;
    option.progress = 1;
    style()->drawControl(QStyle::CE_ProgressBarContents, &option, &painter, this);
  }
};

}  // namespace

ProgressBar::ProgressBar(Component* owner) : WinControl(owner) { SetBounds(0, 0, 150, 17); }

ProgressBar::~ProgressBar() = default;

void ProgressBar::SetMin(int min) {
  min_ = min;
  if (HandleAllocated()) UpdateNativeWidget();
}

void ProgressBar::SetMax(int max) {
  max_ = max;
  if (HandleAllocated()) UpdateNativeWidget();
}

void ProgressBar::SetPosition(int position) {
  // std::clamp needs its lower bound not to exceed the upper one, which may fail while the limits
  // are being set one by one. With min 50 and max 10 the position becomes 50.
  position_ = std::clamp(position, min_, std::max(min_, max_));
  if (HandleAllocated()) UpdateNativeWidget();
}

void ProgressBar::SetStyle(ProgressBarStyle style) {
  style_ = style;
  UpdateMarquee();
}

void ProgressBar::SetMarquee(bool active, int interval_ms) {
  marquee_active_ = active;
  marquee_interval_ = interval_ms;
  UpdateMarquee();
}

void ProgressBar::UpdateMarquee() {
  // Both the style and the active flag are needed, so SetStyle and SetMarquee can be called in
  // either order.
  if (style_ == ProgressBarStyle::pbstMarquee && marquee_active_) {
    // A running timer is kept and merely given the new interval, so changing the speed does not
    // send the chunk back to the start.
    if (!marquee_timer_) {
      marquee_x_ = 0;
      marquee_timer_ = std::make_unique<Timer>(nullptr);
      // The callback holds a bare `this`; the timer has no other owner than marquee_timer_, so it
      // ends with the bar.
      marquee_timer_->SetOnTimer([this](Object*) { MarqueeStep(); });
    }
    marquee_timer_->SetInterval(
        static_cast<unsigned>(marquee_interval_ > 0 ? marquee_interval_ : kDefaultMarqueeInterval));
  } else {
    // Dropping the timer also ends the drawing, since UpdateNativeWidget takes a null timer to
    // mean that no marquee runs.
    marquee_timer_.reset();
  }
  if (HandleAllocated()) UpdateNativeWidget();
}

void ProgressBar::MarqueeStep() {
  marquee_x_ += kMarqueeStep;
  // For a width of 150 the chunk has left the bar at 150 + 60 = 210: the steps reach 208, and the
  // next one, 216, starts again from 0.
  if (marquee_x_ > Width() + kMarqueeChunk) marquee_x_ = 0;
  if (HandleAllocated()) UpdateNativeWidget();
}

void ProgressBar::CreateNativeWidget() {
  auto* bar = new Bridged<ProgressBarWidget>(this);
  bar->setTextVisible(false);
  Native().widget = bar;
}

void ProgressBar::UpdateNativeWidget() {
  auto* bar = WidgetAs<ProgressBarWidget>(*this, Native());
  bar->setRange(min_, max_);
  bar->setValue(position_);
  // chunk_right is a plain field that Qt does not watch, and an unchanged value causes no repaint,
  // so the update() that follows is what makes the chunk move.
  bar->chunk_right = marquee_timer_ ? marquee_x_ : -1;
  bar->update();
}

// ---------------------------------------------------------------------------------------------
// Panel

QZ_UI_DEFINE_COMPONENT_CLASS(Panel, CustomControl)

Panel::Panel(Component* owner) : CustomControl(owner) {
  SetBounds(0, 0, 185, 41);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void Panel::SetBevelOuter(BevelStyle bevel) {
  bevel_outer_ = bevel;
  Invalidate();
}

void Panel::Paint() {
  Canvas& canvas = *GetCanvas();
  Rect r = ClientRect();
  canvas.GetBrush().style = BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(r);
  if (bevel_outer_ == BevelStyle::bvNone) return;
  bool raised = bevel_outer_ == BevelStyle::bvRaised;
  // Exchanging the two colours turns the raised look into a sunken one.
  canvas.DrawBevel(r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight);
  if (!Caption().empty()) {
    // The face is already filled, so the caption is drawn over it with a clear brush.
    canvas.GetBrush().style = BrushStyle::bsClear;
    canvas.SetFont(GetFont());
    canvas.DrawText(Caption(), r, tfCenter | tfVCenter | tfSingleLine);
  }
}

}  // namespace qz::ui
