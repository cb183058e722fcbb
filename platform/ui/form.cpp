/*
 * Runs a top-level window on a Qt widget. FormWidget turns Qt events into calls on the Form, which
 * keeps the state and decides what happens. Show creates the widget, fits and places it on a
 * monitor, then shows it; ShowModal adds an event loop that runs until modal_result_ is set and
 * CloseModal accepts it. Event handlers and subscribers may delete the form, so code that must go
 * on after them holds a ComponentRef and tests it before touching members.
 */
#include "platform/ui/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/form_observation.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/focus_return.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/qt_convert.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/system_metrics.h"

namespace qz::ui {
namespace {

// The Qt side of a form. form() can be null, so every handler here checks it before use.
class FormWidget : public ui_internal::Bridged<QWidget> {
 public:
  explicit FormWidget(Form* form) : Bridged<QWidget>(form) {}

 protected:
  Form* form() const { return static_cast<Form*>(control()); }

  // Offers a key first to ForwardKeyPress, unless IsPropagated says otherwise, and then to the
  // form's controls as dialog input. A key nobody takes, or whose handling throws, ends up
  // ignored, which lets Qt pass it on.
  void keyPressEvent(QKeyEvent* event) override {
    Form* f = form();
    if (f == nullptr) return;
    ComponentRef<Form> alive(f);
    try {
      if (!ui_internal::IsPropagated(this) && ui_internal::ForwardKeyPress(*f, event)) return;
      // A key handler may have deleted the form, which would leave f dangling.
      if (!alive) return;
      QString text = event->text();
      // Only the first UTF-16 unit is used. A key without text gives 0, which HandleDialogInput
      // does not treat as a character.
      char16_t ch = text.isEmpty() ? 0 : text[0].unicode();
      if (f->HandleDialogInput(ui_internal::VirtualKey(event), ch,
                               ui_internal::ShiftOf(event->modifiers()))) {
        event->accept();
        return;
      }
    } catch (...) {
      // Exceptions must not pass through Qt's event dispatch, so they are reported here.
      Application::HandleException(std::current_exception());
    }
    event->ignore();
  }
  bool event(QEvent* event) override {
    // A window made again (a browser's surface needs another kind of window) keeps its owner and
    // modality.
    if (event->type() == QEvent::WinIdChange && form() != nullptr) form()->WindowRecreated();
    return Bridged<QWidget>::event(event);
  }
  void closeEvent(QCloseEvent* event) override {
    // Refusing the event keeps Qt from hiding the window itself; Form::Close decides whether to
    // hide, free, minimize or keep it.
    event->ignore();
    if (Form* f = form()) ui_internal::Guarded([f] { f->WindowClosing(); });
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && form() != nullptr) {
      ui_internal::Guarded([this] { form()->WindowActivated(isActiveWindow()); });
    }
  }
  void wheelEvent(QWheelEvent* event) override {
    Form* f = form();
    // Stays false when there is no form, so the event is left unaccepted.
    bool handled = false;
    if (f != nullptr) {
      // The position passed on is in screen coordinates, not relative to the form.
      const QPoint at = event->globalPosition().toPoint();
      ui_internal::Guarded([&] {
        handled = f->MouseWheelHandler(ui_internal::ShiftOf(event->modifiers(), event->buttons()),
                                       event->angleDelta().y(), Point{at.x(), at.y()});
      });
    }
    event->setAccepted(handled);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (Form* f = form()) ui_internal::Guarded([&] { f->WindowResized(width(), height()); });
  }
};

// `other` when it is another form than `form` and shows: only such a form places `form`.
Form* ShownOther(Form* other, const Form& form) {
  return other != nullptr && other != &form && other->Showing() ? other : nullptr;
}

// The shown form the position centres on, if any.
const Form* CentreOf(const Form& form) {
  switch (form.Position()) {
    case FormPosition::poMainFormCenter:
      return ShownOther(Application::MainForm(), form);
    case FormPosition::poOwnerFormCenter:
      // An owner that is a form decides alone: if it is hidden, the result is null and the main
      // form is not tried. PlaceOnScreen then centres on the work area.
      if (auto* owner = dynamic_cast<Form*>(form.Owner())) return ShownOther(owner, form);
      return ShownOther(Application::MainForm(), form);
    default:
      return nullptr;
  }
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(Form, WinControl)

Form::Form(Component* owner) : WinControl(owner) {
  // A form keeps its own colour, font and reading direction instead of taking them from a parent.
  // It starts hidden and has no native widget yet, so the setters called before the first show
  // only prepare its state.
  SetParentColor(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetParentBiDiMode(false);
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
}

Form::~Form() {
  // The order matters: subscribers and OnDestroy run while the form's members still exist, and the
  // main form pointer is cleared last so that it does not outlive the object. The OnDestroy call
  // is guarded because an exception that leaves a destructor ends the program.
  Destroying();
  NotifySubscribers(FormChange::fcDestroyed);
  if (OnDestroy) ui_internal::Guarded([this] { OnDestroy(this); });
  if (Application::MainForm() == this) Application::SetMainForm(nullptr);
}

void Form::CreateNativeWidget() {
  auto* widget = new FormWidget(this);
  widget->setMouseTracking(true);
  Native().widget = widget;
  Native().own_drawn = true;
  // Must follow the assignment of Native().widget, as it returns at once without one. It applies
  // the border, icon and style settings made before the widget existed.
  ApplyWindowFlags();
  widget->setWindowTitle(ui_internal::ToQString(Caption()));
}

void Form::ApplyWindowFlags() {
  QWidget* w = Native().widget;
  if (!w) return;
  // A form with a popup parent, or shown modally over another window, is that window's dialog:
  // the window system keeps it in front (X tells a window's owner only for dialogs).
  const Qt::WindowFlags type = popup_parent_ || window_owner_ ? Qt::Dialog : Qt::Window;
  // CustomizeWindowHint turns off the default title bar buttons, so only those listed in
  // border_icons_ are added below.
  Qt::WindowFlags flags = type | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // Replaces the flags instead of adding to them, which drops the title bar hint.
  if (border_style_ == FormBorderStyle::bsNone) flags = type | Qt::FramelessWindowHint;
  if (border_style_ == FormBorderStyle::bsToolWindow ||
      border_style_ == FormBorderStyle::bsSizeToolWin)
    flags |= Qt::Tool;
  if (border_icons_ & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (border_icons_ & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
  if (border_icons_ & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
  if (border_icons_ & biHelp) flags |= Qt::WindowContextHelpButtonHint;
  if (form_style_ == FormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  // Read before setWindowFlags, which hides a visible widget; the form is shown again afterwards.
  bool visible = w->isVisible();
  w->setWindowFlags(flags);
  if (visible) w->show();
}

void Form::SetBorderStyle(FormBorderStyle style) {
  border_style_ = style;
  ApplyWindowFlags();
}

void Form::SetBorderIcons(BorderIcons icons) {
  border_icons_ = icons;
  ApplyWindowFlags();
}

void Form::SetFormStyle(FormStyle style) {
  form_style_ = style;
  ApplyWindowFlags();
}

bool Form::Active() const { return HandleAllocated() && Native().widget->isActiveWindow(); }

// Chooses the monitor for a form about to be centred. When the main or active form is asked for
// but is hidden, missing or this form itself, the primary monitor is used. dmDesktop follows the
// form being centred on, or else this form's own bounds.
Monitor Form::PlacementMonitor() const {
  const Form* of = nullptr;
  switch (default_monitor_) {
    case DefaultMonitor::dmPrimary:
      return Screen::PrimaryMonitor();
    case DefaultMonitor::dmMainForm:
      of = ShownOther(Application::MainForm(), *this);
      break;
    case DefaultMonitor::dmActiveForm:
      of = ShownOther(Screen::ActiveForm(), *this);
      break;
    case DefaultMonitor::dmDesktop: {
      const Form* centre = CentreOf(*this);
      return Screen::MonitorFromRect(centre != nullptr ? centre->BoundsRect() : BoundsRect());
    }
  }
  return of != nullptr ? Screen::MonitorFromRect(of->BoundsRect()) : Screen::PrimaryMonitor();
}

void Form::PlaceOnScreen() {
  // Centring happens only the first time. A form that was moved and hidden comes back where it
  // was, though it is still fitted and kept inside the work area. ShowModal relies on this when it
  // places the form before Show does.
  const bool centred =
      !placed_ && position_ != FormPosition::poDesigned && position_ != FormPosition::poDefault;
  placed_ = true;
  const Monitor monitor = centred ? PlacementMonitor() : Screen::MonitorFromRect(FrameRect());
  // Fitting comes before the frame is measured, because it may shrink the form and so change the
  // size to be centred.
  FitInto(monitor.work_area);
  const Size frame = FrameSize();
  Rect placed = FrameRect();
  if (centred) {
    const Form* centre = CentreOf(*this);
    const Rect area = centre != nullptr ? centre->BoundsRect() : monitor.work_area;
    // Centred by the client area; the frame comes in when the window would leave the work area.
    placed = RectFromBounds(area.left + (area.Width() - Width()) / 2,
                            area.top + (area.Height() - Height()) / 2, Width() + frame.cx,
                            Height() + frame.cy);
  }
  placed = placed.MovedWithin(monitor.work_area);
  SetBounds(placed.left, placed.top, Width(), Height());
}

// Shrinks the form so that client area and frame together fit the work area. With a 1024 by 768
// area and a 16 by 40 frame, the client area may be at most 1008 by 728. The lower bound of 1
// keeps the limits positive, since AppliedConstraints reads 0 as not fitted.
void Form::FitInto(const Rect& work_area) {
  const Size frame = FrameSize();
  fitted_ = {std::max(1, work_area.Width() - frame.cx), std::max(1, work_area.Height() - frame.cy)};
  SetConstraints(Constraints());  // gives the window the lowered minimum
  // Must be taken before SetBounds reduces the width.
  const bool narrowed = Width() > fitted_.cx;
  SetBounds(Left(), Top(), std::min(Width(), fitted_.cx), std::min(Height(), fitted_.cy));
  ScrollCutContent(narrowed);
}

// When shrinking has cut off children placed by position, moves them into a scroll box that fills
// the space left by the aligned bars. While that box exists, later calls do nothing.
void Form::ScrollCutContent(bool narrowed) {
  if (content_box_) return;
  std::vector<Control*> placed;
  Rect content;                                    // where the children placed by position reach
  Rect free{0, 0, ClientWidth(), ClientHeight()};  // what the aligned bars leave
  for (int i = 0; i < ControlCount(); ++i) {
    Control* c = Controls(i);
    const Align align = c->GetAlign();
    if (align == Align::alClient) return;  // content that fills the client area gives way
    // Hidden children are collected too, so that they move along with the others, but only visible
    // ones count towards the content's extent.
    if (align == Align::alNone) placed.push_back(c);
    if (!c->Visible()) continue;
    switch (align) {
      case Align::alNone:
        content.right = std::max(content.right, c->Left() + c->Width());
        content.bottom = std::max(content.bottom, c->Top() + c->Height());
        break;
      case Align::alTop:
        free.top = std::max(free.top, c->Top() + c->Height());
        break;
      case Align::alBottom:
        free.bottom = std::min(free.bottom, c->Top());
        break;
      case Align::alLeft:
        free.left = std::max(free.left, c->Left() + c->Width());
        break;
      case Align::alRight:
        free.right = std::min(free.right, c->Left());
        break;
      default:
        break;
    }
  }
  // Width counts only if the form was just narrowed, while height counts always. For example, a
  // bottom bar at 260 makes free.bottom 260, and a child reaching down to 280 then causes a scroll
  // box.
  const bool cut_across = narrowed && content.right > free.right;
  if (content.bottom <= free.bottom && !cut_across) return;
  auto* box = NewOwned<ScrollBox>(*this);
  content_box_ = ComponentRef<Control>(box);
  box->HorzScrollBar().SetVisible(cut_across);
  box->SetBounds(free.left, free.top, std::max(0, free.Width()), std::max(0, free.Height()));
  box->SetParent(this);
  box->SetAlign(Align::alClient);
  // Walks the collected list because moving children changes the form's own list, which now holds
  // the box as well.
  for (Control* c : placed) {
    // Read before SetParent, while the position is still relative to the form. With the box at (0,
    // 30), a child at (10, 50) goes to (10, 20) and so stays at the same place on screen.
    const Rect at = c->BoundsRect();
    c->SetParent(box);
    c->SetBounds(at.left - box->Left(), at.top - box->Top(), at.Width(), at.Height());
  }
}

// Lowers the minimum size to what fits the screen: a minimum width of 1200 with a fitted width of
// 1008 gives 1008. Before the first fitting fitted_ is 0 and the limits stay as set. The stored
// constraints are not changed.
SizeConstraints Form::AppliedConstraints() const {
  SizeConstraints limits = Constraints();
  if (fitted_.cx > 0) limits.min_width = std::min(limits.min_width, fitted_.cx);
  if (fitted_.cy > 0) limits.min_height = std::min(limits.min_height, fitted_.cy);
  return limits;
}

// Computes the frame from system metrics rather than measuring the window, so it also works before
// the window exists. A frame of 4 on each side and a caption of 20 give 8 by 28.
Size Form::FrameSize() const {
  switch (border_style_) {
    case FormBorderStyle::bsNone:
      return {};
    case FormBorderStyle::bsSizeable:
    case FormBorderStyle::bsSizeToolWin:
      return {2 * SystemMetrics::FrameWidth(),
              SystemMetrics::CaptionHeight() + 2 * SystemMetrics::FrameHeight()};
    case FormBorderStyle::bsSingle:
    case FormBorderStyle::bsDialog:
    case FormBorderStyle::bsToolWindow:
      break;
  }
  return {2 * SystemMetrics::DialogFrameWidth(),
          SystemMetrics::CaptionHeight() + 2 * SystemMetrics::DialogFrameHeight()};
}

// Left and Top are taken as the frame's corner, while Width and Height are the client size; hence
// the frame is added to the size only.
Rect Form::FrameRect() const {
  const Size frame = FrameSize();
  return RectFromBounds(Left(), Top(), Width() + frame.cx, Height() + frame.cy);
}

void Form::Show() {
  HandleNeeded();
  QWidget* w = Native().widget;
  if (Form* parent = popup_parent_.get()) {
    parent->HandleNeeded();
    ApplyWindowFlags();
    // The flags are passed along because setParent without them would turn the window into a child
    // widget inside the parent.
    w->setParent(parent->Native().widget, w->windowFlags());
  }
  if (!w->isVisible()) PlaceOnScreen();
  SetVisible(true);
  w->show();
  w->raise();
  w->activateWindow();
  // The active control set before showing takes the focus, as on the platform.
  if (Control* control = active_control_.get(); control != nullptr && control->CanFocus()) {
    control->SetFocus();
  }
  // Runs on every call, also when the form was already showing, unlike OnHide, which fires only
  // when the form was marked visible.
  DoShow();
}

void Form::Hide() {
  if (HandleAllocated()) Native().widget->hide();
  if (Visible()) {
    SetVisible(false);
    DoHide();
  }
}

// From another thread the window would show and never answer: it belongs to the main thread.
void Form::RequireModalThread() {
  if (!Application::IsMainThread()) {
    throw Exception("Windows belong to the main thread: ShowModal was called from another thread");
  }
}

// Shows the form and blocks until it is closed, returning the modal result, or mrCancel when the
// form was deleted meanwhile. Events are still processed during the wait, so other code of the
// program runs inside this call.
int Form::ShowModal() {
  RequireModalThread();
  if (modal_ || (Visible() && HandleAllocated() && Native().widget->isVisible())) {
    throw Exception("Cannot make a visible window modal");
  }
  Application::Initialize();
  ComponentRef<Form> alive(this);
  // Created before the form is shown, and asked to restore the focus on both ways out of the loop.
  const ui_internal::FocusReturn focus_return;
  HandleNeeded();
  Native().widget->setWindowModality(Qt::ApplicationModal);
  // As the platform's modal windows are, a modal form without popup parent is transient for the
  // window that was active (else the main form): the window system keeps it in front of that
  // window and gives it the focus, instead of opening it behind.
  window_owner_ = ComponentRef<Form>();
  if (popup_parent_.get() == nullptr) {
    Form* owner = ShownOther(Screen::ActiveForm(), *this);
    if (owner == nullptr) owner = ShownOther(Application::MainForm(), *this);
    if (owner != nullptr && owner->HandleAllocated()) {
      // Placed first: a window that exists before the window manager has told its frame would
      // take a later position as its client area's, putting its caption above the work area.
      PlaceOnScreen();
      window_owner_ = ComponentRef<Form>(owner);
      ApplyWindowFlags();
      // Without a native window windowHandle() would be null and ApplyWindowOwner would do
      // nothing.
      Native().widget->winId();  // makes the native window
      ApplyWindowOwner();
    }
  }
  modal_ = true;
  // Reset before Show: a result left from an earlier run would close the form at once, while one
  // set by OnShow must survive to end the loop below.
  modal_result_ = mrNone;
  Show();
  if (ModalDriver* driver = Application::GetModalDriver()) {
    Application::PostTask([driver, alive] {
      // By the time the task runs, the form may be deleted or no longer modal, so both are
      // checked.
      if (Form* form = alive.get(); form != nullptr && form->Modal()) driver->ModalShown(*form);
    });
  }
  QEventLoop loop;
  while (alive) {
    // Tested before waiting, so a result already set during Show closes the form without needing
    // another event.
    if (modal_result_ != mrNone) {
      CloseModal();
      // CloseModal puts mrNone back when closing is refused, and the loop goes on. The form is
      // checked first, because a close handler may have deleted it.
      if (!alive || modal_result_ != mrNone) break;
    }
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
  if (!alive) {
    // No member may be read here, as the form is gone.
    focus_return.Restore(nullptr);
    return mrCancel;
  }
  modal_ = false;
  // Remembered before window_owner_ is cleared, since clearing it and applying the flags again is
  // what turns the dialog back into an ordinary window.
  const bool had_owner = window_owner_.get() != nullptr;
  if (HandleAllocated()) {
    Native().widget->setWindowModality(Qt::NonModal);
    if (had_owner) Native().widget->windowHandle()->setTransientParent(nullptr);
  }
  window_owner_ = ComponentRef<Form>();
  if (had_owner) ApplyWindowFlags();
  focus_return.Restore(HandleAllocated() ? Native().widget.data() : nullptr);
  return modal_result_;
}

void Form::WindowRecreated() {
  // Qt shows a window made again before it gives it the widget's modality, which the window
  // manager learns only as the window shows: without it, the owner could take the focus.
  if (QWindow* window = HandleAllocated() ? Native().widget->windowHandle() : nullptr)
    window->setModality(Native().widget->windowModality());
  ApplyWindowOwner();
}

// Does nothing until both windows exist or once the owner is gone. It is repeated when the window
// is made again, because the new native window does not know its owner.
void Form::ApplyWindowOwner() {
  Form* owner = window_owner_.get();
  QWindow* window = HandleAllocated() ? Native().widget->windowHandle() : nullptr;
  if (owner == nullptr || window == nullptr || !owner->HandleAllocated()) return;
  window->setTransientParent(owner->Native().widget->windowHandle());
}

// Asks OnCloseQuery and then OnClose. Either can refuse, by a false answer or by caNone, and
// refusal is reported to ShowModal's loop by setting modal_result_ to mrNone. Any action but
// caNone hides the form, caMinimize included.
void Form::CloseModal() {
  if (!CloseQuery()) {
    modal_result_ = mrNone;
    return;
  }
  CloseAction action = CloseAction::caHide;
  DoClose(action);
  if (action == CloseAction::caNone) {
    modal_result_ = mrNone;
    return;
  }
  if (action == CloseAction::caFree) Release();
  Hide();
  NotifySubscribers(FormChange::fcClosed);
}

void Form::Close() {
  if (modal_) {
    // Only records the result. ShowModal's loop then calls CloseModal, so the close query is asked
    // there and not twice.
    modal_result_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  CloseAction action = CloseAction::caHide;
  DoClose(action);
  switch (action) {
    case CloseAction::caHide:
      Hide();
      break;
    case CloseAction::caFree:
      Hide();
      Release();
      break;
    case CloseAction::caMinimize:
      if (HandleAllocated()) Native().widget->showMinimized();
      break;
    case CloseAction::caNone:
      // The form stays open, so subscribers get no fcClosed.
      return;
  }
  NotifySubscribers(FormChange::fcClosed);
}

// Posts the deletion instead of doing it here, because callers still use the form: CloseModal goes
// on to hide it and ShowModal to read its result. The reference turns null if the form dies first,
// so releasing twice deletes once.
void Form::Release() {
  ComponentRef<Form> ref(this);
  Application::PostTask([ref] {
    if (Form* form = ref.get()) delete form;
  });
}

bool Form::MouseWheelHandler(ShiftState shift, int wheel_delta, Point mouse_pos) {
  return DoMouseWheel(shift, wheel_delta, mouse_pos);
}

bool Form::CloseQuery() {
  bool can_close = true;
  if (OnCloseQuery) OnCloseQuery(this, can_close);
  return can_close;
}

void Form::DoShow() {
  if (OnShow) OnShow(this);
}

void Form::DoHide() {
  if (OnHide) OnHide(this);
}

void Form::DoClose(CloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void Form::Activated() {
  if (OnActivate) OnActivate(this);
}

void Form::Deactivated() {
  if (OnDeactivate) OnDeactivate(this);
}

void Form::WindowClosing() {
  // The flag stops only closing through the window itself; a call to Close from code still works.
  if (allow_window_close_) Close();
}

void Form::WindowActivated(bool active) {
  if (active)
    Activated();
  else
    Deactivated();
}

void Form::WindowResized(int width, int height) {
  // A size the form already has is dropped, so a resize that only echoes SetBounds does not start
  // another one.
  if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
}

void Form::WindowMoved(int left, int top) {
  if (left != Left() || top != Top()) SetBounds(left, top, Width(), Height());
}

void Form::SetBounds(int left, int top, int width, int height) {
  // Compared before the base call overwrites the old bounds. Moving from (0, 0) to (10, 0) at the
  // same size sends fcMoved alone.
  const bool moved = left != Left() || top != Top();
  const bool resized = width != Width() || height != Height();
  WinControl::SetBounds(left, top, width, height);
  ComponentRef<Form> alive(this);
  if (moved) NotifySubscribers(FormChange::fcMoved);
  // A subscriber told of the move may have deleted the form.
  if (resized && alive) NotifySubscribers(FormChange::fcResized);
}

void Form::NotifySubscribers(FormChange change) {
  if (subscribers_.empty()) return;
  // Holds strong references to a copy of the list, so handlers can subscribe or drop their
  // subscription without upsetting the loop or freeing the subscriber being called.
  std::vector<std::shared_ptr<ui_internal::FormSubscriber>> now;
  for (const auto& weak : subscribers_) {
    if (auto subscriber = weak.lock()) now.push_back(std::move(subscriber));
  }
  ComponentRef<Form> alive(this);
  for (const auto& subscriber : now) {
    if (!alive) return;
    if (subscriber->form != this) continue;  // ended by an earlier handler
    // This notice is sent from the destructor, which no exception may leave; for the other changes
    // an exception reaches the caller.
    if (change == FormChange::fcDestroyed) {
      ui_internal::Guarded([&] { subscriber->on_change(*this, change); });
    } else {
      subscriber->on_change(*this, change);
    }
  }
  if (change != FormChange::fcDestroyed) return;
  // Forgotten by every holder, also those that subscribed during the notification.
  for (const auto& weak : subscribers_) {
    if (auto subscriber = weak.lock(); subscriber && subscriber->form == this) {
      subscriber->form = nullptr;
    }
  }
  subscribers_.clear();
}

namespace {

// The keys a form offers its controls as dialog keys when the focused control left them: a page's
// commands and shortcuts (Ctrl+Enter, F9, Alt+Left, Backspace outside edits) besides Enter and
// Escape. Plain characters stay accelerators.
bool IsDialogKey(std::uint16_t key, ShiftState shift) {
  constexpr std::uint16_t kVkF24 = vkF1 + 23;
  if (key == vkReturn || key == vkEscape || key == vkBack) return true;
  if (key >= vkF1 && key <= kVkF24) return true;
  // A modifier pressed alone is no dialog key. Ctrl+S is one, while S or Shift+S is not and goes
  // on as a character.
  const bool modifier = key == vkShift || key == vkControl || key == vkMenu;
  return key != 0 && !modifier && (shift & (ssCtrl | ssAlt)) != 0;
}

}  // namespace

// Offers input to descendants that are visible and enabled. A dialog key is never tried as a
// character afterwards, even if no control takes it: Alt+S reaches DialogKey only.
bool Form::HandleDialogInput(std::uint16_t key, char16_t ch, ShiftState shift) {
  if (IsDialogKey(key, shift)) {
    return ForEachDescendant(
        [&](Control& c) { return c.Visible() && c.Enabled() && c.DialogKey(key, shift); });
  }
  // Leaves out 0 and the control characters below the space.
  if (ch >= 32 && !(shift & ssCtrl)) {
    return ForEachDescendant(
        [&](Control& c) { return c.Visible() && c.Enabled() && c.DialogChar(ch, shift); });
  }
  return false;
}

// Fills the background first, so that OnPaint draws on top of it.
void Form::Paint() {
  Canvas* canvas = GetCanvas();
  canvas->GetBrush().color = GetColor();
  canvas->GetBrush().style = BrushStyle::bsSolid;
  canvas->FillRect(ClientRect());
  if (OnPaint) OnPaint(this);
}

void Form::TextChanged() {
  // Before the widget exists nothing is lost, as CreateNativeWidget sets the title from the
  // caption.
  if (HandleAllocated()) Native().widget->setWindowTitle(ui_internal::ToQString(Caption()));
}

}  // namespace qz::ui
