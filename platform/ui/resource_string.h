// Resource strings: a library's user-visible texts as records (identifier, default text) that are
// loaded when shown, so that a substituted resource module (here: overrides by identifier)
// changes what appears.
#pragma once

#include <cstdint>
#include <string>

#include "platform/qz_export.h"

namespace qz::ui {

struct ResourceString {
  std::uint32_t identifier;
  const char* default_text;
};

// The override for the record's identifier, else its default text.
QZ_EXPORT std::string LoadResString(const ResourceString& record);
// Stands in for a localised resource module: texts by identifier.
QZ_EXPORT void SetResourceStringOverride(std::uint32_t identifier, const std::string& text);
QZ_EXPORT void ClearResourceStringOverrides();

// The platform's own texts that libraries use.
inline constexpr ResourceString SCustomColors{65520, "Custom Colors"};
inline constexpr ResourceString SDefaultFilter{65521, "All files (*.*)|*.*"};

}  // namespace qz::ui
