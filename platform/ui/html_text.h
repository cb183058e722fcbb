// HTML drawn through the rich-text engine: the engine's subset of HTML and CSS, no scripts, and
// no resource is loaded (images and style sheets named by the text stay empty).
#pragma once

#include <string_view>

#include "platform/qz_export.h"
#include "platform/ui/canvas.h"
#include "platform/ui/types.h"

namespace qz::ui {

// Draws `html` in the canvas's font and font colour (the text's own tags override them), laid
// out to the width of `rect` (or unwrapped when `word_wrap` is false) and clipped to it; returns
// the height it needs.
QZ_EXPORT int DrawHtmlText(Canvas& canvas, const Rect& rect, std::string_view html,
                           bool word_wrap = true);

}  // namespace qz::ui
