#include "platform/ui/internal/paint_buffer.h"

#include <algorithm>

namespace qz::ui::ui_internal {
namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// Painting runs on the GUI thread only.
struct Scratch {
  QImage image;
  bool in_use = false;
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

}  // namespace

PaintBuffer::PaintBuffer(QSize size) {
  Scratch& scratch = TheScratch();
  if (scratch.in_use || size.isEmpty()) {
    image_ = QImage(size, kFormat);
  } else {
    if (scratch.image.width() < size.width() || scratch.image.height() < size.height()) {
      scratch.image = QImage(std::max(scratch.image.width(), size.width()),
                             std::max(scratch.image.height(), size.height()), kFormat);
    }
    scratch.in_use = true;
    holds_scratch_ = true;
    // A view of the scratch's top-left part, rows at the scratch's stride.
    image_ = QImage(scratch.image.bits(), size.width(), size.height(), scratch.image.bytesPerLine(),
                    kFormat);
  }
  image_.fill(Qt::transparent);
}

PaintBuffer::~PaintBuffer() {
  image_ = QImage();
  if (holds_scratch_) TheScratch().in_use = false;
}

}  // namespace qz::ui::ui_internal
