#include "design/html/html_file_text.h"

#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"
#include "platform/rtl/utf16.h"
#include "platform/ui/strings.h"

namespace qz::design {
namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

std::string FromUtf16(std::string_view bytes, bool big_endian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units += static_cast<char16_t>(big_endian ? first << 8 | second : second << 8 | first);
  }
  return rtl::Utf16ToUtf8(units);
}

std::string FromLatin1(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | byte >> 6);
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

}  // namespace

std::string DecodeHtmlFileText(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return rtl::Utf16ToUtf8(rtl::Utf8ToUtf16(bytes.substr(3)));
  if (StartsWith(bytes, "\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, "\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
  if (rtl::IsValidUtf8(bytes)) return std::string(bytes);
  return FromLatin1(bytes);
}

std::vector<std::string> LoadHtmlFileLines(const std::string& path) {
  const rtl::Bytes bytes = rtl::ReadWholeFile(path);
  ui::Strings lines;
  lines.SetText(DecodeHtmlFileText(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  return lines.Lines();
}

void SaveHtmlFileLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  rtl::ReplacingFile file(path);
  file.Write(text.data(), text.size());
  file.Commit();
}

}  // namespace qz::design
