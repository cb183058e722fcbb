/*
 * Matches file names against wildcard masks in case-folded UTF-16 and splits ';'-separated lists
 * into masks. Masks and names both pass through FoldName, so Glob can compare plain code units.
 * NameMask folds its mask once at construction; its Matches expects a name the caller has already
 * folded, while MatchesMask folds both on each call. SplitMasks builds on SplitTrimmed and uses
 * folded text just to spot repeats.
 */
#include "search/internal/name_mask.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "platform/baselib/utf.h"

namespace qz::search_internal {
namespace {

// Glob match with backtracking over the last '*' only, which is linear enough for names.
bool Glob(std::u16string_view name, std::u16string_view mask) {
  size_t n = 0, m = 0, star = std::u16string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
      ++n, ++m;
    } else if (m < mask.size() && mask[m] == u'*') {
      star = m++;
      resume = n;
    } else if (star != std::u16string_view::npos) {
      // Lets the last '*' take one more character and retries the mask after it. Name "aab"
      // against "*ab": 'a' matches, the second 'a' fails on 'b', so n goes back to 1 and "ab" then
      // fits.
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

std::string Trim(std::string_view text) {
  // Bytes of multi-byte UTF-8 characters fall outside both tests whether char is signed or not, so
  // trimming cannot cut a character.
  const auto is_blank = [](char c) { return c == ' ' || (c >= 9 && c <= 13); };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

// Unicode's simple case folding, character by character: accented Greek and titlecase letters
// fold with their other cases, and a fold never changes the length.
std::u16string FoldName(std::string_view text) {
  std::u16string folded;
  // Most names are ASCII, where folding makes capitals small and changes nothing else.
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
    folded.resize(text.size());
    std::transform(text.begin(), text.end(), folded.begin(),
                   [](char c) { return static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return folded;
  }
  const std::u16string units = baselib::Utf8ToUtf16(text);
  folded.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    UChar32 c = units[i];
    // A lead surrogate without its trail is folded as a single unit, which also keeps the length.
    const bool pair = U16_IS_LEAD(c) && i + 1 < units.size() && U16_IS_TRAIL(units[i + 1]);
    if (pair) c = U16_GET_SUPPLEMENTARY(c, units[++i]);
    const UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
    // Folding keeps a character in its plane, so the text keeps its length.
    const UChar32 out = (f > 0xFFFF) == pair ? f : c;
    if (out > 0xFFFF) {
      folded.push_back(U16_LEAD(out));
      folded.push_back(U16_TRAIL(out));
    } else {
      folded.push_back(static_cast<char16_t>(out));
    }
  }
  return folded;
}

NameMask::NameMask(std::string_view mask) : folded_(FoldName(mask)) {
  std::u16string_view stars(folded_);
  // "*.*" is cut to "*", leaving nothing but stars. "a.*" leaves "a", so names must still be
  // compared.
  if (stars.size() > 2 && stars.substr(stars.size() - 2) == u".*") stars.remove_suffix(2);
  every_name_ = !stars.empty() && stars.find_first_not_of(u'*') == std::u16string_view::npos;
}

// Tries the whole mask first, then the mask without its final ".*": "report.*" takes "report.txt"
// in the first try and "report" in the second.
bool NameMask::Matches(std::u16string_view folded_name) const {
  if (every_name_ || Glob(folded_name, folded_)) return true;
  const std::u16string_view m(folded_);
  return m.size() >= 2 && m.substr(m.size() - 2) == u".*" &&
         Glob(folded_name, m.substr(0, m.size() - 2));
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  return NameMask(mask).Matches(FoldName(name));
}

std::vector<std::string> SplitTrimmed(std::string_view list) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = list.find(';', start);
    // An empty list gives one empty part, and "a;" gives "a" and an empty part.
    parts.push_back(Trim(list.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::vector<std::string> SplitMasks(std::string_view masks) {
  std::vector<std::string> result;
  std::vector<std::u16string> seen;
  for (std::string& mask : SplitTrimmed(masks)) {
    if (mask.empty()) continue;
    std::u16string key = FoldName(mask);
    // The first spelling stays: "*.TXT;*.txt" gives just "*.TXT".
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(std::move(key));
    result.push_back(std::move(mask));
  }
  if (result.empty()) result.emplace_back("*.*");
  return result;
}

}  // namespace qz::search_internal
