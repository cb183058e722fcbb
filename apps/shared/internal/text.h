// Small text helpers of the setup units: ASCII case-insensitive replacement, trimming as the
// run-time library trims (every character up to the blank), line splitting. Comparison without
// regard to case is rtl::SameText.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qz::setup_internal {

// The text without characters <= ' ' at both ends.
std::string Trim(std::string_view text);
// Every occurrence of `from` replaced by `to`, matching `from` without regard to ASCII case.
std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to);
// Lines ended by LF, CR LF or CR; a last line without an end is kept.
std::vector<std::string> SplitLines(std::string_view text);
// Parts between the separators; `Split("", ';')` gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

// Input as an error message echoes it: whole up to kEchoLimit bytes, which every path the system
// takes fits in; a longer text is cut there (at a UTF-8 character boundary) and ends in "...".
// Control characters (a name's CR or LF, say) show as %XX, so an echo never breaks a line.
inline constexpr std::size_t kEchoLimit = 4096;
std::string Echo(std::string_view text);

}  // namespace qz::setup_internal
