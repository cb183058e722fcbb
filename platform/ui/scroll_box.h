// ScrollBox: a container whose children scroll vertically under a scroll bar, as the platform's
// scroll box does: scrolling moves the children (their Top changes), aligned children are laid
// out from the scrolled top, and the range is the bottom of the lowest child; a control inside
// that takes the focus is scrolled into view. No border is drawn. A box that takes the focus
// itself (TabStop) shows it with a dotted rectangle and scrolls by the arrow, page, Home and End
// keys.
#pragma once

#include <memory>

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

class ScrollBox;

// The vertical scroll bar of a scroll box.
class QZ_EXPORT ControlScrollBar {
 public:
  explicit ControlScrollBar(ScrollBox& box) : box_(box) {}
  int Position() const { return position_; }
  // Clamped to 0 .. Range() - the client height; scrolls the children.
  void SetPosition(int position);
  // Scrolls one increment for a wheel turn (`wheel_delta` below 0 turns towards the end);
  // whether the position moved, as a wheel handler reports the turn handled.
  bool ScrollByWheel(int wheel_delta);
  // How far one step (a click on an arrow, one wheel turn in most handlers) scrolls.
  int Increment() const { return increment_; }
  void SetIncrement(int increment) { increment_ = increment; }
  // Whether dragging the thumb scrolls at once (true) or on release.
  bool Tracking() const { return tracking_; }
  void SetTracking(bool tracking) { tracking_ = tracking; }
  // The height of the content: the bottom of the lowest child (with its margin).
  int Range() const { return range_; }
  bool IsScrollBarVisible() const;

 private:
  friend class ScrollBox;
  ScrollBox& box_;
  int position_ = 0;
  int increment_ = 8;
  bool tracking_ = false;
  int range_ = 0;
};

class QZ_EXPORT ScrollBox : public WinControl {
  QZ_UI_CLASS(ScrollBox)
  explicit ScrollBox(Component* owner);
  ~ScrollBox() override;

  ControlScrollBar& VertScrollBar() { return vert_; }
  const ControlScrollBar& VertScrollBar() const { return vert_; }

  // The area beside the scroll bar while it shows.
  Rect ClientRect() const override;
  void AlignControls() override;
  // Scrolls as little as it takes to show `control` (a descendant), its top when it is taller.
  void ScrollInView(const Control& control);
  void DescendantFocused(Control& control) override;
  void KeyDown(std::uint16_t& key, ShiftState shift) override;

 protected:
  void CreateNativeWidget() override;
  void Paint() override;

 private:
  friend class ControlScrollBar;
  struct Impl;
  void ScrollChildren(int delta);
  void MeasureRange();
  void UpdateScrollBar();

  ControlScrollBar vert_{*this};
  bool laying_out_ = false;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz::ui
