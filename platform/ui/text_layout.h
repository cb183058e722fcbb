// The line layout behind DrawText: accelerator prefixes, tab expansion, line and word breaks,
// end ellipsis and alignment, computed from the current text measurer only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/font.h"
#include "platform/ui/text_format.h"
#include "platform/ui/types.h"

namespace qz::ui {

struct TextLine {
  std::u16string text;
  int x = 0;           // left edge where the line is drawn
  int y = 0;           // top of the line
  int width = 0;       // measured width
  int underline = -1;  // index in `text` of the accelerator character, or -1
};

struct TextLayout {
  std::vector<TextLine> lines;
  int line_height = 0;
  int height = 0;  // what DrawText returns
  Rect bounds;     // the rectangle a calculate request gives back
};

// Lays `text` out in `rect` with `format`. Words are not broken inside; a word wider than the
// rectangle overflows it (or is cut with an ellipsis when asked).
QZ_EXPORT TextLayout LayoutText(const Font& font, std::u16string_view text, const Rect& rect,
                                TextFormat format);

}  // namespace qz::ui
