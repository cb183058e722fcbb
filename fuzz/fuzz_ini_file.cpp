// Fuzzes the settings-file text that the ini-file class reads and changes. Input: the file's
// bytes. The text gives its bytes back unchanged; it reads the sections and keys that a plain
// line-by-line reader finds; and a change of a key, a new key, a new section, a deleted key and
// an erased section each read back as made, keep every other line as it was and read as that
// plain reader reads the changed text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/rtl/ascii_text.h"
#include "platform/ui/internal/ini_text.h"

namespace qz::ui::ui_internal {
namespace {

struct PlainSection {
  std::string name;
  std::vector<IniText::Entry> entries;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A UTF-8 byte order mark before the first line is no part of it: it stays where it is.
std::string WithoutByteOrderMark(const std::string& text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// The file read one line at a time, as the ini-file class has always read it.
std::vector<PlainSection> ReadPlainly(const std::string& text) {
  std::vector<PlainSection> sections;
  PlainSection* current = nullptr;
  std::istringstream in(WithoutByteOrderMark(text));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string_view trimmed = rtl::TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] == ';') continue;
    if (trimmed.front() == '[' && trimmed.back() == ']' && trimmed.size() >= 2) {
      const std::string name(rtl::TrimBlanks(trimmed.substr(1, trimmed.size() - 2)));
      const auto found = std::find_if(sections.begin(), sections.end(),
                                      [&](const auto& s) { return rtl::SameText(s.name, name); });
      current = found != sections.end() ? &*found : &sections.emplace_back(PlainSection{name, {}});
      continue;
    }
    const std::size_t equals = trimmed.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    const std::string key(rtl::TrimBlanks(trimmed.substr(0, equals)));
    std::string value(rtl::TrimBlanks(trimmed.substr(equals + 1)));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    const bool known = std::any_of(current->entries.begin(), current->entries.end(),
                                   [&](const auto& e) { return rtl::SameText(e.key, key); });
    if (!known) current->entries.push_back({key, value});
  }
  return sections;
}

bool SameEntries(const std::vector<IniText::Entry>& a, const std::vector<IniText::Entry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.key == y.key && x.value == y.value;
  });
}

// The text reads as the plain reader reads it.
void CheckReading(const IniText& ini) {
  for (const PlainSection& section : ReadPlainly(ini.Text())) {
    QZ_FUZZ_CHECK(ini.HasSection(section.name));
    QZ_FUZZ_CHECK(SameEntries(ini.Entries(section.name), section.entries));
    for (const IniText::Entry& entry : section.entries) {
      QZ_FUZZ_CHECK(ini.Value(section.name, entry.key) == entry.value);
    }
  }
}

// The lines' bytes without their ends (and without a byte order mark before the first).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(WithoutByteOrderMark(text));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Whether `part` is `whole` less some lines, and at most `more` lines shorter.
bool IsWithin(const std::vector<std::string>& part, const std::vector<std::string>& whole,
              std::size_t more) {
  if (part.size() > whole.size() || whole.size() - part.size() > more) return false;
  std::size_t at = 0;
  for (const std::string& line : whole) {
    if (at < part.size() && part[at] == line) ++at;
  }
  return at == part.size();
}

void Check(std::string_view bytes) {
  const std::string text(bytes);
  const IniText read(text);
  QZ_FUZZ_CHECK(read.Text() == text);
  CheckReading(read);

  const std::vector<PlainSection> sections = ReadPlainly(text);
  const std::vector<std::string> lines = Lines(text);
  const std::string section = sections.empty() ? "S" : sections.front().name;
  const std::string key = sections.empty() || sections.front().entries.empty()
                              ? "k"
                              : sections.front().entries.back().key;
  {  // a key changed, or added with its section
    IniText changed(text);
    changed.Set(section, key, "v1");
    QZ_FUZZ_CHECK(changed.Value(section, key) == "v1");
    const std::vector<std::string> now = Lines(changed.Text());
    const bool was_there = read.Value(section, key).has_value();
    if (was_there) {
      QZ_FUZZ_CHECK(now.size() == lines.size());
      std::size_t differ = 0;
      for (std::size_t i = 0; i < now.size(); ++i) differ += now[i] != lines[i] ? 1 : 0;
      QZ_FUZZ_CHECK(differ <= 1);
    } else {
      QZ_FUZZ_CHECK(IsWithin(lines, now, 4));
    }
    CheckReading(changed);
  }
  {  // a new key in the section, then a new section, each of a name the text does not hold
    std::string new_key = "fz", other = "fuzz new";
    while (read.Value(section, new_key)) new_key += "z";
    while (read.HasSection(other) || rtl::SameText(other, section)) other += "z";
    IniText added(text);
    added.Set(section, new_key, "v2");
    added.Set(other, "fz", "v3");
    QZ_FUZZ_CHECK(added.Value(section, new_key) == "v2");
    QZ_FUZZ_CHECK(added.Value(other, "fz") == "v3");
    QZ_FUZZ_CHECK(IsWithin(lines, Lines(added.Text()), 9));
    CheckReading(added);
  }
  {  // the key deleted, the section erased
    IniText removed(text);
    removed.DeleteKey(section, key);
    QZ_FUZZ_CHECK(!removed.Value(section, key).has_value());
    QZ_FUZZ_CHECK(IsWithin(Lines(removed.Text()), lines, lines.size()));
    CheckReading(removed);
    removed.EraseSection(section);
    QZ_FUZZ_CHECK(!removed.HasSection(section));
    QZ_FUZZ_CHECK(IsWithin(Lines(removed.Text()), lines, lines.size()));
    CheckReading(removed);
    QZ_FUZZ_CHECK(removed.Text().starts_with(kByteOrderMark) == text.starts_with(kByteOrderMark));
  }
}

}  // namespace
}  // namespace qz::ui::ui_internal

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::ui::ui_internal::Check(qz::fuzz::AsText(data, size));
  return 0;
}
