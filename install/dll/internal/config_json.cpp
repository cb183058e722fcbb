#include "install/dll/internal/config_json.h"

#include <simdjson.h>

#include "platform/rtl/utf16.h"

namespace qz::setup_internal {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// UTF-16 bytes after their mark as UTF-8; nothing for an odd byte or a lone surrogate.
std::optional<std::string> Utf16Text(std::string_view bytes, bool big_endian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string units;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(
        static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first));
  }
  for (std::size_t i = 0; i < units.size(); ++i) {
    const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
    if (low) return std::nullopt;
    if (high && (++i == units.size() || units[i] < 0xDC00 || units[i] > 0xDFFF)) {
      return std::nullopt;
    }
  }
  return rtl::Utf16ToUtf8(units);
}

// The configuration as UTF-8 text: editors save it with a byte order mark, UTF-8 or UTF-16.
std::optional<std::string> ConfigText(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return std::string(bytes.substr(kUtf8Mark.size()));
  if (bytes.starts_with(kUtf16LeMark)) return Utf16Text(bytes.substr(kUtf16LeMark.size()), false);
  if (bytes.starts_with(kUtf16BeMark)) return Utf16Text(bytes.substr(kUtf16BeMark.size()), true);
  return std::string(bytes);
}

}  // namespace

std::optional<SetupConfig> ParseSetupConfig(std::string_view bytes) {
  const std::optional<std::string> text = ConfigText(bytes);
  if (!text) return std::nullopt;
  simdjson::dom::parser parser;
  simdjson::padded_string padded(*text);
  simdjson::dom::object object;
  if (parser.parse(padded).get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
  SetupConfig config;
  bool products_seen = false, ides_seen = false;
  for (auto [key, value] : object) {
    bool* seen = key == "products" ? &products_seen : key == "ides" ? &ides_seen : nullptr;
    if (seen == nullptr || *seen) continue;
    *seen = true;
    std::string_view value_text;
    if (value.get_string().get(value_text) != simdjson::SUCCESS) continue;
    // A NUL would end the value early for a caller reading up to it: no usable value, as one of
    // another type.
    if (value_text.find('\0') != std::string_view::npos) continue;
    (seen == &products_seen ? config.products : config.ides) = std::string(value_text);
  }
  return config;
}

}  // namespace qz::setup_internal
