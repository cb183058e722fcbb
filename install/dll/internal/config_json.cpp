#include "install/dll/internal/config_json.h"

#include <simdjson.h>

namespace qz::setup_internal {

std::optional<SetupConfig> ParseSetupConfig(std::string_view bytes) {
  simdjson::dom::parser parser;
  simdjson::padded_string padded(bytes);
  simdjson::dom::object object;
  if (parser.parse(padded).get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
  SetupConfig config;
  bool products_seen = false, ides_seen = false;
  for (auto [key, value] : object) {
    bool* seen = key == "products" ? &products_seen : key == "ides" ? &ides_seen : nullptr;
    if (seen == nullptr || *seen) continue;
    *seen = true;
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS) continue;
    (seen == &products_seen ? config.products : config.ides) = std::string(text);
  }
  return config;
}

}  // namespace qz::setup_internal
