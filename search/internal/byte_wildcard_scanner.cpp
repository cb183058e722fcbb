#include "search/internal/byte_wildcard_scanner.h"

#include <algorithm>
#include <utility>

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/utf16.h"
#include "search/PXTStrSupp.h"

namespace qz::search_internal {
namespace {

// Occurrences of the literal waiting for the text after them, per reading; past this many (a
// long stretch without white space), the decoding search does better.
constexpr size_t kMaxPending = 1 << 14;
// Chunks held for the words around the literal; a longer stretch without white space would be
// held whole, and decoded whole at its end: the decoding search holds less.
constexpr int64_t kMaxHeldChunks = 4;

bool IsBlank(char b) { return PXTIsSpace(static_cast<unsigned char>(b)); }

size_t BlanksIn(std::u16string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), PXTIsSpace));
}

}  // namespace

std::optional<ByteWildcardScanner> ByteWildcardScanner::For(const std::u16string& term,
                                                            const TermOptions& options) {
  const TPXTWCTemplateTokens tokens =
      CompileWildcardPattern(term, options.whole_words, options.any_single, options.any_sequence);
  // The longest literal between the white-space tokens at the ends.
  size_t literal = 0;
  const size_t last = tokens.size() - (options.whole_words ? 1 : 0);
  for (size_t i = 1; i < last; ++i) {
    if (tokens[i].TokenType != TPXTWCTokenType::ttConst) continue;
    if (literal == 0 || tokens[i].szToken.size() > tokens[literal].szToken.size()) literal = i;
  }
  // A literal of one character is in most words: the decoding search serves better there.
  if (literal == 0 || tokens[literal].szToken.size() < 2) return std::nullopt;
  const TermOptions plain{false, options.match_case, options.any_single, options.any_sequence};
  std::optional<ByteTermScanner> scanner = ByteTermScanner::For(tokens[literal].szToken, plain);
  if (!scanner) return std::nullopt;
  return ByteWildcardScanner(tokens, options, literal, std::move(*scanner));
}

ByteWildcardScanner::ByteWildcardScanner(const TPXTWCTemplateTokens& tokens,
                                         const TermOptions& options, size_t literal,
                                         ByteTermScanner literal_scanner)
    : matcher_(tokens, options.match_case),
      whole_words_(options.whole_words),
      match_case_(options.match_case),
      literal_(std::move(literal_scanner)) {
  // White space lies inside a match only where a single-character wildcard or a literal takes
  // it, besides the white space that opens the match (and, for whole words, closes it).
  blanks_before_ = 1;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const TPXTWCTemplateToken& token = tokens[i];
    size_t blanks = 0;
    if (token.TokenType == TPXTWCTokenType::ttAnySymbol) {
      blanks = 1;
    } else if (token.TokenType == TPXTWCTokenType::ttConst && i > 0) {
      blanks =
          token.szToken == std::u16string(1, kPXTWhiteSpacePattern) ? 1 : BlanksIn(token.szToken);
    }
    if (i < literal) blanks_before_ += blanks;
    if (i >= literal) blanks_after_ += blanks;
  }
  blanks_after_ += 1;  // the white space that ends the last word read
  Reset();
}

void ByteWildcardScanner::Reset() {
  literal_.Reset();
  for (const Encoding e : {kUtf8, kLatin1}) {
    pending_[e].clear();
    progress_[e] = literal_.Progress(e);
    progress_[e].found = false;
  }
  keep_from_ = 0;
  kept_ = {};
  for (const Encoding e : {kUtf8, kLatin1}) {
    candidate_blank_[e] = {};
    tried_from_[e] = 0;
    tried_to_[e] = -1;
  }
}

int64_t ByteWildcardScanner::BlankBefore(const ByteWindow& window, int64_t offset,
                                         Blank& last) const {
  const std::string_view bytes = window.Bytes();
  const bool after_last = offset >= last.before;
  const int64_t stop = std::max(after_last ? last.before : 0, window.Base());
  std::vector<int64_t> nearest;
  for (int64_t at = offset - 1; at >= stop && nearest.size() < blanks_before_; --at) {
    if (IsBlank(bytes[static_cast<size_t>(at - window.Base())])) nearest.push_back(at);
  }
  if (after_last) {
    // The count goes on with the white space found before the last offset.
    for (size_t i = 0; i < last.nearest.size() && nearest.size() < blanks_before_; ++i) {
      nearest.push_back(last.nearest[i]);
    }
    last.before = offset;
    last.nearest = nearest;
  }
  return nearest.size() == blanks_before_ ? nearest.back() : -1;
}

