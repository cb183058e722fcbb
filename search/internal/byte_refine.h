// Whether a file matches compiled REFINE code whose terms are all searched in bytes
// (ByteTermScanner): the answer TPXTRefineExecuter gives for the file's text, decided chunk by
// chunk without decoding the file. The file is read both ways at once, as UTF-8 while its bytes
// so far are valid UTF-8 and as Latin-1, so reading stops as soon as the rest of the file can no
// longer change the answer: when both readings agree, or when the one reading left has decided.
// When they disagree, only the rest's validity is read.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "search/PXTYParser.h"
#include "search/internal/byte_term_scanner.h"
#include "search/internal/byte_wildcard_scanner.h"
#include "search/internal/byte_window.h"
#include "search/internal/refine_tree.h"

namespace qz::search_internal {

class ByteRefine {
 public:
  // The test of `code` with NearLength `near_length`; null when a term of it is not searched in
  // bytes (a wildcard term only for whether it has a hit, so not under a NEAR), or a NEAR joins
  // something else than two terms.
  static std::unique_ptr<ByteRefine> ForCode(const TSegment& code, const TermOptions& options,
                                             int near_length);

  // Whether the file of `window` (started by the caller) matches. Throws what reading throws.
  bool Matches(ByteWindow& window);

 private:
  using Scanner = std::variant<ByteTermScanner, ByteWildcardScanner>;
  ByteRefine(std::unique_ptr<RefineTree> utf8, std::unique_ptr<RefineTree> latin1,
             std::vector<Scanner> scanners);

  std::unique_ptr<RefineTree> trees_[2];  // per reading
  std::vector<Scanner> scanners_;
  RefineTree::Progress progress_[2];
};

}  // namespace qz::search_internal
