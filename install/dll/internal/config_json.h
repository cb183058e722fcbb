// Reads the installer's JSON configuration. The JSON parser stays inside this file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz::setup_internal {

struct SetupConfig {
  std::string products;
  std::string ides;
};

// The string members "products" and "ides" (the first of each name; a missing or non-string
// member, or a string holding a NUL, reads as empty); nothing when the bytes are not a JSON
// object. The bytes are UTF-8, with or without a byte order mark, or UTF-16 (either order) after
// its mark. Never throws for bad input.
std::optional<SetupConfig> ParseSetupConfig(std::string_view bytes);

}  // namespace qz::setup_internal
