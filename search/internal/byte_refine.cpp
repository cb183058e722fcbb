/*
 * Decides whether a file matches compiled search code by running one scanner per term over the
 * file's bytes, chunk by chunk. Each scanner serves the UTF-8 and Latin-1 readings together, while
 * each reading has its own tree and its own progress list. Each round evaluates both trees, moves
 * the window on, advances the scanners still wanted and copies their progress back for the next
 * evaluation.
 */
#include "search/internal/byte_refine.h"

#include <algorithm>
#include <utility>

namespace qz::search_internal {
namespace {

template <typename Scanner>
const RefineTree::TermProgress& ProgressOf(const Scanner& scanner, Encoding e) {
  // The spelled-out return type matters: without it the lambda would return a copy, and the
  // reference passed on would dangle.
  return std::visit([e](const auto& s) -> const RefineTree::TermProgress& { return s.Progress(e); },
                    scanner);
}

}  // namespace

std::unique_ptr<ByteRefine> ByteRefine::ForCode(const TSegment& code, const TermOptions& options,
                                                int near_length) {
  // Both trees come from the same code, so a term index means the same term in either tree and in
  // the scanners.
  std::unique_ptr<RefineTree> utf8 = RefineTree::ForCode(code, near_length);
  std::unique_ptr<RefineTree> latin1 = RefineTree::ForCode(code, near_length);
  if (!utf8 || !latin1) return nullptr;
  std::vector<Scanner> scanners;
  for (size_t t = 0; t < utf8->Terms().size(); ++t) {
    const std::u16string& term = utf8->Terms()[t];
    if (std::optional<ByteTermScanner> plain = ByteTermScanner::For(term, options)) {
      scanners.emplace_back(std::move(*plain));
      continue;
    }
    std::optional<ByteWildcardScanner> wildcard;
    // The wildcard scanner reports no hit positions, so it cannot serve a term whose hits are
    // paired.
    if (!utf8->PairsHits(static_cast<int>(t))) wildcard = ByteWildcardScanner::For(term, options);
    if (!wildcard) return nullptr;
    scanners.emplace_back(std::move(*wildcard));
  }
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<ByteRefine>(
      new ByteRefine(std::move(utf8), std::move(latin1), std::move(scanners)));
}

ByteRefine::ByteRefine(std::unique_ptr<RefineTree> utf8, std::unique_ptr<RefineTree> latin1,
                       std::vector<Scanner> scanners)
    : trees_{std::move(utf8), std::move(latin1)}, scanners_(std::move(scanners)) {
  for (auto& progress : progress_) progress.resize(scanners_.size());
}

bool ByteRefine::Matches(ByteWindow& window) {
  using Truth = RefineTree::Truth;
  for (const Encoding e : {kUtf8, kLatin1}) trees_[e]->Reset();
  for (size_t t = 0; t < scanners_.size(); ++t) {
    std::visit([](auto& scanner) { scanner.Reset(); }, scanners_[t]);
    for (const Encoding e : {kUtf8, kLatin1}) progress_[e][t] = ProgressOf(scanners_[t], e);
  }
  std::vector<int64_t> hits[2];
  for (;;) {
    const Truth latin1 = trees_[kLatin1]->Root(progress_[kLatin1]);
    const Truth utf8 = window.Utf8() ? trees_[kUtf8]->Root(progress_[kUtf8]) : Truth::kUnknown;
    if (!window.Utf8()) {
      if (latin1 != Truth::kUnknown) return latin1 == Truth::kYes;
    } else if (utf8 != Truth::kUnknown && latin1 != Truth::kUnknown) {
      if (utf8 == latin1) return utf8 == Truth::kYes;
      // With a term é and the bytes C3 A9, UTF-8 finds it and Latin-1 reads two other characters;
      // the validity of the remaining bytes then picks the answer.
      return (window.RestIsUtf8() ? utf8 : latin1) == Truth::kYes;
    }
    // A term is searched in a reading that has not decided while its value matters there.
    const bool decided[2] = {!window.Utf8() || utf8 != Truth::kUnknown, latin1 != Truth::kUnknown};
    const auto wanted = [&](size_t t, Encoding e) {
      return !decided[e] && trees_[e]->Searching(static_cast<int>(t), progress_[e]);
    };
    int64_t keep_from = window.End();
    for (size_t t = 0; t < scanners_.size(); ++t) {
      // Only wanted terms hold bytes back, so a term dropped here must not become wanted again
      // before the next reset: its unread bytes may be gone.
      if (wanted(t, kUtf8) || wanted(t, kLatin1)) {
        keep_from =
            std::min(keep_from, std::visit([](auto& s) { return s.KeepFrom(); }, scanners_[t]));
      }
    }
    // At the end every term is done, so both readings have decided before this.
    if (window.Next(keep_from) == ByteWindow::Step::kEnd) {
      return (window.RestIsUtf8() ? utf8 : latin1) == Truth::kYes;
    }
    for (size_t t = 0; t < scanners_.size(); ++t) {
      const int term = static_cast<int>(t);
      bool want[2];
      for (const Encoding e : {kUtf8, kLatin1}) {
        // The UTF-8 reading ends where the bytes just read are not UTF-8.
        want[e] = wanted(t, e) && (e == kLatin1 || window.Utf8());
        hits[e].clear();
      }
      if (!want[kUtf8] && !want[kLatin1]) continue;
      const bool pairs = trees_[kUtf8]->PairsHits(term);
      if (auto* plain = std::get_if<ByteTermScanner>(&scanners_[t])) {
        plain->Advance(
            window, want, hits,
            pairs ? ByteTermScanner::Report::kPositions : ByteTermScanner::Report::kFirst);
      } else {
        std::get<ByteWildcardScanner>(scanners_[t]).Advance(window, want);
      }
      for (const Encoding e : {kUtf8, kLatin1}) {
        if (!want[e]) continue;
        progress_[e][t] = ProgressOf(scanners_[t], e);
        // Pairing follows the progress copy so that it sees this chunk's frontier. Positions are
        // byte offsets in 16-bit text after one added blank: a Latin-1 hit at file offset 4
        // arrives as 2 * (1 + 4) = 10.
        if (pairs) trees_[e]->Pair(term, hits[e], progress_[e]);
      }
    }
  }
}

}  // namespace qz::search_internal
