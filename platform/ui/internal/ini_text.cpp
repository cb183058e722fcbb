#include "platform/ui/internal/ini_text.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/ascii_text.h"

namespace qz::ui::ui_internal {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Where the text's first line begins: an editor may put a UTF-8 byte order mark before it, which
// stays where it is, unread.
std::size_t FirstLineBegin(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// A line that holds nothing a section is made of: blank, or a comment.
bool IsBlankOrComment(std::string_view trimmed) {
  return trimmed.empty() || trimmed.front() == ';';
}

}  // namespace

std::size_t IniText::CaseHash::operator()(std::string_view text) const {
  std::size_t hash = 14695981039346656037u;  // FNV-1a over the lower-case bytes
  for (const char c : text)
    hash = (hash ^ static_cast<unsigned char>(rtl::AsciiLower(c))) * 1099511628211u;
  return hash;
}

std::size_t IniText::CaseHash::operator()(const KeyOf& key) const {
  return (*this)(key.key) ^ (key.section * 0x9E3779B97F4A7C15u);
}

bool IniText::CaseEqual::operator()(std::string_view a, std::string_view b) const {
  return rtl::SameText(a, b);
}

bool IniText::CaseEqual::operator()(const KeyOf& a, const KeyOf& b) const {
  return a.section == b.section && rtl::SameText(a.key, b.key);
}

IniText::IniText(std::string text) : text_(std::move(text)) { Index(); }

void IniText::Index() {
  sections_.clear();
  blocks_.clear();
  entry_lines_.clear();
  by_name_.clear();
  by_key_.clear();
  const auto lines = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1;
  by_key_.reserve(lines);
  entry_lines_.reserve(lines);
  std::size_t current = kNone;
  for (std::size_t begin = FirstLineBegin(text_); begin < text_.size();) {
    const std::size_t newline = text_.find('\n', begin);
    const std::size_t end = newline == std::string::npos ? text_.size() : newline + 1;
    std::size_t content_end = newline == std::string::npos ? text_.size() : newline;
    if (content_end > begin && text_[content_end - 1] == '\r') --content_end;
    const std::string_view trimmed =
        rtl::TrimBlanks(std::string_view(text_).substr(begin, content_end - begin));
    const Range line{begin, end};
    begin = end;
    if (IsBlankOrComment(trimmed)) continue;
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      const std::string_view name = rtl::TrimBlanks(trimmed.substr(1, trimmed.size() - 2));
      const auto [found, added] = by_name_.try_emplace(name, sections_.size());
      current = found->second;
      blocks_.push_back({line, kNone});
      if (added) {
        sections_.push_back({blocks_.size() - 1, blocks_.size() - 1, kNone, kNone, line.end});
      } else {
        blocks_[sections_[current].last_block].next = blocks_.size() - 1;
        sections_[current].last_block = blocks_.size() - 1;
      }
      sections_[current].end_of_last_entry = line.end;
      continue;
    }
    if (current == kNone) continue;
    Section& section = sections_[current];
    blocks_[section.last_block].range.end = line.end;
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) continue;
    section.end_of_last_entry = line.end;
    const std::string_view key = rtl::TrimBlanks(trimmed.substr(0, equals));
    // The value's bytes: from the first that is no blank after "=" to the line's last one.
    std::size_t value_begin = static_cast<std::size_t>(trimmed.data() - text_.data()) + equals + 1;
    const std::size_t value_end = value_begin + trimmed.size() - equals - 1;
    while (value_begin < value_end && IsBlank(text_[value_begin])) ++value_begin;
    std::string_view value = std::string_view(text_).substr(value_begin, value_end - value_begin);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    const std::size_t index = entry_lines_.size();
    const bool first = by_key_.try_emplace(KeyOf{current, key}, index).second;
    entry_lines_.push_back({line, key, value, {value_begin, value_end}, first, kNone});
    if (section.last_entry == kNone) {
      section.first_entry = index;
    } else {
      entry_lines_[section.last_entry].next = index;
    }
    section.last_entry = index;
  }
}

const IniText::Section* IniText::Find(std::string_view section) const {
  const auto found = by_name_.find(section);
  return found == by_name_.end() ? nullptr : &sections_[found->second];
}

