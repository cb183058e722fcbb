// How the push buttons of the task dialog's bar share its width with the column of the expander
// and the verification check box at its left, and in how many rows they go: one while they fit,
// as the bar has them, else as many as they need.
#pragma once

#include <span>
#include <vector>

#include "platform/qz_export.h"

namespace qz::dialogs_internal {

// The widths of the column and of the buttons' room, out of `room` with `spacing` between them.
struct BarShares {
  int column = 0;
  int buttons = 0;
};

// The bar as laid out: the column's width and the push buttons' rows (see ButtonRows).
struct BarLayout {
  int column = 0;
  std::vector<std::vector<int>> rows;
};

// The column keeps its width while the buttons' one row (`row` wide) fits beside it; else the
// buttons keep their row while it takes no more than half, and otherwise each side gets half
// (the column's text then wraps, the buttons go in rows). Without a column the buttons get all.
QZ_EXPORT BarShares ShareBar(int room, int column, int row, int spacing);

// The width of one row of buttons of `widths` with `gap` between them.
QZ_EXPORT int RowWidth(std::span<const int> widths, int gap);

// The buttons of `widths` in rows that each fit `room`, from the top row down; each row lists
// its buttons' indexes in order. The rows fill from the last button back, so the last buttons
// stay in the bottom row as one row has them at its end; a button wider than the room has a
// row of its own. One row when they fit, none without buttons.
QZ_EXPORT std::vector<std::vector<int>> ButtonRows(std::span<const int> widths, int room, int gap);

}  // namespace qz::dialogs_internal
