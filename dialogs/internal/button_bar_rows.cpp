#include "dialogs/internal/button_bar_rows.h"

#include <algorithm>

namespace qz::dialogs_internal {

BarShares ShareBar(int room, int column, int row, int spacing) {
  if (column <= 0) return {0, room};
  const int beside_row = room - spacing - row;
  const int kept = std::min(column, std::max(beside_row, room / 2));
  return {kept, room - spacing - kept};
}

int RowWidth(std::span<const int> widths, int gap) {
  int width = 0;
  for (const int w : widths) width += w + gap;
  return widths.empty() ? 0 : width - gap;
}

std::vector<std::vector<int>> ButtonRows(std::span<const int> widths, int room, int gap) {
  std::vector<std::vector<int>> rows;
  int used = 0;
  for (int i = static_cast<int>(widths.size()) - 1; i >= 0; --i) {
    const int w = widths[static_cast<std::size_t>(i)];
    if (rows.empty() || (!rows.front().empty() && used + gap + w > room)) {
      rows.insert(rows.begin(), std::vector<int>{});
      used = -gap;
    }
    rows.front().insert(rows.front().begin(), i);
    used += gap + w;
  }
  return rows;
}

}  // namespace qz::dialogs_internal
