// Conversion between the UTF-16 strings of the exported interface and the UTF-8 strings inside.
#pragma once

#include <string>
#include <string_view>

namespace qz::setup_internal {

// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// Invalid UTF-8 bytes become U+FFFD each.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace qz::setup_internal
