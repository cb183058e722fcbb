#include "search/internal/term_scanner.h"

#include <algorithm>

#include "search/internal/text_search.h"

namespace qz::search_internal {

TermScanner::TermScanner(const std::u16string& term, const TermOptions& options)
    : term_(term), whole_words_(options.whole_words) {
  if (term.find(options.any_single) != std::u16string::npos ||
      term.find(options.any_sequence) != std::u16string::npos) {
    wildcards_.emplace(
        CompileWildcardPattern(term, options.whole_words, options.any_single, options.any_sequence),
        options.match_case);
  }
  Reset();
}

void TermScanner::Reset() {
  pos_ = 0;
  done_ = term_.empty();  // an empty term has no hit
  found_ = false;
}

void TermScanner::Advance(const TextWindow& window, std::vector<int64_t>& hits, bool first_only) {
  if (done_) return;
  const size_t before = hits.size();
  if (wildcards_) {
    AdvanceWildcard(window, hits, first_only);
  } else {
    AdvanceLiteral(window, hits, first_only);
  }
  found_ = found_ || hits.size() > before;
}

void TermScanner::AdvanceLiteral(const TextWindow& window, std::vector<int64_t>& hits,
                                 bool first_only) {
  const std::u16string_view text = window.Text();
  const int64_t base = window.Base();
  const bool at_end = window.AtEnd();
  if (!at_end && text.empty()) return;
  // A hit is taken with the character after it (the whole-word test reads it), unless the text
  // ends there.
  const size_t limit = at_end ? text.size() : text.size() - 1;
  const std::u16string_view view = text.substr(0, limit);
  const size_t m = term_.size();
  auto rel = static_cast<size_t>(pos_ - base);
  for (;;) {
    size_t at = rel;
    const int64_t hit = FindLiteral(view, at, term_, true);
    if (hit < 0) {
      if (at_end) {
        done_ = true;
      } else {
        rel = std::max(rel, limit + 1 > m ? limit + 1 - m : 0);  // one may cross the view's end
      }
      break;
    }
    const auto h = static_cast<size_t>(hit);
    if (base + hit == 0) {  // a hit at the text's start ends the term's search
      done_ = true;
      break;
    }
    rel = h + 1;
    if (!whole_words_ || IsWholeWordAt(text, h, m)) {
      hits.push_back(2 * (base + hit));
      if (first_only) {
        done_ = true;
        break;
      }
    }
  }
  pos_ = base + static_cast<int64_t>(rel);
}

void TermScanner::AdvanceWildcard(const TextWindow& window, std::vector<int64_t>& hits,
                                  bool first_only) {
  const std::u16string_view text = window.Text();
  const int64_t base = window.Base();
  wildcards_->SetText({text, text});
  auto rel = static_cast<size_t>(pos_ - base);
  for (;;) {
    size_t word = 0;
    const WildcardMatcher::WordSearch found =
        wildcards_->FindWordIn(rel, word, whole_words_, window.AtEnd());
    if (found == WildcardMatcher::WordSearch::kNone) {
      done_ = true;
      break;
    }
    if (found == WildcardMatcher::WordSearch::kNeedMore) break;
    // The next search starts at or after this word's start, so hits come in order.
    hits.push_back(2 * (base + static_cast<int64_t>(word)));
    if (first_only) {
      done_ = true;
      break;
    }
  }
  pos_ = base + static_cast<int64_t>(rel);
}

}  // namespace qz::search_internal
