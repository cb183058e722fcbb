// The pixels of a Graphic.
#pragma once

#include <QImage>

namespace qz::ui {
class Graphic;
}

namespace qz::ui::ui_internal {

struct ImageData {
  QImage image;  // ARGB32 premultiplied; null for an empty graphic
};

// The image as drawn: the transparent colour removed when the graphic is transparent.
QImage DrawableImage(const Graphic& graphic);
// A blank surface of that size (white, opaque).
QImage BlankImage(int width, int height);

}  // namespace qz::ui::ui_internal
