// Base64 (RFC 4648): the standard alphabet with padding, as HTTP Basic credentials take it, and
// the URL-safe one without padding, as PKCE and the sign-in's state take it.
#pragma once

#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::core_internal {

QZ_EXPORT std::string Base64(std::string_view bytes);
std::string Base64Url(std::string_view bytes);

}  // namespace qz::core_internal
