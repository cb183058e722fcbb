#include "platform/ui/html_text.h"

#include <QTextDocument>
#include <cmath>

#include "platform/ui/internal/canvas_impl.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {
namespace {

// A document that loads nothing: no file, no network.
class OfflineDocument : public QTextDocument {
 protected:
  QVariant loadResource(int /*type*/, const QUrl& /*name*/) override { return {}; }
};

}  // namespace

int DrawHtmlText(Canvas& canvas, const Rect& rect, std::string_view html) {
  OfflineDocument document;
  document.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
  document.setTextWidth(rect.Width());
  QPainter& painter = canvas.Impl().Painter();
  painter.save();
  painter.translate(rect.left, rect.top);
  document.drawContents(&painter, QRectF(0, 0, rect.Width(), rect.Height()));
  painter.restore();
  return static_cast<int>(std::ceil(document.size().height()));
}

}  // namespace qz::ui
