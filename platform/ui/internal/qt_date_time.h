// Platform date-times as Qt's, and the user's date and time formats as Qt display formats.
#pragma once

#include <QDateTime>
#include <QString>
#include <string_view>

namespace qz::ui::ui_internal {

QDateTime ToQDateTime(double value);
double FromQDateTime(const QDateTime& value);
// "dd/mm/yyyy" with separator '.' as "dd.MM.yyyy"; "h:nn ampm" as "h:mm AP".
QString ToQtDisplayFormat(std::string_view format, char date_separator, char time_separator);

}  // namespace qz::ui::ui_internal
