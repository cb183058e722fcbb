#include "platform/commonlib/html_to_text.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/rtl/utf16.h"

namespace qz::commonlib {
namespace {

// Appends the code point (no surrogate) as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  std::u16string units;
  if (cp < 0x10000) {
    units += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    units += static_cast<char16_t>(0xD800 + (cp >> 10));
    units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
  out += rtl::Utf16ToUtf8(units);
}

// The tag's lower-case name without the closing slash ("br", "/p" gives "p").
std::string TagName(std::string_view tag, bool& closing) {
  std::size_t i = 0;
  closing = !tag.empty() && tag[0] == '/';
  if (closing) ++i;
  std::string name;
  while (i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i])))
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i++])));
  return name;
}

// Decodes the reference starting at `html[amp]` ('&'); returns the characters it spans, or 0 when
// it is no reference we know (the '&' stands for itself).
std::size_t DecodeReference(std::string_view html, std::size_t amp, std::string& out) {
  const std::size_t semi = html.find(';', amp);
  if (semi == std::string_view::npos || semi - amp > 10) return 0;
  const std::string_view name = html.substr(amp + 1, semi - amp - 1);
  static constexpr struct {
    std::string_view name;
    std::uint32_t cp;
  } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
                {"nbsp", 0xA0}, {"copy", 0xA9}, {"reg", 0xAE}, {"euro", 0x20AC}};
  for (const auto& entry : kNamed) {
    if (name == entry.name) {
      AppendUtf8(out, entry.cp);
      return semi - amp + 1;
    }
  }
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t cp = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp,
                                           hex ? 16 : 10);
    if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
        cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
      AppendUtf8(out, cp);
      return semi - amp + 1;
    }
  }
  return 0;
}

}  // namespace

std::string QZHTMLToText(std::string_view html) {
  std::string out;
  std::size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t close = html.find('>', i);
      if (close == std::string_view::npos) break;  // an unfinished tag shows nothing
      bool closing = false;
      const std::string name = TagName(html.substr(i + 1, close - i - 1), closing);
      if (name == "br" || (closing && name == "p")) out += "\r\n";
      i = close + 1;
    } else if (c == '&') {
      const std::size_t used = DecodeReference(html, i, out);
      if (used == 0) out += c;
      i += used == 0 ? 1 : used;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace qz::commonlib
