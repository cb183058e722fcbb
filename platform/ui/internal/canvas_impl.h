// The surface behind a Canvas: an image and the painter that draws on it, begun on first use and
// ended whenever pixels are read or written directly.
#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

namespace qz::ui::ui_internal {

struct CanvasImpl {
  QImage* image = nullptr;              // the surface; null when there is none
  std::unique_ptr<QImage> owned_image;  // set when the canvas owns its surface
  std::unique_ptr<QPainter> painter;

  QPainter& Painter() {
    if (!painter) {
      painter = std::make_unique<QPainter>(image);
      painter->setRenderHint(QPainter::Antialiasing, false);
      painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return *painter;
  }
  void End() { painter.reset(); }
};

// Makes a canvas over `image` (not owned) or over an owned image of the given size.
std::unique_ptr<CanvasImpl> CanvasOver(QImage* image);
std::unique_ptr<CanvasImpl> CanvasWithImage(int width, int height);

}  // namespace qz::ui::ui_internal
