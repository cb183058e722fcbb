/*
 * Splits text into lines and joins them again, reporting through Changed; SetText, Clear and
 * Assign stay silent when the lines would not change, while Add reports each line.
 */
#include "platform/ui/strings.h"

namespace qz::ui {

std::string Strings::Text() const {
  std::string text;
  for (const auto& line : lines_) text += line + "\r\n";
  return text;
}

void Strings::SetText(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A trailing line break opens no extra line: "a\r\n\r\nb\r\n" gives "a", "" and "b", which Text
  // joins back into the same string.
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  if (lines == lines_) return;
  lines_ = std::move(lines);
  Changed();
}

void Strings::Add(const std::string& line) {
  lines_.push_back(line);
  Changed();
}

void Strings::Clear() {
  if (lines_.empty()) return;
  lines_.clear();
  Changed();
}

void Strings::Assign(const Strings& other) {
  if (this == &other || lines_ == other.lines_) return;
  lines_ = other.lines_;
  Changed();
}

void Strings::Changed() {
  if (on_change) on_change(*this);
}

}  // namespace qz::ui
