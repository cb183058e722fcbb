// File-name masks as the file search reads them: '*' stands for any run of characters, '?' for
// one; letters compare without regard to case (Unicode's case folding); a mask ending in ".*" also
// matches names without that extension, so "*.*" matches every name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qz::search_internal {

// A mask folded once, matched against names folded once (FoldName), however many masks a name
// meets.
class NameMask {
 public:
  explicit NameMask(std::string_view mask);
  // Whether the name that FoldName gave `folded_name` matches.
  bool Matches(std::u16string_view folded_name) const;
  // Whether every name matches ("*", "*.*"), so that names need not be folded.
  bool MatchesEveryName() const { return every_name_; }

 private:
  std::u16string folded_;
  bool every_name_ = false;
};

// A name as masks compare it: its characters case-folded.
std::u16string FoldName(std::string_view name);

bool MatchesMask(std::string_view name, std::string_view mask);

// Splits a ';'-separated mask list: trimmed, empty parts dropped, repeats (compared without
// regard to case) dropped; no mask gives "*.*".
std::vector<std::string> SplitMasks(std::string_view masks);

// Splits a ';'-separated list and trims every part (empty parts stay).
std::vector<std::string> SplitTrimmed(std::string_view list);

}  // namespace qz::search_internal
