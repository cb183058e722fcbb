#include "dialogs/internal/radio_layout.h"

namespace qz::dialogs_internal {

// NOTE: a bordered section is the group with VM above and below it, the group as tall as the
// layer's frame and radio buttons need. Rows of text alone fit only a thin native group frame:
// one item got half a group.
int RadioSectionHeight(const RadioSection& s) {
  int height;
  if (s.show_border) {
    height = s.group_height + 2 * s.vert_margin;
  } else {
    height = (s.count + s.wrapped_lines) * s.text_height + s.count + s.vert_margin;
    height += s.scaled_6 * (s.count - 1) + s.scaled_5 + 3 * s.count - 3;
  }
  if (s.content_empty) height += 2 * s.vert_margin;
  return height;
}

}  // namespace qz::dialogs_internal
