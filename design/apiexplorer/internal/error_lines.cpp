#include "design/apiexplorer/internal/error_lines.h"

#include <string_view>

#include "platform/rtl/exception_class_name.h"

namespace qz::apiexplorer_internal {

std::vector<std::string> ErrorLines(const std::exception& error) {
  std::vector<std::string> lines{rtl::ExceptionClassName(error)};
  // One row per line of the message, whether its lines end in CR LF, LF or CR.
  std::string_view rest = error.what();
  while (true) {
    const std::size_t end = rest.find_first_of("\r\n");
    lines.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + (rest.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  return lines;
}

}  // namespace qz::apiexplorer_internal
