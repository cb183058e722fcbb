// Ini files as the platform's ini-file class uses them: sections of "key=value" lines, names
// compared ignoring case, every write saved to the file at once (written to a temporary file and
// renamed). A write changes only the lines it concerns: comments, blank lines, lines it does not
// read, a key given twice and the line ends stay byte for byte. It changes the file as it stands,
// under a lock beside it (".<name>.qz-lock"), so what another process or object wrote since this
// one read the file stays too. A missing file reads as empty; one that is there but cannot be read
// fails the load.
//
// The file is reached as the registry store reaches its own (rtl::UserFolder): a symbolic link on
// the way or at the file itself is followed only when root, the process's own user or the user
// whose folder holds the file owns it, so a process running as root with a user's HOME never reads
// or rewrites root's files or a third user's through that user's links. A replaced file keeps its
// owner (where the process may give it) and mode; a new one that root makes in another user's
// folder is that user's.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"

namespace qz::ui {

namespace ui_internal {
class IniText;
}

class QZ_EXPORT IniFile {
 public:
  // The most a settings file may hold; a larger one is refused as unreadable ("File too large").
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

  // Loads the file. Throws rtl::FileOpenError when it exists but cannot be read (no permission,
  // out of descriptors, no regular file, more than kMaxBytes, a link of another user on the
  // way): an ini file never saves over what it could not read.
  explicit IniFile(std::string path);
  ~IniFile();
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;

  const std::string& FileName() const { return path_; }
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  // A decimal number, or hexadecimal after "$" or "0x"; `fallback` for a missing value, a text
  // that is no number and a number that does not fit.
  int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
  bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;
  // Saves the file; throws Exception "Unable to write to <path>" when it cannot.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  std::vector<std::string> ReadSection(const std::string& section) const;
  // Every entry of the section as a "key=value" line, in file order.
  std::vector<std::string> ReadSectionValues(const std::string& section) const;
  void EraseSection(const std::string& section);
  void DeleteKey(const std::string& section, const std::string& key);

 private:
  void Load();
  // Applies `change` to the file as it stands and saves it when `change` returns true; the object
  // then reads the file so written. Throws Exception "Unable to write to <path>".
  void Change(const std::function<bool(ui_internal::IniText&)>& change);

  std::string path_;
  std::unique_ptr<ui_internal::IniText> text_;
};

}  // namespace qz::ui
