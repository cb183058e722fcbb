#include "search/internal/byte_term_scanner.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/utf16.h"
#include "search/PXTStrSupp.h"
#include "search/internal/utf8_prefix.h"

namespace qz::search_internal {
namespace {

// The characters of the Basic Multilingual Plane whose upper case differs from them, as
// (upper case, character), sorted.
const std::vector<std::pair<char16_t, char16_t>>& CasedCharacters() {
  static const std::vector<std::pair<char16_t, char16_t>> cased = [] {
    std::vector<std::pair<char16_t, char16_t>> pairs;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const char16_t upper = PXTUpperChar(static_cast<char16_t>(c));
      if (upper != c) pairs.emplace_back(upper, static_cast<char16_t>(c));
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  return cased;
}

// The characters a text may hold where the term holds `t`: those that upper-case to it when
// case does not matter.
std::vector<char16_t> Preimages(char16_t t, bool match_case) {
  std::vector<char16_t> out;
  if (match_case || PXTUpperChar(t) == t) out.push_back(t);
  if (match_case) return out;
  const auto& cased = CasedCharacters();
  for (auto it = std::lower_bound(cased.begin(), cased.end(), std::make_pair(t, char16_t{0}));
       it != cased.end() && it->first == t; ++it) {
    out.push_back(it->second);
  }
  return out;
}

// The character that begins at `i`, and its length; -1 for a malformed or cut sequence (the
// rules of ValidUtf8Prefix).
int32_t DecodeUtf8At(std::string_view bytes, size_t i, size_t& length) {
  if (i >= bytes.size()) return -1;
  bool invalid = false;
  const auto lead = static_cast<unsigned char>(bytes[i]);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (ValidUtf8Prefix(bytes.substr(i, length), invalid) != length) return -1;
  int32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k)
    c = c << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
  return c;
}

// The character that ends at `end`, and its length; -1 when none does.
int32_t DecodeUtf8Before(std::string_view bytes, size_t end, size_t& length) {
  if (end == 0) return -1;
  size_t start = end - 1;
  while (start > 0 && end - start < 4 &&
         (static_cast<unsigned char>(bytes[start]) & 0xC0) == 0x80) {
    --start;
  }
  const int32_t c = DecodeUtf8At(bytes, start, length);
  return c >= 0 && start + length == end ? c : -1;
}

bool IsSpaceByte(char b) { return PXTIsSpace(static_cast<unsigned char>(b)); }

// How often a byte occurs in text, roughly (0 to 100): blanks and frequent letters most, the
// lead bytes of Cyrillic and accented Latin letters often, other continuation bytes less.
int Commonness(unsigned char b) {
  static constexpr char kFrequentLetters[] = "etaoinshrdlucmfwygpbvk";
  if (b == ' ') return 100;
  if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + 32);
  if (b >= 'a' && b <= 'z') {
    const char* at = std::strchr(kFrequentLetters, b);
    return at != nullptr ? 60 - static_cast<int>(at - kFrequentLetters) * 2 : 10;
  }
  if (b == '\n' || b == ',' || b == '.') return 20;
  if (b == 0xD0 || b == 0xD1 || b == 0xC3 || b == 0xCE || b == 0xCF) return 50;
  if (b >= 0x80 && b <= 0xBF) return 12;
  return 8;
}

bool IsMember(unsigned char c, const std::vector<unsigned char>& set) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

#if defined(__SSE2__)
// Bit k set where the byte at `at + k` is in `set`, for the 16 bytes from `at`.
[[gnu::always_inline]] inline unsigned MatchMask(const unsigned char* at,
                                                 const std::vector<unsigned char>& set) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i any = _mm_setzero_si128();
  for (const unsigned char c : set) {
    any = _mm_or_si128(any, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(c))));
  }
  return static_cast<unsigned>(_mm_movemask_epi8(any));
}
#endif

