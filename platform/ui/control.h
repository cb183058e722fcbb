// Controls: components with bounds in their parent's client area, alignment, anchors and automatic
// size computed by the layer, visibility, colour, font, caption, focus and input handlers.
// Windowed controls (WinControl) hold child controls. Each control has a native Qt widget, made on
// demand; the layer keeps the geometry and applies it to the widget.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/color.h"
#include "platform/ui/component.h"
#include "platform/ui/font.h"
#include "platform/ui/help.h"
#include "platform/ui/paint_subscriptions.h"
#include "platform/ui/text_format.h"
#include "platform/ui/types.h"

namespace qz::ui {

class Canvas;
class Form;
class WinControl;

class Control;
namespace ui_internal {
struct ControlHandle;
QZ_EXPORT ControlHandle& HandleOf(Control& control);
}  // namespace ui_internal

using ControlStyle = unsigned;
inline constexpr ControlStyle csAcceptsControls = 1, csCaptureMouse = 2, csOpaque = 4,
                              csClickEvents = 8, csSetCaption = 16, csReplicatable = 32,
                              csDoubleClicks = 64, csWantReturns = 128, csWantChars = 256,
                              csWantTabs = 512;  // Tab and Shift+Tab come as keys, not focus moves

// The space kept around a control that aligns with margins (AlignWithMargins).
struct Margins {
  int left = 3, top = 3, right = 3, bottom = 3;
};

// The smallest and largest size a control takes; 0 sets no limit.
struct SizeConstraints {
  int min_width = 0, min_height = 0, max_width = 0, max_height = 0;
};

class QZ_EXPORT Control : public Component {
  QZ_UI_CLASS(Control)
  explicit Control(Component* owner);
  ~Control() override;

