#include "platform/ui/snapshot.h"

#include <QPixmap>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {

bool SaveControlToPng(Control& control, const std::string& path) {
  Application::Initialize();
  control.HandleNeeded();
  QWidget* widget = ui_internal::HandleOf(control).widget;
  if (widget == nullptr) return false;
  QPixmap pixmap = widget->grab();
  return pixmap.save(ui_internal::ToQString(path), "PNG");
}

}  // namespace qz::ui
