// Reading what a rendering shows: the pixels of a bitmap inside a rectangle that a test picks by
// colour, so a test checks what a picture must hold instead of only that it was written.
#pragma once

#include <functional>

#include "platform/ui/color.h"
#include "platform/ui/graphics.h"
#include "platform/ui/types.h"

namespace qz::ui::testing {

// The pixels of `bitmap` inside `rect` (clipped to the bitmap) for which `pick` is true.
int CountPixels(Bitmap& bitmap, const Rect& rect, const std::function<bool(Color)>& pick);
// The pixels of exactly this RGB colour.
int CountPixels(Bitmap& bitmap, const Rect& rect, Color color);

// Whether `color` is ink of `ink` on `ground`: at least half-way from the ground towards the ink
// and not beyond it, as the smoothed edges and the stems of text in that colour are.
bool IsInkOf(Color color, Color ink, Color ground);

// Whether the text inside `rect` is drawn in `ink` on `ground`: some pixel reaches the ink (the
// stems), and no pixel lies beyond the ink or off the way from the ground to it (text of a
// darker or another colour, whose smoothed edges alone would pass IsInkOf).
bool IsTextIn(Bitmap& bitmap, const Rect& rect, Color ink, Color ground);

// Grey levels as renderings draw them: dark (text, a mark) and light (a face, a page).
bool IsDark(Color color);
bool IsLight(Color color);

}  // namespace qz::ui::testing
