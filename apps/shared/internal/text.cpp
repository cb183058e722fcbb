#include "apps/shared/internal/text.h"

#include "platform/rtl/ascii_text.h"
#include "platform/rtl/escaped_controls.h"

namespace qz::setup_internal {

std::string Trim(std::string_view text) { return std::string(rtl::TrimBlanks(text)); }

std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from,
                                 std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  std::size_t start = 0;
  for (std::size_t at; (at = rtl::FindText(text, from, start)) != std::string_view::npos;) {
    result.append(text.substr(start, at - start));
    result.append(to);
    start = at + from.size();
  }
  result.append(text.substr(start));
  return result;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    std::size_t skip =
        (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
    text.remove_prefix(end + skip);
  }
  return lines;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (;;) {
    std::size_t end = text.find(separator);
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) joined.append(separator);
    joined.append(parts[i]);
  }
  return joined;
}

std::string Echo(std::string_view text) {
  std::size_t kept = text.size();
  if (kept > kEchoLimit) {
    kept = kEchoLimit;
    // A byte 10xxxxxx continues a character: the cut goes before the character it belongs to.
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
  }
  std::string echo = rtl::EscapeControls(text.substr(0, kept));
  if (kept < text.size()) echo += "...";
  return echo;
}

}  // namespace qz::setup_internal
