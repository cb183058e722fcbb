/*
 * Lays out labels in a column and moves them into a scroll box when they come out too tall. The
 * first pass measures them directly on the parent; only if that exceeds the limit is a box made
 * and a second, narrower pass run inside it.
 */
#include "platform/ui/internal/text_column.h"

#include <algorithm>

#include "platform/ui/scroll_box.h"
#include "platform/ui/system_metrics.h"

namespace qz::ui::ui_internal {
namespace {

// Places the labels one below the other from `top` at `left`, `width` wide; the bottom of the
// last one.
int Stack(const std::vector<Label*>& labels, int left, int top, int width, int gap) {
  int y = top;
  // The width is set before AdjustSize so that the height fits the wrapped text. From top 10 with
  // gap 8, labels 16 and 32 high start at 10 and 34, and the result is 66.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    Label& label = *labels[i];
    label.SetBounds(left, y, width, label.Height());
    label.AdjustSize();
    y = label.Top() + label.Height() + (i + 1 < labels.size() ? gap : 0);
  }
  return y;
}

}  // namespace

int StackLabels(Form& form, WinControl& parent, const std::vector<Label*>& labels, Rect column,
                int gap, int most_height) {
  for (Label* label : labels) label->SetParent(&parent);
  const int height = Stack(labels, column.left, column.top, column.Width(), gap) - column.top;
  if (height <= most_height) return height;
  auto* box = NewOwned<ScrollBox>(form);
  box->SetParent(&parent);
  box->SetColor(parent.GetColor());
  box->SetTabStop(true);
  box->VertScrollBar().SetTracking(true);
  box->VertScrollBar().SetIncrement(std::max(1, most_height / 4));
  box->SetBounds(column.left, column.top, column.Width(), most_height);
  box->DisableAlign();
  for (Label* label : labels) label->SetParent(box);
  // Positions now count from the box's own corner, and the narrower width can wrap the text into
  // more lines, so everything is stacked again.
  Stack(labels, 0, 0, column.Width() - SystemMetrics::VerticalScrollBarWidth(), gap);
  box->EnableAlign();
  return most_height;
}

int MostClientHeight(const Form& form) {
  // A work area 1040 high and a frame taking 40 leave 1000.
  return form.PlacementMonitor().work_area.Height() - form.FrameSize().cy;
}

}  // namespace qz::ui::ui_internal
