// A line of text broken into the pieces that fit a width, as the row view shows a long line of an
// answer on rows of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/font.h"

namespace qz::apiexplorer_internal {

// The pieces of `line` in `font` that are at most `width` pixels wide: broken at spaces, and
// inside a word wider than `width`. The whole line for a width of 0 or less; one empty piece for
// an empty line.
std::vector<std::string> WrappedLine(const ui::Font& font, std::string_view line, int width);

}  // namespace qz::apiexplorer_internal
