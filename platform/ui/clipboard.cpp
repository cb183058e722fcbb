/*
 * Passes text to and from Qt's clipboard, initializing the application first in each call because
 * QGuiApplication's clipboard needs an application object.
 */
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/ui/application.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {

void Clipboard::SetText(const std::string& text) {
  Application::Initialize();
  QGuiApplication::clipboard()->setText(ui_internal::ToQString(text));
}

std::string Clipboard::GetText() {
  Application::Initialize();
  return ui_internal::FromQString(QGuiApplication::clipboard()->text());
}

bool Clipboard::HasText() {
  Application::Initialize();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Qt may return no data object, which counts as no text.
  return data != nullptr && data->hasText();
}

}  // namespace qz::ui
