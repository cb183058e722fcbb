// The transparent image an own-drawn control composes its paint on before it reaches the widget.
// A new widget-sized image for each paint event would map and fault in megabytes for every key
// typed into a window, so one scratch image, grown to the largest size asked for, serves every
// paint; a paint that starts while another holds it (a control rendered from inside a paint) gets
// an image of its own.
#pragma once

#include <QImage>
#include <QSize>

#include "platform/qz_export.h"

namespace qz::ui::ui_internal {

class QZ_EXPORT PaintBuffer {
 public:
  // A cleared (fully transparent) image of `size`.
  explicit PaintBuffer(QSize size);
  ~PaintBuffer();
  PaintBuffer(const PaintBuffer&) = delete;
  PaintBuffer& operator=(const PaintBuffer&) = delete;

  QImage& Image() { return image_; }

 private:
  bool holds_scratch_ = false;
  QImage image_;
};

}  // namespace qz::ui::ui_internal
