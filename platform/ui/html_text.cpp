/*
 * Lays the HTML out in a temporary Qt document and paints it through the canvas's own painter,
 * whose state is put back afterwards.
 */
#include "platform/ui/html_text.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextOption>
#include <cmath>

#include "platform/ui/internal/canvas_impl.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {
namespace {

// A document that loads nothing: no file, no network.
class OfflineDocument : public QTextDocument {
 protected:
  // Replaces Qt's own lookup, which can read local files; an invalid QVariant means nothing was
  // found.
  QVariant loadResource(int /*type*/, const QUrl& /*name*/) override { return {}; }
};

}  // namespace

int DrawHtmlText(Canvas& canvas, const Rect& rect, std::string_view html, bool word_wrap) {
  OfflineDocument document;
  document.setDefaultFont(ui_internal::ToQFont(canvas.GetFont()));
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(word_wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  document.setDefaultTextOption(option);
  document.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
  // Qt takes -1 as no set width, so unwrapped lines keep their natural length.
  document.setTextWidth(word_wrap ? rect.Width() : -1);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, ui_internal::ToQColor(canvas.GetFont().GetColor()));
  context.clip = QRectF(0, 0, rect.Width(), rect.Height());
  QPainter& painter = canvas.Impl().Painter();
  painter.save();
  // Moving the origin first lets the clip start at 0,0: a rect with left 10 and width 100 clips to
  // 10..110. IntersectClip keeps a clip already set.
  painter.translate(rect.left, rect.top);
  painter.setClipRect(context.clip, Qt::IntersectClip);
  document.documentLayout()->draw(&painter, context);
  painter.restore();
  // The whole layout counts, even what the clip cut off, rounded up: 33.2 gives 34.
  return static_cast<int>(std::ceil(document.size().height()));
}

}  // namespace qz::ui
