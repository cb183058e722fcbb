/*
 * Joins the tree of controls to Qt widgets, which are made on demand and can be replaced while the
 * control lives on. The Forward functions turn Qt events into virtual calls such as MouseDown or
 * KeyDown, whose defaults fire the matching handlers. Position and size are stored in the control
 * first and then passed to the widget; a size change moves the anchored children, lays out the
 * aligned ones and may resize an auto-sizing parent. Colour, font and reading direction flow down
 * to children that follow their parent. HandleNeeded creates widgets from the parent down, and
 * ApplyToWidget copies the stored state into them.
 */
#include "platform/ui/control.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/canvas_impl.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/paint_buffer.h"
#include "platform/ui/internal/qt_convert.h"
#include "platform/ui/internal/wheel_widget.h"

namespace qz::ui {
namespace ui_internal {

namespace {
constexpr const char* kControlProperty = "qzControl";

// Any button other than right and middle counts as left.
MouseButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::RightButton) return MouseButton::mbRight;
  if (button == Qt::MiddleButton) return MouseButton::mbMiddle;
  return MouseButton::mbLeft;
}

}  // namespace

ControlHandle& HandleOf(Control& control) { return *control.handle_; }

// Climbs from the widget through its parents, so an event on an inner part of a native widget
// finds the control around it. A mark of zero means a detached widget and is passed over.
Control* ControlOfWidget(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    QVariant v = w->property(kControlProperty);
    if (v.isValid() && v.value<quintptr>() != 0)
      return reinterpret_cast<Control*>(v.value<quintptr>());
  }
  return nullptr;
}

// Clears both ways back to the control, the link object and the property, so a widget that
// outlives its control no longer leads to it. The cast allows for widgets that have the property
// alone.
void DetachWidget(QWidget* widget) {
  if (auto* link = dynamic_cast<BridgeLink*>(widget)) link->control_ = nullptr;
  SetControlOfWidget(widget, nullptr);
}

void DetachAllWidgets() {
  // Only the widgets that carry the mark are ours; the others may lack type information.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->property(kControlProperty).value<quintptr>() != 0) DetachWidget(widget);
  }
}

void SetControlOfWidget(QWidget* widget, Control* control) {
  widget->setProperty(kControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(control)));
}

namespace {

// The keys besides letters, digits and function keys with a virtual key; where several Qt keys
// give one virtual key, the first is the one a keyboard sends for it.
struct NamedKey {
  int qt;
  std::uint16_t vk;
};
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Return, vkReturn},   {Qt::Key_Enter, vkReturn},  {Qt::Key_Escape, vkEscape},
    {Qt::Key_Space, vkSpace},     {Qt::Key_Tab, vkTab},       {Qt::Key_Backtab, vkTab},
    {Qt::Key_Backspace, vkBack},  {Qt::Key_Left, vkLeft},     {Qt::Key_Right, vkRight},
    {Qt::Key_Up, vkUp},           {Qt::Key_Down, vkDown},     {Qt::Key_Home, vkHome},
    {Qt::Key_End, vkEnd},         {Qt::Key_PageUp, vkPrior},  {Qt::Key_PageDown, vkNext},
    {Qt::Key_Insert, vkInsert},   {Qt::Key_Delete, vkDelete}, {Qt::Key_Shift, vkShift},
    {Qt::Key_Control, vkControl}, {Qt::Key_Alt, vkMenu},      {Qt::Key_Menu, vkApps},
};

}  // namespace

