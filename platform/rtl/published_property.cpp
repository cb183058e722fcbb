/*
 * Converts between a bit mask and its bracketed list of names, where a name's index is its bit
 * number. That limits a list to 64 names.
 */
#include "platform/rtl/published_property.h"

#include <algorithm>

namespace qz::rtl::rtl_internal {

std::string SetTextOfBits(std::uint64_t bits, std::span<const std::string_view> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With names a, b, c, the bits 5 give "[a,c]" and 0 gives "[]".
    if ((bits >> i & 1) == 0) continue;
    if (!text.empty()) text += ",";
    text += names[i];
  }
  return "[" + text + "]";
}

std::optional<std::uint64_t> SetBitsOfText(std::string_view text,
                                           std::span<const std::string_view> names) {
  text = TrimBlanks(text);
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
  text = text.substr(1, text.size() - 2);
  std::uint64_t bits = 0;
  while (!TrimBlanks(text).empty()) {
    const std::size_t comma = std::min(text.find(','), text.size());
    const std::string_view member = TrimBlanks(text.substr(0, comma));
    const auto known =
        std::ranges::find_if(names, [&](std::string_view name) { return SameText(name, member); });
    if (known == names.end()) return std::nullopt;
    // A repeated name sets the same bit again, so "[a,a]" equals "[a]".
    bits |= std::uint64_t{1} << (known - names.begin());
    // After the last member this leaves an empty text, which ends the loop.
    text = text.substr(std::min(comma + 1, text.size()));
  }
  return bits;
}

}  // namespace qz::rtl::rtl_internal