  WinControl* Parent() const { return parent_; }
  virtual void SetParent(WinControl* parent);
  Form* ParentForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  virtual void SetBounds(int left, int top, int width, int height);
  Rect BoundsRect() const { return RectFromBounds(left_, top_, width_, height_); }
  virtual Rect ClientRect() const { return {0, 0, width_, height_}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  virtual void SetClientSize(int width, int height);
  Point ClientToScreen(Point point) const;
  Point ScreenToClient(Point point) const;

  Align GetAlign() const { return align_; }
  void SetAlign(Align align);
  // With AlignWithMargins, alignment keeps the margins free around the control.
  bool AlignWithMargins() const { return align_with_margins_; }
  void SetAlignWithMargins(bool on);
  const Margins& GetMargins() const { return margins_; }
  void SetMargins(const Margins& margins);
  Anchors GetAnchors() const { return anchors_; }
  void SetAnchors(Anchors anchors);
  // SetBounds keeps the size within them (alignment too), and a form's window cannot be sized
  // past them.
  const SizeConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const SizeConstraints& constraints);
  bool AutoSize() const { return auto_size_; }
  virtual void SetAutoSize(bool auto_size);
  // Applies CanAutoSize when AutoSize is set.
  void AdjustSize();
  // The size the control wants; returns false to keep the current one.
  virtual bool CanAutoSize(int& width, int& height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all parents up to a showing form.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool parent_color);
  Font& GetFont() { return font_; }
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font) { font_.Assign(font); }
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool parent_font);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool show) { show_hint_ = show; }
  // The help topic of the control: shown by context or by keyword as HelpType says.
  int HelpContext() const { return help_context_; }
  void SetHelpContext(int context) { help_context_ = context; }
  const std::string& HelpKeyword() const { return help_keyword_; }
  void SetHelpKeyword(const std::string& keyword) { help_keyword_ = keyword; }
  ui::HelpType HelpType() const { return help_type_; }
  void SetHelpType(ui::HelpType type) { help_type_ = type; }
  BiDiMode GetBiDiMode() const { return bidi_mode_; }
  void SetBiDiMode(BiDiMode mode);
  bool ParentBiDiMode() const { return parent_bidi_mode_; }
  void SetParentBiDiMode(bool parent_mode);
  bool UseRightToLeftReading() const { return bidi_mode_ != BiDiMode::bdLeftToRight; }
  bool UseRightToLeftAlignment() const { return bidi_mode_ == BiDiMode::bdRightToLeft; }
  // Adds the text flags of the bidirectional mode (right-to-left reading and alignment).
  TextFormat DrawTextBiDiModeFlags(TextFormat flags) const;
  TextFormat DrawTextBiDiModeFlagsReadingOnly() const;
  Cursor GetCursor() const { return cursor_; }
  void SetCursor(Cursor cursor);
  ControlStyle Style() const { return style_; }
  void SetControlStyle(ControlStyle style) { style_ = style; }
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool tab_stop);
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order) { tab_order_ = order; }

  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();

  void Invalidate();
  // Paints now.
  void Repaint();
  void Update() { Repaint(); }
  // The canvas of an own-drawn control, valid while it paints; null otherwise.
  Canvas* GetCanvas() const { return paint_canvas_; }
  // Drawing over the control (see PaintSubscriptions); the control repaints. The subscriptions
  // go with the control. A native scroll area's contents cannot be drawn over.
  int SubscribePaint(PaintHandler handler);
  int SubscribeEraseBackground(EraseBackgroundHandler handler);
  void UnsubscribePainting(int subscription);

  // Limits the window to a rounded rectangle (corner size in pixels); ClearWindowRegion lifts it.
  void SetWindowRegion(const Rect& rect, int corner_width, int corner_height);
  void ClearWindowRegion();
  bool HasWindowRegion() const;

  bool HandleAllocated() const;
  void HandleNeeded();
  // Destroys and remakes the native widget (CreateWnd runs again).
  void RecreateWnd();

  NotifyEvent OnClick, OnDblClick, OnResize, OnEnter, OnExit, OnMouseEnter, OnMouseLeave;
  MouseEvent OnMouseDown, OnMouseUp;
  MouseMoveEvent OnMouseMove;
  KeyEvent OnKeyDown, OnKeyUp;
  KeyPressEvent OnKeyPress;
  MouseWheelEvent OnMouseWheel;

  // Input entry points: the native widget calls these, and tests may call them directly.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(MouseButton button, ShiftState shift, int x, int y);
  virtual void MouseUp(MouseButton button, ShiftState shift, int x, int y);
  virtual void MouseMove(ShiftState shift, int x, int y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void KeyDown(std::uint16_t& key, ShiftState shift);
  virtual void KeyUp(std::uint16_t& key, ShiftState shift);
  virtual void KeyPress(char16_t& key);
  // A wheel turn over the control; true when the control handled it (OnMouseWheel decides).
  virtual bool DoMouseWheel(ShiftState shift, int wheel_delta, Point mouse_pos);
  // An accelerator character reached the form; true when this control took it.
  virtual bool DialogChar(char16_t ch, ShiftState shift);
  // Enter or Escape that no focused control took; true when this control took it.
  virtual bool DialogKey(std::uint16_t key, ShiftState shift);
  virtual void DoEnter();
  virtual void DoExit();

  // Runs the control's Paint into its buffer (own-drawn controls; the native widget calls it).
  void PaintTo(Canvas& canvas);

 protected:
  // Own-drawn controls draw here on GetCanvas().
  virtual void Paint();
  // Runs `paint` with `canvas` as GetCanvas(): drawing outside Paint (owner-drawn items).
  void PaintWith(Canvas& canvas, const std::function<void()>& paint);
  // Runs after the native widget was made (and again after RecreateWnd).
  virtual void CreateWnd();
  virtual void Resize();
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void EnabledChanged();
  virtual void TextChanged();
  virtual void VisibleChanged();
  virtual void BiDiModeChanged();
  virtual void FocusChanged(bool focused);
  // Parent's colour, font or bidirectional mode changed.
  virtual void ParentPropertiesChanged();

  // Makes the native widget; the layer's control classes override it.
  virtual void CreateNativeWidget();
  // Pushes the control's own state (text, check state...) to its native widget.
  virtual void UpdateNativeWidget();
  ui_internal::ControlHandle& Native() const { return *handle_; }
  // Copies the control's state (geometry, visibility, font, colour...) onto its widget.
  void ApplyToWidget();
  // The limits SetBounds and the window keep: Constraints(), unless a subclass lowers them.
  virtual SizeConstraints AppliedConstraints() const { return constraints_; }

 private:
  friend class WinControl;
  friend struct ui_internal::ControlHandle;
  friend ui_internal::ControlHandle& ui_internal::HandleOf(Control& control);
  void ApplyGeometry();
  void RememberAnchorDistances();

  WinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Align align_ = Align::alNone;
  bool align_with_margins_ = false;
  Margins margins_;
  SizeConstraints constraints_;
  Anchors anchors_ = akLeft | akTop;
  int anchor_right_ = 0, anchor_bottom_ = 0;  // distances kept by right and bottom anchors
  bool auto_size_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  Color color_ = clBtnFace;
  bool parent_color_ = true;
  Font font_;
  bool parent_font_ = true;
  std::string caption_;
  std::string hint_;
  bool show_hint_ = false;
  int help_context_ = 0;
  std::string help_keyword_;
  ui::HelpType help_type_ = ui::HelpType::htContext;
  BiDiMode bidi_mode_ = BiDiMode::bdLeftToRight;
  bool parent_bidi_mode_ = true;
  Cursor cursor_ = crDefault;
  ControlStyle style_ = csClickEvents | csCaptureMouse | csDoubleClicks | csSetCaption;
  bool tab_stop_ = false;
  int tab_order_ = -1;
  bool adjusting_size_ = false;
  Canvas* paint_canvas_ = nullptr;
  std::unique_ptr<ui_internal::ControlHandle> handle_;
};

