// Forms: top-level windows with modality and modal results, close handling, positions, border
// styles, key preview, default and cancel keys (Enter and Escape reach the controls through
// DialogKey), accelerators (DialogChar) and deferred release. Code outside a form may follow its
// moves, size changes, closing and destruction through a FormSubscription (form_observation.h).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

enum class FormPosition {
  poDesigned,
  poDefault,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
// The display a form goes to when it shows (see Form::PlacementMonitor).
enum class DefaultMonitor { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
enum class FormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using BorderIcons = unsigned;
inline constexpr BorderIcons biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8;
enum class FormStyle { fsNormal, fsStayOnTop };
enum class CloseAction { caNone, caHide, caFree, caMinimize };

// What a form tells its subscribers.
enum class FormChange { fcMoved, fcResized, fcClosed, fcDestroyed };

namespace ui_internal {
struct FormSubscriber;
}

using CloseEvent = std::function<void(Object* sender, CloseAction& action)>;
using CloseQueryEvent = std::function<void(Object* sender, bool& can_close)>;

class QZ_EXPORT Form : public WinControl {
  QZ_UI_CLASS(Form)
  // A form without stored design; the owner (when given) frees it.
  explicit Form(Component* owner);
  ~Form() override;

  // Shows the form and runs a modal loop until ModalResult is set (and the form may close);
  // returns the result. Throws Exception "Cannot make a visible window modal", and on another
  // thread than the main one "Windows belong to the main thread: ShowModal was called from another
  // thread".
  int ShowModal();
  // Throws the error ShowModal raises on a thread other than the main one; code that makes a
  // form in order to run it modally checks first.
  static void RequireModalThread();
  void Show();
  void Hide();
  // Asks OnCloseQuery, then OnClose decides: hide (default), free (deferred) or nothing.
  // A modal form gets ModalResult mrCancel instead.
  void Close();
  // Frees the form once the current event has been handled.
  void Release();
  bool Modal() const { return modal_; }
  bool Active() const;

  ModalResult GetModalResult() const { return modal_result_; }
  void SetModalResult(ModalResult result) { modal_result_ = result; }

  // Whether a close asked by the window manager (its close box, Alt+F4) closes the form; when
  // false it is refused and the form stays. Close() from code always proceeds.
  bool AllowWindowClose() const { return allow_window_close_; }
  void SetAllowWindowClose(bool allow) { allow_window_close_ = allow; }
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool on) { key_preview_ = on; }
  FormPosition Position() const { return position_; }
  void SetPosition(FormPosition position) { position_ = position; }
  ui::DefaultMonitor GetDefaultMonitor() const { return default_monitor_; }
  void SetDefaultMonitor(ui::DefaultMonitor monitor) { default_monitor_ = monitor; }
  // The display the form goes to when it shows: the primary one, the main form's or the active
  // form's, as DefaultMonitor says (the primary when that form is missing); for dmDesktop the
  // display of the form it is centred on, else the one that holds it now. A centred form is
  // centred in that display's work area, or on its form, and kept, frame and all, within the
  // work area. Any form that shows fits that work area, frame and all: a larger size, and a
  // minimum size (Constraints) the work area cannot hold, are lowered to what it holds; children
  // placed by position that the lowered size would cut move into a scroll box that fills what the
  // aligned bars leave, scrolling down and, where the width cuts them, across (the focused control
  // scrolls into view).
  Monitor PlacementMonitor() const;
  // What the window's frame (caption and borders) adds to the client size (Width and Height): the
  // window system's metrics for the border style, nothing without a border.
  Size FrameSize() const;
  // The whole window on the screen, frame and all (Left and Top are the frame's corner).
  Rect FrameRect() const;
  FormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(FormBorderStyle style);
  BorderIcons GetBorderIcons() const { return border_icons_; }
  void SetBorderIcons(BorderIcons icons);
  FormStyle GetFormStyle() const { return form_style_; }
  void SetFormStyle(FormStyle style);
  Form* PopupParent() const { return popup_parent_.get(); }
  void SetPopupParent(Form* form) { popup_parent_ = ComponentRef<Form>(form); }
  // Set by a control's SetFocus, or before showing: the control that takes the focus when the
  // form shows.
  Control* ActiveControl() const { return active_control_.get(); }
  void SetActiveControl(Control* control) { active_control_ = ComponentRef<Control>(control); }

  CloseEvent OnClose;
  CloseQueryEvent OnCloseQuery;
  NotifyEvent OnShow, OnHide, OnDestroy, OnActivate, OnDeactivate, OnPaint;

  virtual bool CloseQuery();
  // A wheel turn over the form that no control took: the form's own wheel handling
  // (DoMouseWheel); a form may pass an unhandled turn on. True when handled.
  virtual bool MouseWheelHandler(ShiftState shift, int wheel_delta, Point mouse_pos);
  // Dialog keys (Enter, Escape, Backspace, function keys and keys held with Ctrl or Alt) and
  // accelerator characters that the focused control did not take: offered to every control of
  // the form in turn (DialogKey, DialogChar). True when one took it.
  bool HandleDialogInput(std::uint16_t key, char16_t ch, ShiftState shift);

  // Called by the native window (WindowClosing for a close the window manager asks).
  void WindowClosing();
  void WindowActivated(bool active);
  // The native window was made again (a child needs another kind of surface): it keeps the owner
  // and the modality it had.
  void WindowRecreated();
  void WindowResized(int width, int height);
  // NOTE: Qt's own move events are not passed here: a platform that learns the frame only when
  // the window is made reports the first position off by the frame, which would move the form.
  void WindowMoved(int left, int top);

  // Tells the subscribers of a move or size change.
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void Paint() override;
  void TextChanged() override;
  void CreateNativeWidget() override;
  // Constraints() with the minimum lowered to the client size the work area holds.
  SizeConstraints AppliedConstraints() const override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(CloseAction& action);
  virtual void Activated();
  virtual void Deactivated();

 private:
  void ApplyWindowFlags();
  void PlaceOnScreen();
  // Lowers the size and the minimum to the client size that fits `work_area` with the frame.
  void FitInto(const Rect& work_area);
  // Moves the children placed by position into a scroll box when the client area cuts them; one
  // that scrolls across too when the lowered width (`narrowed`) cuts them.
  void ScrollCutContent(bool narrowed);
  void CloseModal();
  // Makes the window transient for the window it was shown modally over, if any.
  void ApplyWindowOwner();
  // Tells every subscriber (those that subscribe meanwhile are not told).
  void NotifySubscribers(FormChange change);
  friend class FormSubscription;

  ModalResult modal_result_ = mrNone;
  bool modal_ = false;
  bool key_preview_ = false;
  bool allow_window_close_ = true;
  bool placed_ = false;
  Size fitted_;  // the largest client size the work area holds; 0 before the form first shows
  FormPosition position_ = FormPosition::poDesigned;
  ui::DefaultMonitor default_monitor_ = ui::DefaultMonitor::dmActiveForm;
  FormBorderStyle border_style_ = FormBorderStyle::bsSizeable;
  BorderIcons border_icons_ = biSystemMenu | biMinimize | biMaximize;
  FormStyle form_style_ = FormStyle::fsNormal;
  ComponentRef<Form> popup_parent_;
  ComponentRef<Form> window_owner_;    // while modal: the form whose window owns this one's
  ComponentRef<Control> content_box_;  // made by ScrollCutContent
  ComponentRef<Control> active_control_;
  std::vector<std::weak_ptr<ui_internal::FormSubscriber>> subscribers_;
};

}  // namespace qz::ui
