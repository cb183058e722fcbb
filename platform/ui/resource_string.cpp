#include "platform/ui/resource_string.h"

#include <map>

namespace qz::ui {
namespace {

std::map<std::uint32_t, std::string>& Overrides() {
  static std::map<std::uint32_t, std::string> overrides;
  return overrides;
}

}  // namespace

std::string LoadResString(const ResourceString& record) {
  auto it = Overrides().find(record.identifier);
  return it != Overrides().end() ? it->second : std::string(record.default_text);
}

void SetResourceStringOverride(std::uint32_t identifier, const std::string& text) {
  Overrides()[identifier] = text;
}

void ClearResourceStringOverrides() { Overrides().clear(); }

}  // namespace qz::ui
