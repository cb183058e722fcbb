// Names compared as Dropbox and Box compare them: without regard to letter case.
#pragma once

#include <string>
#include <string_view>

namespace qz::cloudwrap_internal {

// Whether the UTF-8 names `a` and `b` are equal once each character is case-folded by Unicode's
// simple folding (one character to one: "Ä" and "ä", "Σ", "σ" and "ς"; "ß" stays "ß"). Bytes
// that are no UTF-8 are compared as they are.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// `text` with each character case-folded as SameNameIgnoringCase folds it (bytes that are no
// UTF-8 kept as they are): two texts fold alike exactly when SameNameIgnoringCase holds. A path
// folds component by component, "/" staying "/".
std::string FoldCase(std::string_view text);

}  // namespace qz::cloudwrap_internal
