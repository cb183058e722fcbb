/*
 * Decides an expression over a text read in windows, with one scanner per term and a tree that
 * combines what the scanners know. Read feeds each window to the terms still searched, copies
 * their state into progress_ and hands the hits of a NEAR's terms to the tree, until the root is
 * known or the text ends. Matches runs Read as UTF-8 first and starts over in Latin-1 if that
 * decoding fails.
 */
#include "search/internal/streamed_refine.h"

#include <algorithm>
#include <string>
#include <utility>

namespace qz::search_internal {

std::unique_ptr<StreamedRefine> StreamedRefine::ForCode(const TSegment& code,
                                                        const TermOptions& options,
                                                        int near_length) {
  std::unique_ptr<RefineTree> tree = RefineTree::ForCode(code, near_length);
  if (!tree) return nullptr;
  return std::unique_ptr<StreamedRefine>(new StreamedRefine(std::move(tree), options));
}

StreamedRefine::StreamedRefine(std::unique_ptr<RefineTree> tree, const TermOptions& options)
    : tree_(std::move(tree)) {
  // Scanners, progress_ and the tree's terms share one index.
  for (const std::u16string& term : tree_->Terms()) scanners_.emplace_back(term, options);
  progress_.resize(scanners_.size());
}

void StreamedRefine::UpdateProgress(size_t t) {
  const TermScanner& scanner = scanners_[t];
  progress_[t] = {scanner.Found(), scanner.Done(), scanner.Frontier()};
}

bool StreamedRefine::Matches(TextWindow& window) {
  for (bool latin1 = false;; latin1 = true) {
    window.Restart(latin1);
    tree_->Reset();
    // Progress is refreshed before any reading because Read asks for the root first: an empty term
    // is already done, which may settle the answer.
    for (size_t t = 0; t < scanners_.size(); ++t) {
      scanners_[t].Reset();
      UpdateProgress(t);
    }
    if (!Read(window)) continue;
    // What was read decided the answer; it stands if the text was decoded as it is to be.
    if (!window.Latin1() && !window.AllAscii() && !window.RestIsUtf8()) continue;
    return tree_->Root(progress_) == RefineTree::Truth::kYes;
  }
}

bool StreamedRefine::Read(TextWindow& window) {
  std::vector<int64_t> hits;
  while (tree_->Root(progress_) == RefineTree::Truth::kUnknown) {
    // Text before the earliest position a searched term still needs may be dropped; decided terms
    // hold nothing back.
    int64_t keep_from = window.Base() + static_cast<int64_t>(window.Text().size());
    for (size_t t = 0; t < scanners_.size(); ++t) {
      if (tree_->Searching(static_cast<int>(t), progress_)) {
        keep_from = std::min(keep_from, scanners_[t].KeepFrom());
      }
    }
    const TextWindow::Step step = window.Next(keep_from);
    if (step == TextWindow::Step::kNotUtf8) return false;
    if (step == TextWindow::Step::kEnd) break;
    for (size_t t = 0; t < scanners_.size(); ++t) {
      const int term = static_cast<int>(t);
      // Asked again for each term, since an earlier term's hits in this same window may have
      // decided their NEAR.
      if (!tree_->Searching(term, progress_)) continue;
      hits.clear();
      const bool pairs = tree_->PairsHits(term);
      scanners_[t].Advance(window, hits, !pairs);
      UpdateProgress(t);
      if (pairs) tree_->Pair(term, hits, progress_);
    }
  }
  return true;
}

}  // namespace qz::search_internal