// Calls `examine` at each run start from `p` to `end` whose probed bytes (at `offsets` from it,
// `count` of them) are among `sets`, in order, until it returns false.
template <typename Examine>
[[gnu::always_inline]] inline void ScanProbes(std::string_view bytes, size_t p, size_t end,
                                              const size_t offsets[2], int count,
                                              const std::vector<unsigned char>* sets,
                                              Examine&& examine) {
  const size_t reach = count == 2 ? offsets[1] : offsets[0];
  const size_t stop = bytes.size() > reach ? std::min(end, bytes.size() - reach) : 0;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  bool going = true;
#if defined(__SSE2__)
  for (; going && p + 16 <= stop; p += 16) {
    unsigned mask = MatchMask(b + p + offsets[0], sets[0]);
    if (mask != 0 && count == 2) mask &= MatchMask(b + p + offsets[1], sets[1]);
    for (; going && mask != 0; mask &= mask - 1) {
      going = examine(p + static_cast<size_t>(__builtin_ctz(mask)));
    }
  }
#endif
  for (; going && p < stop; ++p) {
    if (IsMember(b[p + offsets[0]], sets[0]) &&
        (count == 1 || IsMember(b[p + offsets[1]], sets[1]))) {
      going = examine(p);
    }
  }
}

}  // namespace

std::optional<ByteTermScanner> ByteTermScanner::For(const std::u16string& term,
                                                    const TermOptions& options) {
  if (term.empty() || term.front() == u' ' || term.back() == u' ') return std::nullopt;
  if (term.size() == 1 && term[0] == kPXTWhiteSpacePattern) return std::nullopt;
  for (const char16_t c : term) {
    if (c == options.any_single || c == options.any_sequence) return std::nullopt;
    if (c >= 0xD800 && c <= 0xDFFF) return std::nullopt;
  }
  return ByteTermScanner(term, options);
}

ByteTermScanner::ByteTermScanner(const std::u16string& term, const TermOptions& options)
    : term_(term), match_case_(options.match_case), whole_words_(options.whole_words) {
  for (const char16_t t : term_) {
    std::vector<std::string> utf8, latin1;
    for (const char16_t c : Preimages(t, match_case_)) {
      utf8.push_back(rtl::Utf16ToUtf8(std::u16string(1, c)));
      if (c <= 0xFF) latin1.emplace_back(1, static_cast<char>(c));
    }
    if (latin1.empty()) possible_[kLatin1] = false;
    forms_[kUtf8].push_back(std::move(utf8));
    forms_[kLatin1].push_back(std::move(latin1));
  }
  reach_ = 3 * static_cast<int64_t>(term_.size()) + 1;
  MakeProbe();
  Reset();
}