// Letters, digits and function keys are computed from their offset in consecutive ranges:
// Qt::Key_F5 gives vkF1 + 4. The rest comes from the table, and 0 means that there is no virtual
// key.
std::uint16_t VirtualKey(const QKeyEvent* event) {
  int key = event->key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<std::uint16_t>('A' + key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<std::uint16_t>('0' + key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return static_cast<std::uint16_t>(vkF1 + key - Qt::Key_F1);
  for (const NamedKey& named : kNamedKeys) {
    if (named.qt == key) return named.vk;
  }
  return 0;
}

// The reverse of VirtualKey. Where the table has a virtual key twice the first row wins, so
// vkReturn gives Key_Return and vkTab gives Key_Tab; the order of the rows matters here.
Qt::Key QtKey(std::uint16_t key) {
  if (key >= 'A' && key <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (key - 'A'));
  if (key >= '0' && key <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (key - '0'));
  if (key >= vkF1 && key <= vkF1 + (Qt::Key_F24 - Qt::Key_F1))
    return static_cast<Qt::Key>(Qt::Key_F1 + (key - vkF1));
  for (const NamedKey& named : kNamedKeys) {
    if (named.vk == key) return static_cast<Qt::Key>(named.qt);
  }
  return Qt::Key_unknown;
}

ShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  ShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

namespace {

// Runs `paint` on a fresh canvas over `buffer` with the control's font: each stage of painting
// starts from the canvas's defaults.
template <class Paint>
void PaintStage(Control& control, QImage& buffer, Paint&& paint) {
  Canvas canvas(CanvasOver(&buffer));
  canvas.SetFont(control.GetFont());
  Guarded([&] { paint(canvas); });
}

}  // namespace

// Three stages paint over one another in one buffer: background subscribers, the control, then
// paint subscribers. The widget receives only the finished image, so no half-painted state shows.
void PaintOwnDrawn(Control& control, QWidget& widget) {
  PaintBuffer paint_buffer(widget.size());
  QImage& buffer = paint_buffer.Image();
  const PaintSubscriptions& painting = HandleOf(control).painting;
  if (painting.HasEraseBackground())
    PaintStage(control, buffer, [&](Canvas& canvas) { painting.EraseBackground(canvas); });
  PaintStage(control, buffer, [&](Canvas& canvas) { control.PaintTo(canvas); });
  if (painting.HasPaint())
    PaintStage(control, buffer, [&](Canvas& canvas) { painting.Paint(canvas); });
  QPainter painter(&widget);
  painter.drawImage(0, 0, buffer);
}

void PaintSubscribers(Control& control, QWidget& widget, bool erase) {
  const PaintSubscriptions& painting = HandleOf(control).painting;
  // Leaves before a buffer is made when nobody subscribed to the stage asked for.
  if (erase ? !painting.HasEraseBackground() : !painting.HasPaint()) return;
  PaintBuffer paint_buffer(widget.size());
  QImage& buffer = paint_buffer.Image();
  PaintStage(control, buffer, [&](Canvas& canvas) {
    if (erase)
      painting.EraseBackground(canvas);
    else
      painting.Paint(canvas);
  });
  QPainter painter(&widget);
  painter.drawImage(0, 0, buffer);
}

bool ForwardMousePress(Control& control, ControlHandle& handle, QMouseEvent* event) {
  MouseButton button = ButtonOf(event->button());
  Mouse::SetButtonDown(button, true);
  QPoint p = event->position().toPoint();
  // Clicks are worked out here only for own-drawn controls. The mark is set before MouseDown runs,
  // so it is in place whatever the handler does.
  if (handle.own_drawn && button == MouseButton::mbLeft && (control.Style() & csClickEvents))
    handle.click_pending = true;
  Guarded([&] {
    control.MouseDown(button, ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
  });
  return handle.own_drawn;
}

// A click needs the left press and the release on the same control, with the release inside its
// client area. After a press at 5,5 in a control 100 wide, a release at 150,5 gives MouseUp but no
// Click. Click comes before MouseUp.
bool ForwardMouseRelease(Control& control, ControlHandle& handle, QMouseEvent* event) {
  MouseButton button = ButtonOf(event->button());
  Mouse::SetButtonDown(button, false);
  QPoint p = event->position().toPoint();
  // The click handler may free the control, so MouseUp is sent only if it still exists.
  ComponentRef<Control> alive(&control);
  bool click = handle.own_drawn && handle.click_pending && button == MouseButton::mbLeft &&
               control.ClientRect().Contains({p.x(), p.y()});
  // Cleared before Click runs: the handle belongs to the control and could be gone afterwards.
  if (button == MouseButton::mbLeft) handle.click_pending = false;
  if (click) Guarded([&] { control.Click(); });
  if (alive) {
    Guarded([&] {
      control.MouseUp(button, ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
    });
  }
  return true;
}

// Qt sends this event in place of the second press, so MouseDown is called from here too, marked
// with ssDouble. The pending click is not set, so the release that follows fires no second Click.
bool ForwardMouseDoubleClick(Control& control, ControlHandle& handle, QMouseEvent* event) {
  if (!handle.own_drawn) return false;
  QPoint p = event->position().toPoint();
  MouseButton button = ButtonOf(event->button());
  Mouse::SetButtonDown(button, true);
  ComponentRef<Control> alive(&control);
  if (button == MouseButton::mbLeft && (control.Style() & csDoubleClicks))
    Guarded([&] { control.DblClick(); });
  if (alive) {
    Guarded([&] {
      control.MouseDown(button, ShiftOf(event->modifiers(), event->buttons()) | ssDouble, p.x(),
                        p.y());
    });
  }
  return true;
}

void ForwardMouseMove(Control& control, QMouseEvent* event) {
  QPoint p = event->position().toPoint();
  Guarded([&] { control.MouseMove(ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y()); });
}

void ForwardEnter(Control& control, ControlHandle& handle) {
  handle.mouse_inside = true;
  Guarded([&] { control.MouseEnter(); });
}

void ForwardLeave(Control& control, ControlHandle& handle) {
  handle.mouse_inside = false;
  Guarded([&] { control.MouseLeave(); });
}

// A key goes through two steps: KeyDown with the virtual key, then KeyPress with the character.
// Both take their argument by reference, and a handler that sets it to 0 consumes the key; after
// KeyDown this also stops the character.
bool ForwardKeyPress(Control& control, QKeyEvent* event) {
  std::uint16_t key = VirtualKey(event);
  ShiftState shift = ShiftOf(event->modifiers());
  bool consumed = false;
  ComponentRef<Control> alive(&control);
  Guarded([&] {
    if (key != 0) {
      control.KeyDown(key, shift);
      if (key == 0) {
        consumed = true;
        return;
      }
    }
    // The KeyDown handler may have freed the control.
    if (!alive) return;
    QString text = event->text();
    // Combinations with Ctrl and control characters below 32 end with KeyDown: Ctrl+C arrives
    // there as 'C' with ssCtrl and gives no KeyPress.
    if (text.isEmpty() || (shift & ssCtrl) || text[0].unicode() < 32) return;
    char16_t ch = text[0].unicode();
    if (shift & ssAlt) {
      // Alt with a character is an accelerator, as on the platform: the form's controls get it
      // before the focused control could type it. One that no control takes types nothing.
      Form* form = control.ParentForm();
      if (form != nullptr) form->HandleDialogInput(0, ch, shift);
      consumed = true;
      return;
    }
    control.KeyPress(ch);
    if (ch == 0) consumed = true;
  });
  if (consumed) event->accept();
  // A control that is gone counts as consumed, so that the caller does not go on with it.
  return consumed || !alive;
}

bool ForwardKeyRelease(Control& control, QKeyEvent* event) {
  std::uint16_t key = VirtualKey(event);
  if (key == 0) return false;
  bool consumed = false;
  Guarded([&] {
    control.KeyUp(key, ShiftOf(event->modifiers()));
    consumed = key == 0;
  });
  if (consumed) event->accept();
  return consumed;
}

// On entering, the ancestors are told first, from the nearest parent outwards, and then the
// control itself. On leaving, only the control is told.
void ForwardFocus(Control& control, bool focused) {
  Guarded([&] {
    if (focused) {
      for (WinControl* parent = control.Parent(); parent != nullptr; parent = parent->Parent()) {
        parent->DescendantFocused(control);
      }
      control.DoEnter();
    } else {
      control.DoExit();
    }
  });
}

}  // namespace ui_internal

// ---------------------------------------------------------------------------------------------
// Control

QZ_UI_DEFINE_COMPONENT_CLASS(Control, Component)

Control::Control(Component* owner)
    : Component(owner), handle_(std::make_unique<ui_internal::ControlHandle>()) {
  // Runs on every change of the font and first ends following the parent's font. Code that copies
  // the parent's font must therefore set parent_font_ again after Assign, as SetParentFont does.
  font_.SetOnChange([this](Font&) {
    parent_font_ = false;
    if (HandleAllocated()) Native().widget->setFont(ui_internal::ToQFont(font_));
    FontChanged();
    if (auto* self = dynamic_cast<WinControl*>(this)) {
      for (int i = 0; i < self->ControlCount(); ++i) self->Controls(i)->ParentPropertiesChanged();
    }
    Invalidate();
  });
}

Control::~Control() {
  Destroying();
  if (parent_ != nullptr) parent_->RemoveControl(this);
  if (handle_->widget) {
    QWidget* widget = handle_->widget;
    // Detached first, so that events sent while the widget is being deleted do not reach a
    // half-destroyed control.
    ui_internal::DetachWidget(widget);
    delete widget;
  }
}

void Control::SetParent(WinControl* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) parent_->RemoveControl(this);
  if (parent != nullptr) parent->InsertControl(this);
}

// Goes to the topmost control and returns it if it is a form; a form returns itself, and a tree
// without a form gives null.
Form* Control::ParentForm() const {
  const Control* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return dynamic_cast<Form*>(const_cast<Control*>(c));
}

void Control::SetBounds(int left, int top, int width, int height) {
  const SizeConstraints limits = AppliedConstraints();
  // A limit of 0 means none. The minimum is applied last and so wins a conflict: with a maximum of
  // 50 and a minimum of 100, a width of 80 becomes 50 and then 100.
  if (limits.max_width > 0) width = std::min(width, limits.max_width);
  if (limits.max_height > 0) height = std::min(height, limits.max_height);
  if (limits.min_width > 0) width = std::max(width, limits.min_width);
  if (limits.min_height > 0) height = std::max(height, limits.min_height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  int old_width = width_, old_height = height_;
  // All four fields are stored before the calls below, which read them from the control.
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyGeometry();
  // Not while the parent lays out its children: a child held back by its minimum width would
  // otherwise take that temporary place as its new anchor distance.
  if (parent_ == nullptr || !parent_->aligning_) RememberAnchorDistances();
  if (resized) {
    // The children are moved before Resize, so an OnResize handler finds them in their new places.
    if (auto* self = dynamic_cast<WinControl*>(this)) self->ParentResized(old_width, old_height);
    Resize();
  }
  // The aligning_ flag keeps a parent that is placing this control from starting its layout again.
  if (parent_ != nullptr && align_ != Align::alNone && !parent_->aligning_)
    parent_->AlignControls();
  if (parent_ != nullptr && parent_->AutoSize() && !parent_->aligning_) parent_->AdjustSize();
}

// Adds the difference between outer and client size. With a width of 200 and a client width of
// 190, asking for 300 sets the width to 310.
void Control::SetClientSize(int width, int height) {
  Rect client = ClientRect();
  SetBounds(left_, top_, width_ + width - client.Width(), height_ + height - client.Height());
}

Point Control::ClientToScreen(Point point) const {
  if (handle_->widget) {
    QPoint p = handle_->widget->mapToGlobal(QPoint(point.x, point.y));
    return {p.x(), p.y()};
  }
  // Without a widget the position is summed up through the parents, until one has a widget or the
  // top is reached.
  Point origin{left_, top_};
  if (parent_ != nullptr) origin = parent_->ClientToScreen(origin);
  return {origin.x + point.x, origin.y + point.y};
}

Point Control::ScreenToClient(Point point) const {
  Point origin = ClientToScreen({0, 0});
  return {point.x - origin.x, point.y - origin.y};
}

// Keeps the gaps to the parent's right and bottom edges for ParentResized. In a client width of
// 300, a control at left 180 with width 100 has a right gap of 20.
void Control::RememberAnchorDistances() {
  if (parent_ == nullptr) return;
  anchor_right_ = parent_->ClientWidth() - (left_ + width_);
  anchor_bottom_ = parent_->ClientHeight() - (top_ + height_);
}

void Control::SetAlign(Align align) {
  if (align == align_) return;
  align_ = align;
  if (parent_ != nullptr) parent_->AlignControls();
}

void Control::SetAlignWithMargins(bool on) {
  if (on == align_with_margins_) return;
  align_with_margins_ = on;
  if (parent_ != nullptr && align_ != Align::alNone) parent_->AlignControls();
}

void Control::SetMargins(const Margins& margins) {
  margins_ = margins;
  if (parent_ != nullptr && align_with_margins_ && align_ != Align::alNone)
    parent_->AlignControls();
}

bool Control::DoMouseWheel(ShiftState shift, int wheel_delta, Point mouse_pos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheel_delta, mouse_pos, handled);
  return handled;
}

void Control::SetAnchors(Anchors anchors) {
  anchors_ = anchors;
  // The new anchors hold the control at the place it has now.
  RememberAnchorDistances();
}

void Control::SetAutoSize(bool auto_size) {
  if (auto_size == auto_size_) return;
  auto_size_ = auto_size;
  if (auto_size_) AdjustSize();
}

void Control::AdjustSize() {
  if (!auto_size_ || adjusting_size_) return;
  // SetBounds can lead back here, since laying out the children asks an auto-sizing parent to
  // adjust again; the flag ends that loop.
  adjusting_size_ = true;
  int w = width_, h = height_;
  if (CanAutoSize(w, h)) SetBounds(left_, top_, w, h);
  adjusting_size_ = false;
}

bool Control::CanAutoSize(int&, int&) { return false; }

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Forms are left out here and in ApplyToWidget; for them this method changes only the stored
  // flag and the layout.
  if (handle_->widget && !dynamic_cast<Form*>(this)) handle_->widget->setVisible(visible_);
  VisibleChanged();
  if (parent_ != nullptr) {
    // Hidden controls take no space in the layout, so the siblings have to be placed again.
    parent_->AlignControls();
    if (parent_->AutoSize()) parent_->AdjustSize();
  }
}

// Each control on the way up must be visible by its own flag; only the topmost one is asked about
// its widget.
bool Control::Showing() const {
  if (!visible_) return false;
  if (parent_ != nullptr) return parent_->Showing();
  return handle_->widget && handle_->widget->isVisible();
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (handle_->widget) handle_->widget->setEnabled(enabled_);
  EnabledChanged();
  Invalidate();
}

void Control::SetColor(Color color) {
  // Setting a colour ends following the parent, even if the colour is the one already in use.
  parent_color_ = false;
  if (color == color_) return;
  color_ = color;
  ColorChanged();
  if (auto* self = dynamic_cast<WinControl*>(this)) {
    for (int i = 0; i < self->ControlCount(); ++i) self->Controls(i)->ParentPropertiesChanged();
  }
  Invalidate();
}

void Control::SetParentColor(bool parent_color) {
  parent_color_ = parent_color;
  if (parent_color_ && parent_ != nullptr) {
    SetColor(parent_->GetColor());
    // SetColor has just cleared the flag, so it is set again. SetParentFont and SetParentBiDiMode
    // do the same for their flags.
    parent_color_ = true;
  }
}

void Control::SetParentFont(bool parent_font) {
  parent_font_ = parent_font;
  if (parent_font_ && parent_ != nullptr) {
    font_.Assign(parent_->GetFont());
    parent_font_ = true;
  }
}

void Control::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  // The widget gets the new text before TextChanged runs. An override may set the caption once
  // more, as ComboBox does; the comparison at the top ends such a chain.
  if (HandleAllocated()) UpdateNativeWidget();
  TextChanged();
  Invalidate();
}

