/*
 * Renders a control through its Qt widget: Grab makes the widget if needed and captures it as a
 * pixmap, and the two public functions turn that into a PNG file or a bitmap.
 */
#include "platform/ui/snapshot.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"
#include "platform/ui/internal/canvas_impl.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/png_file.h"

namespace qz::ui {

namespace {

QPixmap Grab(Control& control) {
  Application::Initialize();
  // The handle is read after this call, since the widget may not exist before it.
  control.HandleNeeded();
  QWidget* widget = ui_internal::HandleOf(control).widget;
  return widget == nullptr ? QPixmap() : widget->grab();
}

}  // namespace

bool SaveControlToPng(Control& control, const std::string& path) {
  QPixmap pixmap = Grab(control);
  return !pixmap.isNull() && ui_internal::WritePngFile(pixmap.toImage(), path);
}

std::unique_ptr<Bitmap> SnapshotControl(Control& control) {
  const QPixmap pixmap = Grab(control);
  // A null pixmap measures 0 by 0, so a failed grab asks for an empty bitmap and skips the
  // drawing.
  auto bitmap = std::make_unique<Bitmap>(pixmap.width(), pixmap.height());
  if (!pixmap.isNull()) bitmap->GetCanvas().Impl().Painter().drawPixmap(0, 0, pixmap);
  return bitmap;
}

}  // namespace qz::ui
