// HTML drawn through the rich-text engine: the engine's subset of HTML and CSS, no scripts, and
// no resource is loaded (images and style sheets named by the text stay empty).
#pragma once

#include <string_view>

#include "platform/qz_export.h"
#include "platform/ui/canvas.h"
#include "platform/ui/types.h"

namespace qz::ui {

// Draws `html` laid out to the width of `rect`, clipped to it; returns the height it needs.
QZ_EXPORT int DrawHtmlText(Canvas& canvas, const Rect& rect, std::string_view html);

}  // namespace qz::ui
