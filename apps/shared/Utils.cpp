#include "apps/shared/Utils.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "apps/shared/internal/read_file.h"
#include "apps/shared/internal/text.h"
#include "apps/shared/internal/write_file.h"

namespace qz {

using setup_internal::SplitLines;
using setup_internal::Trim;

TStringArray TStrSet::Parse(std::string_view v, char delimiter) {
  if (v.empty()) return {};
  return setup_internal::Split(v, delimiter);
}

std::string TStrSet::Format(const TStringArray& v, char delimiter) {
  return setup_internal::Join(v, std::string_view(&delimiter, 1));
}

bool TStrSet::Contains(const TStringArray& s, std::string_view v) {
  return std::find(s.begin(), s.end(), v) != s.end();
}

void TStrSet::Add(TStringArray& s, std::string_view v) {
  if (!Contains(s, v)) s.emplace_back(v);
}

void TStrSet::Add(TStringArray& s, const TStringArray& v) {
  for (const std::string& item : v) Add(s, item);
}

TStringArray TStrSet::Combine(const TStringArray& a, const TStringArray& b) {
  TStringArray result = a;
  Add(result, b);
  return result;
}

TStringArray TStrSet::FromStrings(const std::vector<std::string>& s) {
  TStringArray result;
  for (const std::string& line : s) {
    std::string item = Trim(line);
    if (!item.empty()) Add(result, item);
  }
  return result;
}

TStringArray TStrSet::FromStringsFile(const std::string& file_name) {
  return FromStrings(SplitLines(setup_internal::ReadWholeFile(file_name)));
}

TStringArray TStrSet::FromStringsStream(std::istream& stream) {
  std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  return FromStrings(SplitLines(text));
}

void TStrSet::ToStrings(const TStringArray& v, std::vector<std::string>& s, bool clear) {
  if (clear) s.clear();
  s.insert(s.end(), v.begin(), v.end());
}

void TStrSet::ToStringsFile(const TStringArray& v, const std::string& file_name) {
  std::ostringstream text;
  ToStringsStream(v, text);
  setup_internal::WriteWholeFile(file_name, text.str());
}

void TStrSet::ToStringsStream(const TStringArray& v, std::ostream& stream) {
  for (const std::string& item : v) stream << item << '\n';
}

}  // namespace qz