void ByteTermScanner::MakeProbe() {
  const size_t n = term_.size();
  // The forms of each character in the readings that may hold the term, and their length when
  // they all have one.
  std::vector<std::vector<std::string>> all(n);
  std::vector<size_t> fixed(n, 0);
  for (size_t i = 0; i < n; ++i) {
    for (const Encoding e : {kUtf8, kLatin1}) {
      if (possible_[e]) all[i].insert(all[i].end(), forms_[e][i].begin(), forms_[e][i].end());
    }
    const bool one_length = std::all_of(all[i].begin(), all[i].end(), [&](const std::string& f) {
      return f.size() == all[i].front().size();
    });
    if (one_length) fixed[i] = all[i].front().size();
  }
  // The run of such characters that is longest in bytes.
  size_t best = 0, best_bytes = 0;
  for (size_t a = 0; a < n;) {
    size_t b = a, bytes = 0;
    while (b < n && fixed[b] > 0) bytes += fixed[b++];
    if (bytes > best_bytes) best = a, best_bytes = bytes;
    a = std::max(b, a + 1);
  }
  probe_.anchor = best;
  // Each byte of the run: its character and its place in the character's forms.
  std::vector<std::pair<size_t, size_t>> place;
  for (size_t i = best; place.size() < best_bytes; ++i) {
    for (size_t within = 0; within < fixed[i]; ++within) place.emplace_back(i, within);
  }
  if (place.empty()) place.emplace_back(best, 0);  // no run: the first bytes of a character
  const auto set_of = [&](size_t offset, unsigned readings) {
    std::vector<unsigned char> set;
    for (const Encoding e : {kUtf8, kLatin1}) {
      if ((readings & (1u << e)) == 0 || !possible_[e]) continue;
      for (const std::string& form : forms_[e][place[offset].first]) {
        const auto byte = static_cast<unsigned char>(form[place[offset].second]);
        if (std::find(set.begin(), set.end(), byte) == set.end()) set.push_back(byte);
      }
    }
    return set;
  };
  // The two bytes that text holds least often, far apart when that is even.
  const auto commonness = [&](size_t offset) {
    int sum = 0;
    for (const unsigned char b : set_of(offset, 3)) sum += Commonness(b);
    return sum;
  };
  probe_.count = place.size() >= 2 ? 2 : 1;
  probe_.offsets[0] = probe_.offsets[1] = 0;
  int best_cost = -1;
  for (size_t j1 = 0; probe_.count == 2 && j1 < place.size(); ++j1) {
    for (size_t j2 = j1 + 1; j2 < place.size(); ++j2) {
      const int cost = 4 * (commonness(j1) + commonness(j2)) - static_cast<int>(j2 - j1);
      if (best_cost < 0 || cost < best_cost) {
        best_cost = cost;
        probe_.offsets[0] = j1;
        probe_.offsets[1] = j2;
      }
    }
  }
  for (unsigned readings = 1; readings < 4; ++readings) {
    for (int k = 0; k < probe_.count; ++k) {
      probe_.bytes[readings][k] = set_of(probe_.offsets[k], readings);
    }
  }
}

void ByteTermScanner::Reset() {
  next_ = 0;
  counted_ = units_ = 0;
  counts_ = false;
  for (const Encoding e : {kUtf8, kLatin1}) progress_[e] = {false, !possible_[e], 0};
}

int64_t ByteTermScanner::KeepFrom() const {
  return std::max<int64_t>(0, (counts_ ? std::min(next_, counted_) : next_) - reach_);
}

int64_t ByteTermScanner::Utf8UnitsBefore(const ByteWindow& window, int64_t offset, bool advance) {
  const std::string_view bytes = window.Bytes();
  int64_t units = units_;
  for (int64_t at = counted_; at < offset; ++at) {
    const auto b = static_cast<unsigned char>(bytes[static_cast<size_t>(at - window.Base())]);
    units += ((b & 0xC0) != 0x80) + (b >= 0xF0);  // a character beyond the BMP is two units
  }
  if (advance) {
    counted_ = std::max(counted_, offset);
    units_ = units;
  }
  return units;
}

int64_t ByteTermScanner::Verify(Encoding e, const ByteWindow& window, size_t p, bool& ascii) const {
  const std::string_view bytes = window.Bytes();
  ascii = true;
  const auto seen = [&](int32_t c) {
    ascii = ascii && c >= 0 && c < 0x80;
    return c;
  };
  const auto decode = [&](size_t at, size_t& length) -> int32_t {
    if (e == kLatin1) {
      length = 1;
      return seen(at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : -1);
    }
    return seen(DecodeUtf8At(bytes, at, length));
  };
  const auto decode_before = [&](size_t at, size_t& length) -> int32_t {
    if (e == kLatin1) {
      length = 1;
      return seen(at > 0 ? static_cast<unsigned char>(bytes[at - 1]) : -1);
    }
    return seen(DecodeUtf8Before(bytes, at, length));
  };
  const auto same = [&](int32_t c, char16_t t) {
    if (c < 0 || c > 0xFFFF) return false;
    return (match_case_ ? static_cast<char16_t>(c) : PXTUpperChar(static_cast<char16_t>(c))) == t;
  };
  size_t end = p, length = 0;
  for (size_t i = probe_.anchor; i < term_.size(); ++i, end += length) {
    if (!same(decode(end, length), term_[i])) return -1;
  }
  size_t start = p;
  for (size_t i = probe_.anchor; i-- > 0; start -= length) {
    if (!same(decode_before(start, length), term_[i])) return -1;
  }
  if (whole_words_) {
    // The added blanks count as white space before the text's start and after its end.
    const auto space = [&](size_t at) {
      return IsSpaceByte(static_cast<char>(seen(static_cast<unsigned char>(bytes[at]))));
    };
    const bool space_before = start == 0 ? window.Base() == 0 : space(start - 1);
    const bool space_after = end == bytes.size() ? window.AtEnd() : space(end);
    if (!space_before || !space_after) return -1;
  }
  return window.Base() + static_cast<int64_t>(start);
}

