// The text of a settings file as it stands, byte for byte, with the sections and keys that the
// ini-file class reads in it: "[name]" lines open a section, "key=value" lines below one are its
// entries (blanks around both trimmed, one pair of matching quotes around a value dropped), and
// every other line (";" comments, blank lines, text without "=", lines before the first section, a
// UTF-8 byte order mark before the first line) is kept but not read. A "#" line is no comment: with
// "=" it is an entry. Names compare without regard to ASCII case; a section or key given twice is
// read where it comes first, and a section's entries in all its blocks are one section. A change
// rewrites, adds or removes only the lines it concerns; every other byte, line ends included, stays
// as it was read. Loading and each change take time linear in the text's size.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qz::ui::ui_internal {

class IniText {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };

  explicit IniText(std::string text = {});
  // The index points into the text: neither is copied or moved.
  IniText(const IniText&) = delete;
  IniText& operator=(const IniText&) = delete;

  const std::string& Text() const { return text_; }

  bool HasSection(std::string_view section) const { return Find(section) != nullptr; }
  // The value of the key's first entry in the section, valid until the next change; none when
  // there is no such entry.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
  // The section's keys, each with the value of its first entry, in file order.
  std::vector<Entry> Entries(std::string_view section) const;

  // Gives the key's first entry the value, rewriting only that value's bytes on its line; a new
  // key goes on a line of its own after the section's last entry (in its last block), a new
  // section at the end of the text, between blank lines. New lines end as the line before them.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes every entry line of the key in the section; false (nothing changed) when it has none.
  bool DeleteKey(std::string_view section, std::string_view key);
  // Removes every block of the section, from its "[name]" line to its last line that is no
  // comment or blank (those after it stay, as they may belong to what follows); false when
  // there is no such section.
  bool EraseSection(std::string_view section);

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Range {
    std::size_t begin;
    std::size_t end;
  };
  // An entry's line; the lines of one section are chained in file order.
  struct EntryLine {
    Range line;
    std::string_view key;
    std::string_view value;  // without the quotes the reader drops
    Range value_bytes;       // what Set rewrites, quotes included
    bool first;              // the key's first entry in its section: the one read
    std::size_t next;        // the section's next entry line, or kNone
  };
  // A block of a section: its "[name]" line to its last line that is content.
  struct Block {
    Range range;
    std::size_t next;  // the section's next block, or kNone
  };
  struct Section {
    std::size_t first_block, last_block;                  // in blocks_
    std::size_t first_entry = kNone, last_entry = kNone;  // in entry_lines_
    std::size_t end_of_last_entry;                        // in the last block, or of its header
  };
  // A key of a section, compared without regard to ASCII case.
  struct KeyOf {
    std::size_t section;
    std::string_view key;
  };
  struct CaseHash {
    std::size_t operator()(std::string_view text) const;
    std::size_t operator()(const KeyOf& key) const;
  };
  struct CaseEqual {
    bool operator()(std::string_view a, std::string_view b) const;
    bool operator()(const KeyOf& a, const KeyOf& b) const;
  };

  // Reads the sections and entries of text_ again.
  void Index();
  const Section* Find(std::string_view section) const;
  const EntryLine* FindEntry(std::string_view section, std::string_view key) const;
  // The line end that a line inserted at `at` takes: that of the line before it, else the
  // text's first, else CR LF.
  std::string_view LineEndAt(std::size_t at) const;
  // Inserts `line` (without its end) at `at`, the end of a line.
  void InsertLine(std::size_t at, const std::string& line);
  // Appends a section of the one entry `line`.
  void AppendSection(std::string_view section, const std::string& line);
  // Removes the ranges, which are in text order and do not overlap.
  void Remove(const std::vector<Range>& ranges);

  std::string text_;
  std::vector<Section> sections_;  // in order of their first block
  std::vector<Block> blocks_;
  std::vector<EntryLine> entry_lines_;
  std::unordered_map<std::string_view, std::size_t, CaseHash, CaseEqual> by_name_;  // sections_
  std::unordered_map<KeyOf, std::size_t, CaseHash, CaseEqual> by_key_;  // first entry_lines_
};

}  // namespace qz::ui::ui_internal
