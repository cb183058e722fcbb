// Checking that bytes are UTF-8 as rtl::IsValidUtf8 takes it (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), chunk by chunk: a sequence cut off at a chunk's end is
// told apart from a malformed one.
#pragma once

#include <cstddef>
#include <string_view>

namespace qz::search_internal {

// The length of the longest start of `bytes` made of whole valid UTF-8 sequences; `invalid` is
// set when what follows it cannot begin a valid sequence (else it is a sequence cut short).
size_t ValidUtf8Prefix(std::string_view bytes, bool& invalid);

}  // namespace qz::search_internal
