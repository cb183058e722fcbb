// How the slots of a task dialog that can scroll (the content, the expanded text, the radio
// buttons, the command links, the footer's text) give way when the window is taller than its
// work area: the tallest first, down to one common height.
#pragma once

#include <span>

#include "platform/qz_export.h"

namespace qz::dialogs_internal {

// The most each slot of `heights` may keep so that together they give up `excess` pixels: the
// largest limit that does it, so slots no taller than it keep their height. Never below
// `floor` (the window then stays taller than asked); 0 when nothing needs to give way.
QZ_EXPORT int SlotHeightLimit(std::span<const int> heights, int excess, int floor);

}  // namespace qz::dialogs_internal
