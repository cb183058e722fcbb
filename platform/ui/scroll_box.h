// ScrollBox: a container whose children scroll under scroll bars, as the platform's scroll box
// does: scrolling moves the children (their Top, or their Left, changes), aligned children are
// laid out from the scrolled corner, and the range is the bottom of the lowest child (the right
// edge of the rightmost one across); a control inside that takes the focus is scrolled into view.
// A box scrolls vertically only unless its horizontal bar is made visible. No border is drawn. A
// box that takes the focus itself (TabStop) shows it with a dotted rectangle and scrolls by the
// arrow, page, Home and End keys.
#pragma once

#include <memory>

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

class ScrollBox;

// A scroll bar of a scroll box: the vertical one, or the horizontal one.
class QZ_EXPORT ControlScrollBar {
 public:
  enum class Kind { kVertical, kHorizontal };
  ControlScrollBar(ScrollBox& box, Kind kind) : box_(box), kind_(kind) {}
  Kind GetKind() const { return kind_; }
  int Position() const { return position_; }
  // Clamped to 0 .. Range() - the client extent; scrolls the children.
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
  // The extent of the content: the bottom of the lowest child (with its margin), or the right
  // edge of the rightmost one.
  int Range() const { return range_; }
  // Whether the bar may show: true for the vertical bar, false for the horizontal one until set.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Whether the bar shows: it may, and the content is larger than the box leaves it.
  bool IsScrollBarVisible() const;

 private:
  friend class ScrollBox;
  // The box's client height (width across).
  int ClientExtent() const;
  ScrollBox& box_;
  Kind kind_;
  bool visible_ = kind_ == Kind::kVertical;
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
  ControlScrollBar& HorzScrollBar() { return horz_; }
  const ControlScrollBar& HorzScrollBar() const { return horz_; }

  // The area beside and above the scroll bars that show.
  Rect ClientRect() const override;
  void AlignControls() override;
  // Scrolls as little as it takes to show `control` (a descendant), its top (its left edge)
  // when it is taller (wider).
  void ScrollInView(const Control& control);
  void DescendantFocused(Control& control) override;
  void KeyDown(std::uint16_t& key, ShiftState shift) override;

 protected:
  void CreateNativeWidget() override;
  void Paint() override;

 private:
  friend class ControlScrollBar;
  struct Impl;
  void ScrollChildren(int dx, int dy);
  void MeasureRange();
  void UpdateScrollBar();

  ControlScrollBar vert_{*this, ControlScrollBar::Kind::kVertical};
  ControlScrollBar horz_{*this, ControlScrollBar::Kind::kHorizontal};
  bool laying_out_ = false;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz::ui
