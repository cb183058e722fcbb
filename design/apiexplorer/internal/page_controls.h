// What the explorer's pages build their forms from: the page font, controls created owned by the
// page and placed in a parent, top-aligned rows with margins, underlined links, and the scroll
// box's wheel step.
#pragma once

#include "platform/ui/font.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/standard_controls.h"

namespace qz::apiexplorer_internal {

// The label font of the pages (`name`, `pixels` high).
ui::Font PageFont(int pixels, const char* name = "Segoe UI");

// A control owned by `owner`, named and placed in `parent`.
template <class T>
T* MakeControl(ui::Component& owner, ui::WinControl* parent, const char* name) {
  T* control = ui::NewOwned<T>(owner);
  control->SetName(name);
  control->SetParent(parent);
  return control;
}

// A borderless, captionless panel in its parent's colour.
ui::Panel* MakePanel(ui::Component& owner, ui::WinControl* parent, const char* name);
// A label in its own font of `pixels` height, sized to its caption.
ui::Label* MakeLabel(ui::Component& owner, ui::WinControl* parent, const char* name,
                     const char* caption, int pixels = 12);
// An underlined label with the hand cursor; a tab stop, clicked by Enter or Space.
ui::Label* MakeLink(ui::Component& owner, ui::WinControl* parent, const char* name,
                    const char* caption);
// Aligns `control` to the top with margins; `top` orders it among the rows placed so far.
void TopAligned(ui::Control* control, int top, ui::Margins margins);
// A scroll box filling its parent: no border, a wheel notch moves 96 pixels, the thumb tracks.
ui::ScrollBox* MakePageScrollBox(ui::Component& owner, ui::WinControl* parent);

}  // namespace qz::apiexplorer_internal
