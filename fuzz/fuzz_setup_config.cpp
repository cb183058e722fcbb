// Fuzzes the setup library's reader of its JSON configuration. Input: the bytes of the
// configuration file. The reader never fails on them; what it reads back written as a JSON object
// of the two members reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "install/dll/internal/config_json.h"

namespace qz::setup_internal {
namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void CheckConfig(std::string_view bytes) {
  const std::optional<SetupConfig> config = ParseSetupConfig(bytes);
  if (!config) return;
  const std::string written =
      "{\"products\": " + Quoted(config->products) + ", \"ides\": " + Quoted(config->ides) + "}";
  const std::optional<SetupConfig> again = ParseSetupConfig(written);
  QZ_FUZZ_CHECK(again.has_value());
  QZ_FUZZ_CHECK(again->products == config->products);
  QZ_FUZZ_CHECK(again->ides == config->ides);
}

}  // namespace
}  // namespace qz::setup_internal

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::setup_internal::CheckConfig(qz::fuzz::AsText(data, size));
  return 0;
}
