// Conversions between the layer's value types and Qt's; only sources of platform/ui include it.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/types.h"

namespace qz::ui::ui_internal {

// ColorToRGB runs before the channels are read, so they come from a resolved RGB value. No alpha
// is passed, so the result is opaque.
inline QColor ToQColor(Color color) {
  Color rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

inline Color FromQColor(const QColor& color) {
  return RGB(color.red(), color.green(), color.blue());
}

// Width and height are passed because QRect::right() is left + width - 1: a Rect from 10 to 30 is
// 20 wide, and its QRect reports 29 as the right edge.
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline Rect FromQRect(const QRect& r) {
  return RectFromBounds(r.x(), r.y(), r.width(), r.height());
}

// The size goes along with the pointer, so the view needs no terminating null.
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQString(const QString& text) { return text.toUtf8().toStdString(); }

QFont ToQFont(const Font& font);

}  // namespace qz::ui::ui_internal
