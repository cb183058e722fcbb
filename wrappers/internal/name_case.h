// Names compared as Dropbox and Box compare them: without regard to letter case.
#pragma once

#include <string_view>

namespace qz::cloudwrap_internal {

// Whether the UTF-8 names `a` and `b` are equal once each character is case-folded by Unicode's
// simple folding (one character to one: "Ä" and "ä", "Σ", "σ" and "ς"; "ß" stays "ß"). Bytes
// that are no UTF-8 are compared as they are.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace qz::cloudwrap_internal
