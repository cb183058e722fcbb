/*
 * Converts text through Qt's strings and builds the caption helpers on that. The UTF-8
 * lower-casing goes to UTF-16 and back, so its byte length may change although the unit count does
 * not. Trimming and mark removal work on bytes, which is sound because ASCII values never occur
 * inside a multi-byte UTF-8 character.
 */
#include "platform/ui/text.h"

#include <QChar>
#include <QString>

namespace qz::ui {

std::u16string ToUtf16(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}

std::string ToUtf8(std::u16string_view text) {
  QByteArray bytes = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
  return std::string(bytes.constData(), bytes.size());
}

std::u16string LowerCase(std::u16string_view text) {
  std::u16string result(text);
  for (char16_t& ch : result) ch = QChar(ch).toLower().unicode();
  return result;
}

std::string LowerCase(std::string_view text) { return ToUtf8(LowerCase(ToUtf16(text))); }

std::string Trim(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return std::string(text.substr(begin, end - begin));
}

std::string StripHotkey(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      // A pair is consumed whole, so "&&&File" gives "&File"; a lone mark at the end is dropped.
      if (i + 1 < text.size() && text[i + 1] == '&') {
        result += '&';
        ++i;
      }
      continue;
    }
    result += text[i];
  }
  return result;
}

bool IsAccel(char16_t ch, std::string_view caption) {
  std::u16string text = ToUtf16(caption);
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    // The first single mark decides: "&Open &File" answers to O, not to F.
    return QChar(text[i + 1]).toUpper() == QChar(ch).toUpper();
  }
  return false;
}

}  // namespace qz::ui