void Control::SetHint(const std::string& hint) {
  const QString before = ui_internal::ToQString(hint_);
  hint_ = hint;
  QWidget* widget = handle_->widget;
  if (widget == nullptr) return;
  const QString after = ui_internal::ToQString(hint_);
  widget->setToolTip(after);
  // A tip on show with the old hint follows a hint that changes under the mouse (a list's hint
  // that names the row there): it takes the new text at once, or goes for an empty hint.
  if (after == before || !QToolTip::isVisible() || QToolTip::text() != before) return;
  // Reached only if the tip on show has this control's old hint, so the tip of another widget is
  // left alone.
  if (after.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(QCursor::pos(), after, widget);
}

void Control::SetBiDiMode(BiDiMode mode) {
  parent_bidi_mode_ = false;
  if (mode == bidi_mode_) return;
  bidi_mode_ = mode;
  BiDiModeChanged();
  if (auto* self = dynamic_cast<WinControl*>(this)) {
    for (int i = 0; i < self->ControlCount(); ++i) self->Controls(i)->ParentPropertiesChanged();
  }
  Invalidate();
}

void Control::SetParentBiDiMode(bool parent_mode) {
  parent_bidi_mode_ = parent_mode;
  if (parent_bidi_mode_ && parent_ != nullptr) {
    SetBiDiMode(parent_->GetBiDiMode());
    parent_bidi_mode_ = true;
  }
}

// Mirrors the horizontal alignment for right-to-left controls: left, which has no flag, becomes
// right, right becomes left, and centred text stays centred. The reading order is added
// separately.
TextFormat Control::DrawTextBiDiModeFlags(TextFormat flags) const {
  TextFormat result = flags;
  if (UseRightToLeftAlignment()) {
    if ((result & (tfCenter | tfRight)) == 0)
      result |= tfRight;
    else if (result & tfRight)
      result &= ~tfRight;
  }
  return result | DrawTextBiDiModeFlagsReadingOnly();
}

TextFormat Control::DrawTextBiDiModeFlagsReadingOnly() const {
  return UseRightToLeftReading() ? tfRtlReading : 0;
}

// The choice is stored even without a widget, and ApplyToWidget calls this again once there is
// one. Shapes not named below show the arrow.
void Control::SetCursor(Cursor cursor) {
  cursor_ = cursor;
  if (!handle_->widget) return;
  Cursor shape = Screen::CursorShape(cursor);
  handle_->widget->setCursor(shape == crHandPoint   ? Qt::PointingHandCursor
                             : shape == crIBeam     ? Qt::IBeamCursor
                             : shape == crHourGlass ? Qt::WaitCursor
                             : shape == crHSplit    ? Qt::SplitHCursor
                             : shape == crVSplit    ? Qt::SplitVCursor
                                                    : Qt::ArrowCursor);
}

void Control::SetTabStop(bool tab_stop) {
  tab_stop_ = tab_stop;
  if (handle_->widget)
    handle_->widget->setFocusPolicy(tab_stop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

// A windowed control can take the focus only if it and all its ancestors are visible and enabled
// and the topmost one is a form.
bool Control::CanFocus() const {
  if (dynamic_cast<const WinControl*>(this) == nullptr) return false;
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return ParentForm() != nullptr;
}

bool Control::Focused() const {
  return handle_->widget && QApplication::focusWidget() == handle_->widget.data();
}

void Control::SetFocus() {
  HandleNeeded();
  if (!handle_->widget) return;
  // The form learns of its active control before Qt moves the focus.
  if (Form* form = ParentForm()) form->SetActiveControl(this);
  handle_->widget->setFocus(Qt::OtherFocusReason);
}

void Control::Invalidate() {
  if (handle_->widget) handle_->widget->update();
}

void Control::Repaint() {
  if (handle_->widget) handle_->widget->repaint();
}

// Subscriptions are kept in the handle, not in the widget, so they survive RecreateWnd.
int Control::SubscribePaint(PaintHandler handler) {
  const int subscription = handle_->painting.SubscribePaint(std::move(handler));
  Invalidate();
  return subscription;
}

int Control::SubscribeEraseBackground(EraseBackgroundHandler handler) {
  const int subscription = handle_->painting.SubscribeEraseBackground(std::move(handler));
  Invalidate();
  return subscription;
}

void Control::UnsubscribePainting(int subscription) {
  handle_->painting.Unsubscribe(subscription);
  Invalidate();
}

void Control::SetWindowRegion(const Rect& rect, int corner_width, int corner_height) {
  if (!handle_->widget) return;
  QPainterPath path;
  // The corner sizes are full diameters while Qt takes radii, hence the halving: a corner width of
  // 20 gives a radius of 10.
  path.addRoundedRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()), corner_width / 2.0,
                      corner_height / 2.0);
  handle_->widget->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void Control::ClearWindowRegion() {
  if (handle_->widget) handle_->widget->clearMask();
}

bool Control::HasWindowRegion() const {
  return handle_->widget && !handle_->widget->mask().isEmpty();
}

bool Control::HandleAllocated() const { return handle_->widget != nullptr; }

void Control::HandleNeeded() {
  if (handle_->widget) return;
  if (parent_ != nullptr) {
    // Parents come first, since a widget needs its parent's widget. Making the parent also makes
    // its children, so this control may be finished when the call returns.
    parent_->HandleNeeded();
    if (handle_->widget) return;  // made while the parent made its children
  }
  CreateNativeWidget();
  if (!handle_->widget) return;
  ApplyToWidget();
  if (auto* self = dynamic_cast<WinControl*>(this)) {
    for (int i = 0; i < self->ControlCount(); ++i) self->Controls(i)->HandleNeeded();
  }
  // Runs last, when the control's widget has its state and its children have been created too.
  CreateWnd();
}

void Control::RecreateWnd() {
  if (!handle_->widget) return;
  auto* self = dynamic_cast<WinControl*>(this);
  if (self != nullptr) {
    // Qt deletes child widgets with their parent, so the children's widgets are taken out first to
    // outlive the old one.
    for (int i = 0; i < self->ControlCount(); ++i) {
      Control* child = self->Controls(i);
      if (child->handle_->widget) child->handle_->widget->setParent(nullptr);
    }
  }
  QWidget* old = handle_->widget;
  ui_internal::DetachWidget(old);
  handle_->widget = nullptr;
  // Deleted later because the call may come from an event of this very widget, whose code is then
  // still running.
  old->deleteLater();
  old->hide();
  CreateNativeWidget();
  ApplyToWidget();
  if (self != nullptr) {
    for (int i = 0; i < self->ControlCount(); ++i) {
      Control* child = self->Controls(i);
      if (child->handle_->widget) {
        child->handle_->widget->setParent(handle_->widget);
        // Qt hides a widget when its parent changes; this shows it again if the control is
        // visible, and restores its place.
        child->ApplyToWidget();
      }
    }
  }
  CreateWnd();
}

void Control::SetConstraints(const SizeConstraints& constraints) {
  constraints_ = constraints;
  // SetBounds returns early if the size already fits, so a form's widget gets its new limits from
  // this direct call.
  ApplyGeometry();
  SetBounds(left_, top_, width_, height_);
}

void Control::ApplyGeometry() {
  if (!handle_->widget) return;
  if (dynamic_cast<Form*>(this) != nullptr) {
    // The window manager keeps a user's resizing within the constraints.
    const auto limit = [](int value) { return value > 0 ? value : QWIDGETSIZE_MAX; };
    const SizeConstraints limits = AppliedConstraints();
    handle_->widget->setMinimumSize(limits.min_width, limits.min_height);
    handle_->widget->setMaximumSize(limit(limits.max_width), limit(limits.max_height));
    handle_->widget->move(left_, top_);
    // Margins or anchors in a narrow parent can lead to negative sizes; the widget then gets 0
    // while the control keeps the stored value.
    handle_->widget->resize(std::max(width_, 0), std::max(height_, 0));
  } else {
    handle_->widget->setGeometry(left_, top_, std::max(width_, 0), std::max(height_, 0));
  }
}

void Control::ApplyToWidget() {
  QWidget* w = handle_->widget;
  if (!w) return;
  // The parent is set only if it differs, because setting it hides the widget.
  if (parent_ != nullptr && parent_->handle_->widget &&
      w->parentWidget() != parent_->handle_->widget)
    w->setParent(parent_->handle_->widget);
  ApplyGeometry();
  w->setEnabled(enabled_);
  w->setFont(ui_internal::ToQFont(font_));
  w->setToolTip(ui_internal::ToQString(hint_));
  w->setFocusPolicy(tab_stop_ ? Qt::StrongFocus : Qt::ClickFocus);
  SetCursor(cursor_);
  // Without a parent the widget would open as a window of its own, so it stays hidden until the
  // control is inserted somewhere.
  if (dynamic_cast<Form*>(this) == nullptr) w->setVisible(visible_ && parent_ != nullptr);
  UpdateNativeWidget();
}

void Control::UpdateNativeWidget() {}

void Control::CreateNativeWidget() {
  handle_->widget = new ui_internal::Bridged<QWidget>(this);
  handle_->own_drawn = true;
}

void Control::PaintTo(Canvas& canvas) {
  PaintWith(canvas, [this] { Paint(); });
}

// The former canvas comes back even if painting throws, and one paint can run inside another, as
// when a control is painted to a different canvas.
void Control::PaintWith(Canvas& canvas, const std::function<void()>& paint) {
  Canvas* previous = paint_canvas_;
  paint_canvas_ = &canvas;
  try {
    paint();
  } catch (...) {
    paint_canvas_ = previous;
    throw;
  }
  paint_canvas_ = previous;
}

void Control::Paint() {}
void Control::CreateWnd() {}
void Control::Resize() {
  if (OnResize) OnResize(this);
}
void Control::FontChanged() {}
void Control::ColorChanged() {}
void Control::EnabledChanged() {}
void Control::TextChanged() {}
void Control::VisibleChanged() {}
void Control::BiDiModeChanged() {}
void Control::FocusChanged(bool) { Invalidate(); }

void Control::ParentPropertiesChanged() {
  if (parent_ == nullptr) return;
  if (parent_color_ && color_ != parent_->GetColor()) {
    // Written directly, because SetColor would end following the parent. Assign below does end it
    // for the font, so that flag is set again.
    color_ = parent_->GetColor();
    ColorChanged();
    Invalidate();
  }
  if (parent_font_ && !font_.SameValues(parent_->GetFont())) {
    font_.Assign(parent_->GetFont());
    parent_font_ = true;
  }
  if (parent_bidi_mode_ && bidi_mode_ != parent_->GetBiDiMode()) {
    bidi_mode_ = parent_->GetBiDiMode();
    BiDiModeChanged();
    Invalidate();
  }
}

void Control::Click() {
  if (OnClick) OnClick(this);
}

void Control::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void Control::MouseMove(ShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void Control::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void Control::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void Control::KeyDown(std::uint16_t& key, ShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void Control::KeyUp(std::uint16_t& key, ShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void Control::KeyPress(char16_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

bool Control::DialogChar(char16_t, ShiftState) { return false; }
bool Control::DialogKey(std::uint16_t, ShiftState) { return false; }

void Control::DoEnter() {
  FocusChanged(true);
  if (OnEnter) OnEnter(this);
}

void Control::DoExit() {
  FocusChanged(false);
  if (OnExit) OnExit(this);
}

// ---------------------------------------------------------------------------------------------
// WinControl

QZ_UI_DEFINE_COMPONENT_CLASS(WinControl, Control)

WinControl::WinControl(Component* owner) : Control(owner) {}

WinControl::~WinControl() {
  // Announced first, so that RemoveControl does not lay out the remaining children each time one
  // goes.
  Destroying();
  while (!controls_.empty()) {
    Control* child = controls_.back();
    // The children must go here, while the list still exists. Each one's destructor takes it out
    // of the list, which is what ends the loop.
    delete child;  // removes itself from this list and from its owner
  }
}

void WinControl::InsertControl(Control* control) {
  controls_.push_back(control);
  control->parent_ = this;
  control->ParentPropertiesChanged();
  if (control->parent_color_ && control->color_ != GetColor()) control->color_ = GetColor();
  if (control->parent_font_ && !control->font_.SameValues(GetFont())) {
    control->font_.Assign(GetFont());
    control->parent_font_ = true;
  }
  // The gaps are measured once the parent is known, so that a later resize of the parent moves the
  // control correctly.
  control->RememberAnchorDistances();
  // If the parent has no widget yet, nothing is made here; the parent's HandleNeeded will do it.
  if (HandleAllocated()) {
    if (control->HandleAllocated())
      control->ApplyToWidget();
    else
      control->HandleNeeded();
  }
  AlignControls();
  if (AutoSize()) AdjustSize();
}

void WinControl::RemoveControl(Control* control) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  controls_.erase(it);
  control->parent_ = nullptr;
  if (control->handle_->widget) {
    // The control lives on without a parent, so its widget is hidden and taken out of the
    // parent's, or it would be deleted with that.
    control->handle_->widget->hide();
    control->handle_->widget->setParent(nullptr);
  }
  if (!IsDestroying()) {
    AlignControls();
    if (AutoSize()) AdjustSize();
  }
}

bool WinControl::ContainsControl(const Control* control) const {
  for (const Control* c = control; c != nullptr; c = c->Parent()) {
    if (c == this) return true;
  }
  return false;
}

void WinControl::DescendantFocused(Control&) {}

void WinControl::EnableAlign() {
  // Calls nest: only the one that brings the count to 0 lays out the children, once for all the
  // changes made meanwhile.
  if (align_disabled_ > 0 && --align_disabled_ == 0) AlignControls();
}

// Each aligned control takes its strip from what the earlier ones left, in the order top, bottom,
// left, right, client. In a client area of 200 by 100, a top control 20 high gets 200 by 20, a
// left one 50 wide gets 50 by 80 below it, and a client control the remaining 150 by 80.
void WinControl::AlignControls() {
  if (align_disabled_ > 0 || aligning_ || IsDestroying()) return;
  aligning_ = true;
  Rect rect = ClientRect();
  auto place = [&](Align which, auto order) {
    std::vector<Control*> list;
    for (Control* c : controls_) {
      if (c->align_ == which && c->visible_) list.push_back(c);
    }
    // Controls on one side keep the order in which they stand now, the nearest to the edge first.
    // For equal positions the stable sort keeps the order of insertion.
    std::stable_sort(list.begin(), list.end(), order);
    for (Control* c : list) {
      const Margins m = c->align_with_margins_ ? c->margins_ : Margins{0, 0, 0, 0};
      // The margins add to the strip: a top control 20 high with margins of 3 takes 26, and put
      // gives 20 back to the control.
      const int w = c->width_ + m.left + m.right, h = c->height_ + m.top + m.bottom;
      // The space the control takes with its margins, and the control inside it.
      auto put = [&](int left, int top, int width, int height) {
        c->SetBounds(left + m.left, top + m.top, width - m.left - m.right,
                     height - m.top - m.bottom);
      };
      switch (which) {
        case Align::alTop:
          put(rect.left, rect.top, rect.Width(), h);
          rect.top += h;
          break;
        case Align::alBottom:
          put(rect.left, rect.bottom - h, rect.Width(), h);
          rect.bottom -= h;
          break;
        case Align::alLeft:
          put(rect.left, rect.top, w, rect.Height());
          rect.left += w;
          break;
        case Align::alRight:
          put(rect.right - w, rect.top, w, rect.Height());
          rect.right -= w;
          break;
        case Align::alClient:
          // The rectangle is not reduced here, so several client controls lie over one another.
          put(rect.left, rect.top, rect.Width(), rect.Height());
          break;
        default:
          break;
      }
    }
  };
  place(Align::alTop, [](Control* a, Control* b) { return a->top_ < b->top_; });
  place(Align::alBottom,
        [](Control* a, Control* b) { return a->top_ + a->height_ > b->top_ + b->height_; });
  place(Align::alLeft, [](Control* a, Control* b) { return a->left_ < b->left_; });
  place(Align::alRight,
        [](Control* a, Control* b) { return a->left_ + a->width_ > b->left_ + b->width_; });
  place(Align::alClient, [](Control*, Control*) { return false; });
  aligning_ = false;
}

// Places the children without an alignment by their anchors after this control changed size. A
// child at left 10 with width 80 in a client width of 100 has a right gap of 10; at 150 it becomes
// 130 wide with both side anchors, or moves to left 60 with the right anchor alone.
void WinControl::ParentResized(int, int) {
  aligning_ = true;
  const int w = ClientWidth(), h = ClientHeight();
  for (Control* c : controls_) {
    if (c->align_ != Align::alNone) continue;
    int left = c->left_, top = c->top_, width = c->width_, height = c->height_;
    if (c->anchors_ & akRight) {
      if (c->anchors_ & akLeft)
        width = w - c->anchor_right_ - left;
      else
        left = w - c->anchor_right_ - width;
    }
    if (c->anchors_ & akBottom) {
      if (c->anchors_ & akTop)
        height = h - c->anchor_bottom_ - top;
      else
        top = h - c->anchor_bottom_ - height;
    }
    c->SetBounds(left, top, width, height);
  }
  // Released before AlignControls, which would return at once with the flag still set.
  aligning_ = false;
  AlignControls();
}

// Finds the farthest right and bottom edges of the visible children and adds the control's own
// frame. With an edge at 100, a width of 210 and a client width of 200 the result is 110. Without
// visible children only the frame is left.
bool WinControl::CanAutoSize(int& width, int& height) {
  int right = 0, bottom = 0;
  for (Control* c : controls_) {
    if (!c->visible_) continue;
    const bool margins = c->align_with_margins_ && c->align_ != Align::alNone;
    right = std::max(right, c->left_ + c->width_ + (margins ? c->margins_.right : 0));
    bottom = std::max(bottom, c->top_ + c->height_ + (margins ? c->margins_.bottom : 0));
  }
  Rect client = ClientRect();
  width = right + (width_ - client.Width());
  height = bottom + (height_ - client.Height());
  return true;
}

bool WinControl::ForEachDescendant(const std::function<bool(Control&)>& visit) const {
  // A copy, so that the loop holds when visit adds children to this control; those are not reached
  // in this pass. Each control is visited before its own children, and the first true ends the
  // whole walk.
  std::vector<Control*> snapshot = controls_;
  for (Control* c : snapshot) {
    if (visit(*c)) return true;
    if (auto* w = dynamic_cast<WinControl*>(c)) {
      if (w->ForEachDescendant(visit)) return true;
    }
  }
  return false;
}

void WinControl::CreateNativeWidget() { Control::CreateNativeWidget(); }

void WinControl::ParentPropertiesChanged() {
  Control::ParentPropertiesChanged();
  // The call goes down the whole subtree; each control takes over only what its own parent flags
  // allow.
  for (Control* c : controls_) c->ParentPropertiesChanged();
}

// ---------------------------------------------------------------------------------------------
// CustomControl

QZ_UI_DEFINE_COMPONENT_CLASS(CustomControl, WinControl)

CustomControl::CustomControl(Component* owner) : WinControl(owner) {}

// Turns off the fitting to children inherited from WinControl, so a descendant that sizes itself
// must override this.
bool CustomControl::CanAutoSize(int&, int&) { return false; }

void CustomControl::CreateNativeWidget() {
  auto* widget = new ui_internal::WheelWidget(this);
  // Without tracking, Qt reports mouse moves only while a button is held.
  widget->setMouseTracking(true);
  Native().widget = widget;
  Native().own_drawn = true;
}

}  // namespace qz::ui
