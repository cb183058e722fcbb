/*
 * Breaks a UTF-8 line to a pixel width by laying it out as UTF-16 and converting each laid-out
 * line back.
 */
#include "design/apiexplorer/internal/wrapped_line.h"

#include "platform/rtl/utf16.h"
#include "platform/ui/text_layout.h"

namespace qz::apiexplorer_internal {

std::vector<std::string> WrappedLine(const ui::Font& font, std::string_view line, int width) {
  // With no width to fit, the layout is skipped and the line stays one piece.
  if (width <= 0) return {std::string(line)};
  const ui::TextLayout layout =
      ui::LayoutText(font, rtl::Utf8ToUtf16(line), {0, 0, width, 0},
                     ui::tfWordBreak | ui::tfEditControl | ui::tfNoPrefix);
  std::vector<std::string> pieces;
  for (const ui::TextLine& piece : layout.lines) pieces.push_back(rtl::Utf16ToUtf8(piece.text));
  return pieces;
}

}  // namespace qz::apiexplorer_internal
