#include "dialogs/internal/radio_layout.h"

namespace qz::dialogs_internal {

int RadioRows(int count, int columns) {
  if (columns < 1) columns = 1;
  int rows = count / columns;
  const int twice_rest = 2 * (count % columns);
  if (twice_rest > columns || (twice_rest == columns && rows % 2 != 0)) ++rows;
  return rows;
}

int RadioSectionHeight(const RadioSection& s) {
  int height;
  if (s.show_border) {
    const int rows = RadioRows(s.count, s.columns);
    height = rows * (s.text_height + s.scaled_1) + 4 * rows + s.vert_margin;
    if (s.content_empty) height += s.vert_margin;
  } else {
    height = s.count * (s.text_height + 1) + s.vert_margin;
  }
  height += s.scaled_6 * (s.count - 1) + s.scaled_5 + 3 * s.count - 3;
  if (s.content_empty) height += 2 * s.vert_margin;
  return height;
}

}  // namespace qz::dialogs_internal
