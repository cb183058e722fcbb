#include "design/apiexplorer/internal/error_lines.h"

#include "platform/rtl/escaped_controls.h"
#include "platform/rtl/exception_class_name.h"
#include "platform/rtl/exceptions.h"

namespace qz::apiexplorer_internal {

std::vector<std::string> ErrorLines(const std::exception& error) {
  std::vector<std::string> lines{rtl::ExceptionClassName(error)};
  // The whole message: the answer's text that an HTTP error carries may hold NUL bytes, at
  // which what() would end it.
  const auto* own = dynamic_cast<const rtl::Exception*>(&error);
  const std::string_view message =
      own != nullptr ? std::string_view(own->Message()) : std::string_view(error.what());
  AppendLines(message, lines);
  // A message that is empty or ends in a line break has an empty last row.
  if (message.empty() || message.back() == '\n' || message.back() == '\r') lines.emplace_back();
  return lines;
}

void AppendLines(std::string_view text, std::vector<std::string>& lines) {
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(rtl::EscapeControls(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
}

}  // namespace qz::apiexplorer_internal
