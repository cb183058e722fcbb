// The height of the task dialog's radio section, from the number of items, the columns and the
// text height of the dialog's font.
#pragma once

#include "platform/qz_export.h"

namespace qz::dialogs_internal {

struct RadioSection {
  int count = 0;           // radio items
  int columns = 1;         // below one counts as one
  int text_height = 0;     // of the dialog's font
  bool show_border = false;
  bool content_empty = false;  // the content stage has no height
  int vert_margin = 0;     // VM
  int scaled_1 = 1, scaled_5 = 5, scaled_6 = 6;  // AFFS(1), AFFS(5), AFFS(6)
};

// Rows of a bordered section: count / columns rounded to the nearest, halves to even (three
// items in two columns take two rows, five take two as well).
QZ_EXPORT int RadioRows(int count, int columns);
// Bottom minus top of the section.
QZ_EXPORT int RadioSectionHeight(const RadioSection& s);

}  // namespace qz::dialogs_internal
