// A name the service stores, in quotes for a message: it may hold any character, and a CR LF of
// its must not break the message.
#pragma once

#include <string>

#include "platform/rtl/escaped_controls.h"

namespace qz::cloudwrap_internal {

inline std::string QuotedName(const std::string& name) {
  return "\"" + rtl::EscapeControls(name) + "\"";
}

}  // namespace qz::cloudwrap_internal
