#include "dialogs/internal/fitted_caption.h"

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"

namespace qz::dialogs_internal {

void FittedCaption::Follow(const ui::Label& label) {
  if (label.Caption() != shown_) {
    whole_ = label.Caption();
    shown_ = whole_;
  }
}

int FittedCaption::WholeWidth(const ui::Label& label) {
  Follow(label);
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(label.GetFont());
  ui::Rect rect{0, 0, 0, 0};
  canvas.DrawText(whole_, rect, ui::tfCalcRect);
  return rect.Width();
}

void FittedCaption::Fit(ui::Label& label, int width) {
  Follow(label);
  std::string line = whole_;
  for (char& ch : line) {
    if (ch == '\r' || ch == '\n') ch = ' ';
  }
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(label.GetFont());
  const bool fits = line == whole_ && canvas.TextWidth(whole_) <= width;
  if (fits) {
    shown_ = whole_;
    label.SetHint("");
  } else {
    const ui::TextLayout cut =
        ui::LayoutText(label.GetFont(), ui::ToUtf16(line), {0, 0, width, 0},
                       ui::tfSingleLine | ui::tfEndEllipsis | ui::tfNoPrefix);
    shown_ = ui::ToUtf8(cut.lines.front().text);
    label.SetHint(whole_);
  }
  label.SetCaption(shown_);
}

}  // namespace qz::dialogs_internal
