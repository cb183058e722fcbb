// The controls of one slot of a task dialog (the instruction, the expanded text, the footer's
// text, the help link, the radio buttons, the command links, the button bar's rows, the
// verification check box) while they need more height than the window leaves the slot: they go
// into a scroll box over the slot and scroll there. While they fit they stay on the window.
#pragma once

#include <functional>

#include "dialogs/QVTypes.h"
#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/control.h"
#include "platform/ui/scroll_box.h"

namespace qz::dialogs_internal {

class QZ_EXPORT SlotScroller {
 public:
  // What the keyboard reaches while the slot scrolls: its own controls only (buttons, radio
  // buttons, links), or also the scroll box, which takes the focus and scrolls by the arrow and
  // page keys (a text, which takes no focus of its own).
  enum class Keys { kControls, kBox };
  explicit SlotScroller(Keys keys) : keys_(keys) {}

  // Starts placing a slot's controls. `viewport` is the slot's room on `window`, `needed` the
  // height its controls take from the viewport's top; when that is more, a scroll box of
  // `color` covers the viewport (made the first time), else the controls go back to the window.
  void Begin(ui::WinControl& window, const TRect& viewport, int needed, TColor color);
  bool Scrolls() const { return bool(box_); }
  // The right edge a control of the slot may reach: `right`, or beside the scroll bar as far
  // from it as `right` is from the viewport's edge.
  int Right(int right) const;
  // Places `control` at `bounds`, in window coordinates as the slot is laid out unscrolled. In
  // the box an arrow scrolls by one line of the smallest font among its controls.
  void Place(ui::Control& control, const TRect& bounds);
  // Ends the placing: the box takes the height of what it holds as its scroll range.
  void End();
  // A slot of one control whose height depends on its width (a text): places `control` at the
  // left, top and right of `bounds`, as tall as `height_at` its width, scrolling in `viewport`
  // when that is more than the viewport leaves it (it is then narrowed beside the scroll bar).
  void PlaceOne(ui::WinControl& window, const TRect& viewport, ui::Control& control, TRect bounds,
                const std::function<int(int)>& height_at, TColor color);
  // Gives the slot's controls back to `window` and frees the box.
  void Release(ui::WinControl& window);
  // The box, or null while the slot fits.
  ui::ScrollBox* Box() const { return box_.get(); }

 private:
  Keys keys_;
  ui::ComponentRef<ui::ScrollBox> box_;
  TRect viewport_{};
  int line_ = 0;  // the smallest line height of the controls placed in the box
  ui::WinControl* window_ = nullptr;
};

}  // namespace qz::dialogs_internal
