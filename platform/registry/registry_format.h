// The text form of a registry store: a header line, then per key a line "[path]" followed by its
// values, one per line: "name"="text", "name"=dword:0000001f or "name"=hex:01,ff.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/registry_hive.h"

namespace qz::registry_internal {

std::string SerializeHive(const registry::Hive& hive);

// The hive, or nothing with a description of the first fault in `error` (never throws for bad
// input).
std::optional<registry::Hive> ParseHive(std::string_view text, std::string& error);

}  // namespace qz::registry_internal
