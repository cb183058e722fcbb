// File-name masks as the file search reads them: '*' stands for any run of characters, '?' for
// one; letters compare without regard to case (Unicode's case folding); a mask ending in ".*" also
// matches names without that extension, so "*.*" matches every name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qz::search_internal {

bool MatchesMask(std::string_view name, std::string_view mask);

// Splits a ';'-separated mask list: trimmed, empty parts dropped, repeats (compared without
// regard to case) dropped; no mask gives "*.*".
std::vector<std::string> SplitMasks(std::string_view masks);

// Splits a ';'-separated list and trims every part (empty parts stay).
std::vector<std::string> SplitTrimmed(std::string_view list);

}  // namespace qz::search_internal
