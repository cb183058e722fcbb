// Text helpers over UTF-8 bytes where only ASCII letters fold: trimming blanks and control
// characters, and comparing or searching without regard to letter case.
#pragma once

#include <cstddef>
#include <string_view>

namespace qz::core_internal {

// Without leading and trailing bytes up to 0x20 (blanks and control characters).
std::string_view TrimBlanks(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
// The position of the first `part` at or after `from`, or npos.
std::size_t FindIgnoringCase(std::string_view text, std::string_view part, std::size_t from = 0);

}  // namespace qz::core_internal