class QZ_EXPORT WinControl : public Control {
  QZ_UI_CLASS(WinControl)
  explicit WinControl(Component* owner);
  // Frees the child controls that are still there.
  ~WinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  Control* Controls(int index) const { return controls_.at(index); }
  void InsertControl(Control* control);
  void RemoveControl(Control* control);
  bool ContainsControl(const Control* control) const;
  // Places aligned children and follows anchors (run after size or child changes).
  virtual void AlignControls();
  void DisableAlign() { ++align_disabled_; }
  void EnableAlign();
  bool CanAutoSize(int& width, int& height) override;

  // Calls `visit` for every descendant, depth first in child order; stops when it returns true.
  bool ForEachDescendant(const std::function<bool(Control&)>& visit) const;
  // A descendant took the focus (heard before it hears it itself); a container that scrolls
  // brings it into view. Does nothing here.
  virtual void DescendantFocused(Control& control);

 protected:
  void CreateNativeWidget() override;
  void ParentPropertiesChanged() override;

 private:
  friend class Control;
  void ParentResized(int old_width, int old_height);
  std::vector<Control*> controls_;
  int align_disabled_ = 0;
  bool aligning_ = false;
};

// An own-drawn windowed control: override Paint and draw on GetCanvas(). The background is not
// erased: what Paint leaves untouched shows the parent. A wheel turn over it that none of its
// controls took goes to DoMouseWheel (so OnMouseWheel, or a derived control, may scroll), and on
// to the parent when not handled.
class QZ_EXPORT CustomControl : public WinControl {
  QZ_UI_CLASS(CustomControl)
  explicit CustomControl(Component* owner);
  // Own-drawn controls size themselves; the layer does not fit them to their children.
  bool CanAutoSize(int& width, int& height) override;

 protected:
  void CreateNativeWidget() override;
};

}  // namespace qz::ui
