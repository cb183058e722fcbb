#include "platform/rtl/escaped_controls.h"

#include <optional>

#include "platform/rtl/utf16.h"

namespace qz::rtl {
namespace {

bool IsHidden(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> c = DecodeUtf8At(text, at);
    const std::string_view bytes = text.substr(start, at - start);
    if (c && !IsHidden(*c)) {
      out += bytes;
      continue;
    }
    for (const char byte : bytes) {
      out += '%';
      out += kHex[static_cast<unsigned char>(byte) >> 4];
      out += kHex[static_cast<unsigned char>(byte) & 0xF];
    }
  }
  return out;
}

}  // namespace qz::rtl
