// The heights of one-line controls at their font. The designed heights hold the usual 9-point
// line (14 pixels) with room around it; a larger font grows a control by as much as its line.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/font.h"

namespace qz::dialogs_internal {

// The height of one line of text in `font`.
QZ_EXPORT int LineHeight(const ui::Font& font);
// A single-line edit designed `designed` pixels high: its line and 7 pixels of frame and margins,
// never lower than designed.
QZ_EXPORT int EditHeightFor(const ui::Font& font, int designed);
// A list item designed `designed` pixels high: its line and 2 pixels, never lower than designed.
QZ_EXPORT int ItemHeightFor(const ui::Font& font, int designed);

}  // namespace qz::dialogs_internal
