#include "core/internal/request_line.h"

namespace qz::core_internal {

std::optional<std::string> RequestLinePath(std::string_view received) {
  received = received.substr(0, received.find_first_of("\r\n"));
  if (received.substr(0, 3) != "GET") return std::nullopt;
  received.remove_prefix(3);
  while (!received.empty() && received.front() == ' ') received.remove_prefix(1);
  std::string_view path = received.substr(0, received.find(' '));
  if (path.empty()) return std::nullopt;
  return std::string(path);
}

std::string_view PathWithoutQuery(std::string_view path) { return path.substr(0, path.find('?')); }

}  // namespace qz::core_internal
