// RFC 2047 encoded-words in the "Q" form, for non-ASCII header values.
#pragma once

#include <string>
#include <string_view>

namespace qz::core_internal {

std::string EncodedWordEncode(std::string_view text);

}  // namespace qz::core_internal