std::optional<bool> ByteWildcardScanner::Try(Encoding e, const ByteWindow& window,
                                             Candidate& candidate) {
  const std::string_view bytes = window.Bytes();
  const int64_t base = window.Base();
  // The words a match through the literal may span: back to the white space that may open it,
  // on to the white space after the words it may read; more words when the match reads on.
  const int64_t from = candidate.from;
  const int64_t first = std::max<int64_t>(from, 0);
  if (candidate.counted_to < 0) candidate.counted_to = candidate.start;
  for (;; candidate.blanks_after = 2 * candidate.blanks_after + 1) {
    int64_t& to = candidate.counted_to;
    for (; candidate.blanks_seen < candidate.blanks_after; ++to) {
      if (to >= window.End()) {
        if (!window.AtEnd()) return std::nullopt;
        break;
      }
      if (IsBlank(bytes[static_cast<size_t>(to - base)])) ++candidate.blanks_seen;
    }
    if (from == tried_from_[e] && to <= tried_to_[e]) return false;
    // The words may end where the window does while the file goes on.
    const bool text_ends = to >= window.End() && window.AtEnd();
    const std::string_view words =
        bytes.substr(static_cast<size_t>(first - base), static_cast<size_t>(to - first));
    text_.assign(from < 0 ? 1 : 0, u' ');  // the blank added before the text
    const size_t offset = text_.size();
    text_.resize(offset + words.size());
    size_t length = words.size();
    if (e == kLatin1) {
      for (size_t i = 0; i < words.size(); ++i) {
        text_[offset + i] = static_cast<unsigned char>(words[i]);
      }
    } else if (!rtl::DecodeValidUtf8(words, text_.data() + offset, length)) {
      return false;  // not UTF-8 here: the reading does not stand
    }
    text_.resize(offset + length);
    if (text_ends) text_.push_back(u' ');  // the blank added after the text
    folded_.assign(text_);
    if (!match_case_) PXTUpperCaseInPlace(folded_.data(), folded_.size());
    matcher_.SetText({text_, folded_});
    size_t pos = 0, word = 0;
    switch (matcher_.FindWordIn(pos, word, whole_words_, text_ends)) {
      case WildcardMatcher::WordSearch::kFound:
        return true;
      case WildcardMatcher::WordSearch::kNone:
        tried_from_[e] = from;
        tried_to_[e] = to;
        return false;
      case WildcardMatcher::WordSearch::kNeedMore:
        break;
    }
    // A match that begins after the literal goes through a later occurrence of it.
    if (pos > offset + static_cast<size_t>(candidate.start - first)) return false;
  }
}

void ByteWildcardScanner::Advance(const ByteWindow& window, const bool want[2]) {
  bool searching[2];
  std::vector<int64_t> found[2];
  for (const Encoding e : {kUtf8, kLatin1}) {
    searching[e] = want[e] && !progress_[e].done;
    if (!searching[e]) pending_[e].clear();
  }
  literal_.Advance(window, searching, found, ByteTermScanner::Report::kFileOffsets);
  int64_t keep = literal_.KeepFrom();
  for (const Encoding e : {kUtf8, kLatin1}) {
    if (!searching[e]) continue;
    for (const int64_t start : found[e]) {
      pending_[e].push_back(
          {start, BlankBefore(window, start, candidate_blank_[e]), blanks_after_});
    }
    if (pending_[e].size() > kMaxPending) throw ByteSearchGaveUp{};
    while (!pending_[e].empty()) {
      const std::optional<bool> matched = Try(e, window, pending_[e].front());
      if (!matched) break;  // more text is needed
      if (*matched) {
        progress_[e].found = progress_[e].done = true;
        pending_[e].clear();
        break;
      }
      pending_[e].pop_front();
    }
    if (!pending_[e].empty()) keep = std::min(keep, pending_[e].front().start);
    if (literal_.Progress(e).done && pending_[e].empty()) progress_[e].done = true;
  }
  keep_from_ = std::max<int64_t>(0, BlankBefore(window, keep, kept_));
  if (window.End() - keep_from_ > kMaxHeldChunks * static_cast<int64_t>(window.ChunkBytes())) {
    throw ByteSearchGaveUp{};
  }
}

}  // namespace qz::search_internal