void ByteTermScanner::Advance(const ByteWindow& window, const bool want[2],
                              std::vector<int64_t> hits[2], Report report) {
  bool searching[2] = {want[kUtf8] && !progress_[kUtf8].done,
                       want[kLatin1] && !progress_[kLatin1].done};
  const unsigned readings = (searching[kUtf8] ? 1u : 0u) | (searching[kLatin1] ? 2u : 0u);
  const int64_t base = window.Base();
  // A run is examined once the window holds all a hit of it reads.
  const int64_t limit = window.AtEnd() ? window.End() : std::max(next_, window.End() - reach_);
  const auto end = static_cast<size_t>(limit - base);
  if (readings != 0) {
    ScanProbes(window.Bytes(), static_cast<size_t>(next_ - base), end, probe_.offsets, probe_.count,
               probe_.bytes[readings],
               [&](size_t at) { return ExamineRun(window, at, report, searching, hits); });
  }
  // Every run before `end` was examined, or the readings searched are done.
  next_ = std::max(next_, base + static_cast<int64_t>(end));
  if (window.AtEnd() && next_ >= window.End()) {
    for (const Encoding e : {kUtf8, kLatin1}) progress_[e].done = true;
  }
  if (report == Report::kPositions) UpdateFrontiers(window);
}

bool ByteTermScanner::ExamineRun(const ByteWindow& window, size_t at, Report report,
                                 bool searching[2], std::vector<int64_t> hits[2]) {
  // What the UTF-8 reading found among bytes of ASCII alone, the Latin-1 reading finds too.
  bool ascii = false;
  int64_t utf8_hit = -1;
  for (const Encoding e : {kUtf8, kLatin1}) {
    if (!searching[e]) continue;
    const bool shared = e == kLatin1 && ascii;
    const int64_t hit = shared ? utf8_hit : Verify(e, window, at, ascii);
    if (e == kUtf8) utf8_hit = hit;
    if (hit < 0) continue;
    progress_[e].found = true;
    if (report == Report::kFirst) {
      progress_[e].done = true;
      searching[e] = false;
      continue;
    }
    if (report == Report::kFileOffsets) {
      hits[e].push_back(hit);
      continue;
    }
    const int64_t units = e == kLatin1 ? hit : Utf8UnitsBefore(window, hit, true);
    hits[e].push_back(2 * (1 + units));
  }
  return searching[kUtf8] || searching[kLatin1];
}

void ByteTermScanner::UpdateFrontiers(const ByteWindow& window) {
  counts_ = true;
  // Hits still to come begin at most `reach_` bytes before the next run, and a run at or
  // after next_ is the anchor'th character of its hit.
  progress_[kLatin1].frontier = 1 + next_ - static_cast<int64_t>(probe_.anchor);
  Utf8UnitsBefore(window, std::max<int64_t>(counted_, next_ - reach_), true);
  progress_[kUtf8].frontier =
      1 + Utf8UnitsBefore(window, next_, false) - static_cast<int64_t>(probe_.anchor);
}

}  // namespace qz::search_internal
