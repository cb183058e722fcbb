// The height of the task dialog's radio section, from the number of items, the text height of
// the dialog's font and, with a border, the height of the radio group.
#pragma once

#include "platform/qz_export.h"

namespace qz::dialogs_internal {

struct RadioSection {
  int count = 0;        // radio items
  int text_height = 0;  // of the dialog's font
  bool show_border = false;
  int group_height = 0;        // with a border: what the layer's radio group needs for the items
  bool content_empty = false;  // the content stage has no height
  int vert_margin = 0;         // VM
  int scaled_5 = 5, scaled_6 = 6;  // AFFS(5), AFFS(6)
  int wrapped_lines = 0;           // without a border: the lines beyond one that long captions take
};

// Bottom minus top of the section.
QZ_EXPORT int RadioSectionHeight(const RadioSection& s);

}  // namespace qz::dialogs_internal
