/*
 * Converts platform date-times to and from QDateTime, and rewrites a date or time format in Qt's
 * display syntax. The two conversions mirror each other: each goes through calendar and clock
 * parts, down to the millisecond, and applies no time zone shift of its own. The format rewrite is
 * independent of them and scans runs of one letter or separator from left to right.
 */
#include "platform/ui/internal/qt_date_time.h"

#include <cctype>

#include "platform/rtl/date_time.h"

namespace qz::ui::ui_internal {

QDateTime ToQDateTime(double value) {
  const rtl::DateTimeParts p = rtl::DecodeDateTime(value);
  return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.millisecond));
}

double FromQDateTime(const QDateTime& value) {
  const QDate d = value.date();
  const QTime t = value.time();
  return rtl::ComposeDateTime(rtl::EncodeDate(d.year(), d.month(), d.day()),
                              rtl::EncodeTime(t.hour(), t.minute(), t.second(), t.msec()));
}

QString ToQtDisplayFormat(std::string_view format, char date_separator, char time_separator) {
  // Found before the scan, because an hour field can stand ahead of the marker that decides
  // between h and H.
  const bool twelve_hours = format.find("ampm") != std::string_view::npos;
  QString out;
  for (std::size_t i = 0; i < format.size();) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    // Tested before a run is taken; otherwise the a and p would be quoted and each m would become
    // a month field.
    if (format.substr(i, 4) == "ampm") {
      out += "AP";
      i += 4;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() &&
           std::tolower(static_cast<unsigned char>(format[i + run])) == c)
      ++run;
    // Here n is the minute and m the month, while Qt has m and M: "yyyy/mm/dd hh:nn" with '-' and
    // ':' gives "yyyy-MM-dd HH:mm".
    const QString repeated = [&](char ch) { return QString(static_cast<int>(run), QChar(ch)); }(
        c == 'm' ? 'M' : c == 'n' ? 'm' : c == 'h' && !twelve_hours ? 'H' : c);
    switch (c) {
      case 'd': case 'm': case 'y': case 'h': case 'n': case 's':
        out += repeated;
        break;
      case '/':
        out += QString(static_cast<int>(run), QChar(date_separator));
        break;
      case ':':
        out += QString(static_cast<int>(run), QChar(time_separator));
        break;
      default:
        // Letters Qt would read as fields are quoted.
        out += std::isalpha(static_cast<unsigned char>(c))
                   ? "'" + QString::fromUtf8(format.data() + i, static_cast<int>(run)) + "'"
                   : QString::fromUtf8(format.data() + i, static_cast<int>(run));
    }
    i += run;
  }
  return out;
}

}  // namespace qz::ui::ui_internal
