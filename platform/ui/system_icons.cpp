/*
 * Paints each stock icon with vector calls at the requested size, so nothing is scaled from a
 * bitmap. LoadSystemIcon prepares a transparent image, picks the helpers by id and hands the
 * finished image to a new Icon. The helpers share one painter, so what is drawn later covers what
 * came before: a disc has to precede the mark on it.
 */
#include "platform/ui/system_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/internal/image_data.h"

namespace qz::ui {
namespace {

// A white mark centred in the icon: "!", "?" or "i".
void DrawMark(QPainter& p, double size, const QString& mark, double top_shift) {
  QFont font("DejaVu Sans");
  font.setBold(true);
  // Truncation gives 9 pixels at size 16 (9.92) but 0 at size 1; Qt needs a pixel size above zero,
  // hence the floor of 1.
  font.setPixelSize(std::max(1, static_cast<int>(size * 0.62)));
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, size * top_shift, size, size), Qt::AlignCenter, mark);
}

void DrawDisc(QPainter& p, double size, QColor color) {
  p.setPen(color.darker(130));
  p.setBrush(color);
  // The half-pixel inset keeps the one-pixel outline, which is centred on the path, inside the
  // image.
  p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
}

void DrawWarning(QPainter& p, double size) {
  QPainterPath triangle;
  triangle.moveTo(size / 2, 0.5);
  triangle.lineTo(size - 0.5, size - 1);
  triangle.lineTo(0.5, size - 1);
  triangle.closeSubpath();
  p.setPen(QColor(0xB0, 0x80, 0x00));
  p.setBrush(QColor(0xFF, 0xC8, 0x00));
  p.drawPath(triangle);
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(std::max(1, static_cast<int>(size * 0.6)));
  p.setFont(font);
  p.setPen(Qt::black);
  // The box is moved down because the triangle widens towards its base: at size 32 its centre goes
  // from 16 to 19.84.
  p.drawText(QRectF(0, size * 0.12, size, size), Qt::AlignCenter, "!");
}

void DrawError(QPainter& p, double size) {
  DrawDisc(p, size, QColor(0xD8, 0x2C, 0x20));
  QPen pen(Qt::white, std::max(1.5, size / 9));
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  const double a = size * 0.32, b = size * 0.68;
  p.drawLine(QPointF(a, a), QPointF(b, b));
  p.drawLine(QPointF(b, a), QPointF(a, b));
}

void DrawShield(QPainter& p, double size) {
  QPainterPath shield;
  shield.moveTo(size / 2, 0.5);
  shield.lineTo(size - 1.5, size * 0.18);
  shield.cubicTo(size - 1.5, size * 0.62, size * 0.75, size * 0.85, size / 2, size - 0.5);
  shield.cubicTo(size * 0.25, size * 0.85, 1.5, size * 0.62, 1.5, size * 0.18);
  shield.closeSubpath();
  p.setPen(QColor(0x30, 0x30, 0x30));
  p.setBrush(QColor(0x1E, 0x5A, 0xC8));
  p.drawPath(shield);
  // The yellow quarters of the shield.
  p.setClipPath(shield);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xD2, 0x00));
  // Upper right, then lower left; the clip trims both rectangles to the shield's curve.
  p.drawRect(QRectF(size / 2, 0, size / 2, size / 2));
  p.drawRect(QRectF(0, size / 2, size / 2, size / 2));
}

}  // namespace

std::unique_ptr<Icon> LoadSystemIcon(int id, int size) {
  if (size < 1) return nullptr;
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The block ends the painter before the image is moved out below; a painter must not outlive
    // the image it paints on.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    switch (id) {
      case kSystemIconWarning:
        DrawWarning(p, s);
        break;
      case kSystemIconQuestion:
        DrawDisc(p, s, QColor(0x1E, 0x64, 0xC8));
        DrawMark(p, s, "?", 0);
        break;
      case kSystemIconError:
        DrawError(p, s);
        break;
      case kSystemIconInformation:
        DrawDisc(p, s, QColor(0x1E, 0x64, 0xC8));
        DrawMark(p, s, "i", 0);
        break;
      case kSystemIconShield:
        DrawShield(p, s);
        break;
      default:
        return nullptr;
    }
  }
  auto icon = std::make_unique<Icon>();
  icon->Data().image = std::move(image);
  return icon;
}

}  // namespace qz::ui
