// The pictures of the collection editor's commands (add, delete, move up, move down), 16 pixels
// square in a blue that reads on light and dark tool bars alike. The host's editor draws its tool
// bar with them, and packages that offer the same commands draw theirs alike.
#pragma once

#include "platform/qz_export.h"

namespace qz::ui {
class Canvas;
}

namespace qz::ide {

inline constexpr int kCollectionPictureSize = 16;
inline constexpr int kCollectionPictureCount = 4;

// Draws picture `index` (0 to kCollectionPictureCount - 1) with its left edge at `left`, over
// whatever the canvas holds there.
QZ_EXPORT void PaintCollectionPicture(ui::Canvas& canvas, int index, int left = 0);

}  // namespace qz::ide