const IniText::EntryLine* IniText::FindEntry(std::string_view section, std::string_view key) const {
  const auto found_section = by_name_.find(section);
  if (found_section == by_name_.end()) return nullptr;
  const auto found = by_key_.find(KeyOf{found_section->second, key});
  return found == by_key_.end() ? nullptr : &entry_lines_[found->second];
}

std::optional<std::string_view> IniText::Value(std::string_view section,
                                               std::string_view key) const {
  const EntryLine* entry = FindEntry(section, key);
  if (entry == nullptr) return std::nullopt;
  return entry->value;
}

std::vector<IniText::Entry> IniText::Entries(std::string_view section) const {
  std::vector<Entry> entries;
  const Section* found = Find(section);
  if (found == nullptr) return entries;
  for (std::size_t at = found->first_entry; at != kNone; at = entry_lines_[at].next) {
    const EntryLine& entry = entry_lines_[at];
    if (entry.first) entries.push_back({std::string(entry.key), std::string(entry.value)});
  }
  return entries;
}

std::string_view IniText::LineEndAt(std::size_t at) const {
  if (at > 0 && text_[at - 1] == '\n') {
    return at > 1 && text_[at - 2] == '\r' ? "\r\n" : "\n";
  }
  const std::size_t first = text_.find('\n');
  if (first == std::string::npos) return "\r\n";
  return first > 0 && text_[first - 1] == '\r' ? "\r\n" : "\n";
}

void IniText::InsertLine(std::size_t at, const std::string& line) {
  const std::string end(LineEndAt(at));
  if (text_[at - 1] == '\n') {
    text_.insert(at, line + end);
  } else if (text_[at - 1] == '\r') {  // the last line, ending in a CR alone
    text_.insert(at, "\n" + line);
  } else {  // the last line, without an end: it gets one, and the new line takes its place
    text_.insert(at, end + line);
  }
}

void IniText::AppendSection(std::string_view section, const std::string& line) {
  const std::string end(LineEndAt(text_.size()));
  std::string head;
  const std::size_t first_line = FirstLineBegin(text_);
  if (text_.size() > first_line) {
    // The last line gets its end, and a blank line follows it unless it is one; the new section
    // ends with one, as the sections of a file this class made do.
    if (text_.back() != '\n') head += text_.back() == '\r' ? "\n" : end;
    const std::size_t last_end = text_.back() == '\n' ? text_.size() - 1 : text_.size();
    const std::size_t before = last_end == 0 ? std::string::npos : text_.rfind('\n', last_end - 1);
    const std::size_t last_begin = before == std::string::npos ? first_line : before + 1;
    if (!rtl::TrimBlanks(std::string_view(text_).substr(last_begin, last_end - last_begin))
             .empty()) {
      head += end;
    }
  }
  text_ += head + "[" + std::string(section) + "]" + end + line + end + end;
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string line = std::string(key) + "=" + std::string(value);
  if (const EntryLine* entry = FindEntry(section, key)) {
    const Range bytes = entry->value_bytes;
    text_.replace(bytes.begin, bytes.end - bytes.begin, value);
  } else if (const Section* found = Find(section)) {
    InsertLine(found->end_of_last_entry, line);
  } else {
    AppendSection(section, line);
  }
  Index();
}

bool IniText::DeleteKey(std::string_view section, std::string_view key) {
  const Section* found = Find(section);
  if (found == nullptr || FindEntry(section, key) == nullptr) return false;
  std::vector<Range> lines;
  for (std::size_t at = found->first_entry; at != kNone; at = entry_lines_[at].next) {
    if (rtl::SameText(entry_lines_[at].key, key)) lines.push_back(entry_lines_[at].line);
  }
  Remove(lines);
  return true;
}

bool IniText::EraseSection(std::string_view section) {
  const Section* found = Find(section);
  if (found == nullptr) return false;
  std::vector<Range> blocks;
  for (std::size_t at = found->first_block; at != kNone; at = blocks_[at].next) {
    blocks.push_back(blocks_[at].range);
  }
  Remove(blocks);
  return true;
}

void IniText::Remove(const std::vector<Range>& ranges) {
  std::string kept;
  kept.reserve(text_.size());
  std::size_t from = 0;
  for (const Range& range : ranges) {
    kept.append(text_, from, range.begin - from);
    from = range.end;
  }
  kept.append(text_, from, std::string::npos);
  text_ = std::move(kept);
  Index();
}

}  // namespace qz::ui::ui_internal
