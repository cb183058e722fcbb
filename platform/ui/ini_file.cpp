#include "platform/ui/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/bytes.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"
#include "platform/rtl/user_folder.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/internal/ini_text.h"

namespace qz::ui {

namespace {

using rtl::UserFolder;

// The folder and name of the file as IniFile reaches them (see the header); throws
// rtl::UserFolderError.
UserFolder Reach(const std::string& path, rtl::FolderUser user) {
  return UserFolder(path, user, {.follow_link_at_name = true, .trust_effective_user = true});
}

bool IsMemberOf(gid_t group) {
  if (group == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(count > 0 ? count : 0);
  if (count <= 0 || ::getgroups(count, groups.data()) < 0) return false;
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

}  // namespace

IniFile::IniFile(std::string path)
    : path_(std::move(path)), text_(std::make_unique<ui_internal::IniText>()) {
  Load();
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

void IniFile::Load() {
  // Only a missing file holds no settings. One that is there but cannot be read (no permission,
  // no descriptor left, no regular file: a FIFO is not waited on) fails the load, so that no
  // object saves what it did not read over it.
  try {
    const UserFolder folder = Reach(path_, rtl::UserOfFolderOf(path_, true));
    if (!folder.Exists()) return;
    const rtl::Bytes bytes = rtl::ReadWholeFileAt(folder.Fd(), folder.Name(), path_);
    text_ = std::make_unique<ui_internal::IniText>(std::string(bytes.begin(), bytes.end()));
  } catch (const rtl::UserFolderError& error) {
    throw rtl::FileOpenError(path_, error.what());
  } catch (const rtl::FileOpenError& error) {
    if (error.Error() == ENOENT) return;
    throw;
  }
}

void IniFile::Save() const {
  // Written beside the target under a name of the library's own, then renamed over it (a user's
  // "<name>.tmp" is never touched), through the folder opened for the user.
  try {
    const rtl::FolderUser user = rtl::UserOfFolderOf(path_, true);
    const UserFolder folder = Reach(path_, user);
    struct stat existing {};
    const bool replaces =
        folder.Exists() &&
        ::fstatat(folder.Fd(), folder.Name().c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(existing.st_mode);
    // A link that names no file is not written through, as GNU cp does not.
    if (folder.Exists() && (replaces || !folder.FollowedLinkAtName())) {
      rtl::ReplacingFile file(folder.Fd(), folder.Name(), path_);
      if (replaces) {
        file.SetMode(existing.st_mode);
        if (::geteuid() == 0 || (existing.st_uid == ::geteuid() && IsMemberOf(existing.st_gid))) {
          file.GiveTo(existing.st_uid, existing.st_gid);
        }
      } else if (::geteuid() == 0 && user.uid != 0) {
        file.GiveTo(user.uid, user.gid);
      }
      const std::string& text = text_->Text();
      file.Write(text.data(), text.size());
      file.Commit();
      return;
    }
  } catch (const rtl::Exception&) {
  }
  throw Exception("Unable to write to " + path_);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  const std::optional<std::string_view> value = text_->Value(section, key);
  return value ? std::string(*value) : fallback;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
  std::string text = ReadString(section, key, "");
  if (text.empty()) return fallback;
  try {
    std::size_t used = 0;
    int base = 10;
    std::string digits = text;
    if (digits[0] == '$') {
      base = 16;
      digits = digits.substr(1);
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      base = 16;
      digits = digits.substr(2);
    }
    const long value = std::stol(digits, &used, base);
    // A number that does not fit reads as the default, as a text that is no number does; hex
    // digits give the 32 bits they spell ("$FFFFFFFF" is -1), as the platform reads them.
    const long highest = base == 16 ? long{UINT32_MAX} : long{INT32_MAX};
    if (used != digits.size() || value < INT32_MIN || value > highest) return fallback;
    return static_cast<int>(static_cast<std::uint32_t>(value));
  } catch (...) {
    return fallback;
  }
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  text_->Set(section, key, value);
  Save();
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(const std::string& section) const { return text_->HasSection(section); }

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  return text_->Value(section, key).has_value();
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  for (ui_internal::IniText::Entry& entry : text_->Entries(section)) {
    keys.push_back(std::move(entry.key));
  }
  return keys;
}

std::vector<std::string> IniFile::ReadSectionValues(const std::string& section) const {
  std::vector<std::string> lines;
  for (const ui_internal::IniText::Entry& entry : text_->Entries(section)) {
    lines.push_back(entry.key + "=" + entry.value);
  }
  return lines;
}

void IniFile::EraseSection(const std::string& section) {
  if (text_->EraseSection(section)) Save();
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
  if (text_->DeleteKey(section, key)) Save();
}

}  // namespace qz::ui
