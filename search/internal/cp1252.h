// The 8-bit code page that REFINE term texts pass through (Windows-1252).
#pragma once

#include <string>
#include <string_view>

namespace qz::search_internal {

// Each character as its Windows-1252 byte, or '?' when the code page has none.
std::string ToCp1252(std::u16string_view text);
std::u16string FromCp1252(std::string_view bytes);

}  // namespace qz::search_internal
