// Windows-1252, the 8-bit code page of term texts that older saved code holds.
#pragma once

#include <string>
#include <string_view>

namespace qz::search_internal {

// Each byte as its Windows-1252 character (an undefined byte as the character of its code).
std::u16string FromCp1252(std::string_view bytes);

}  // namespace qz::search_internal
