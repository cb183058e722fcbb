/*
 * Remembers the whole caption beside the text last shown, so each fit starts from the whole one
 * and a wider place brings back what a narrower one cut.
 */
#include "dialogs/internal/fitted_caption.h"

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"

namespace qz::dialogs_internal {

void FittedCaption::Follow(const std::string& current) {
  // A caption equal to the one last shown is the earlier result coming back, perhaps cut, so
  // whole_ must stay as it is.
  if (current != shown_) {
    whole_ = current;
    shown_ = whole_;
  }
}

int FittedCaption::MeasureWhole(const ui::Font& font) const {
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(font);
  ui::Rect rect{0, 0, 0, 0};
  canvas.DrawText(whole_, rect, ui::tfCalcRect);
  return rect.Width();
}

const std::string& FittedCaption::FitText(const std::string& current, const ui::Font& font,
                                          int width) {
  Follow(current);
  std::string line = whole_;
  for (char& ch : line) {
    if (ch == '\r' || ch == '\n') ch = ' ';
  }
  // A caption with line breaks differs from `line`, so it goes through the layout even when it is
  // narrow enough.
  if (line == whole_ && MeasureWhole(font) <= width) {
    shown_ = whole_;
  } else {
    const ui::TextLayout cut =
        ui::LayoutText(font, ui::ToUtf16(line), {0, 0, width, 0},
                       ui::tfSingleLine | ui::tfEndEllipsis | ui::tfNoPrefix);
    shown_ = ui::ToUtf8(cut.lines.front().text);
  }
  return shown_;
}

}  // namespace qz::dialogs_internal
