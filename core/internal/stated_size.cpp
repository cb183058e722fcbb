#include "core/internal/stated_size.h"

#include <simdjson.h>

namespace qz::core_internal {

std::optional<std::uint64_t> StatedBodySize(std::string_view dropbox_api_result) {
  simdjson::ondemand::parser parser;
  const simdjson::padded_string padded(dropbox_api_result);
  simdjson::ondemand::document document;
  simdjson::ondemand::object object;
  std::uint64_t size = 0;
  if (parser.iterate(padded).get(document) != simdjson::SUCCESS ||
      document.get_object().get(object) != simdjson::SUCCESS ||
      object["size"].get_uint64().get(size) != simdjson::SUCCESS) {
    return std::nullopt;
  }
  return size;
}

}  // namespace qz::core_internal
