#include "platform/ui/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/bytes.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/internal/temporary_files.h"
#include "platform/rtl/lock_file.h"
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

// The lock that the writers of the file `name` take in turn, the folder's user's own file (mode
// 0600) beside it: ".<name>.qz-lock", a name no tool or person gives a file, cut at a character
// boundary to fit NAME_MAX (names cut alike share a lock, and their writers take turns). Only that
// user and root may open it, so no other user can hold up their writes; a process writing in a
// folder of another user's (a shared one) writes without it.
std::string LockNameOf(const std::string& name) {
  return rtl::internal::HiddenNameBeside(name, ".qz-lock");
}

// The file's text; empty when there is none. Only a missing file holds no settings: one that is
// there but cannot be read (no permission, no descriptor left, no regular file: a FIFO is not
// waited on; larger than IniFile::kMaxBytes) throws rtl::FileOpenError, so that nothing saves
// what it did not read over it.
std::unique_ptr<ui_internal::IniText> ReadText(const UserFolder& folder, const std::string& path) {
  try {
    const rtl::Bytes bytes =
        rtl::ReadWholeFileAt(folder.Fd(), folder.Name(), path, IniFile::kMaxBytes);
    return std::make_unique<ui_internal::IniText>(std::string(bytes.begin(), bytes.end()));
  } catch (const rtl::FileOpenError& error) {
    if (error.Error() != ENOENT) throw;
  } catch (const rtl::ReadError&) {
    throw rtl::FileOpenError(path, EFBIG);
  }
  return std::make_unique<ui_internal::IniText>();
}

// Replaces the file with `text` through the folder opened for the user, under a name of the
// library's own renamed over it (a user's "<name>.tmp" is never touched). False for a link at the
// file that names no file, which is not written through, as GNU cp does not write through one.
bool Replace(const UserFolder& folder, const rtl::FolderUser& user,
             const ui_internal::IniText& text, const std::string& path) {
  struct stat existing {};
  const bool replaces =
      ::fstatat(folder.Fd(), folder.Name().c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(existing.st_mode);
  if (!replaces && folder.FollowedLinkAtName()) return false;
  rtl::ReplacingFile file(folder.Fd(), folder.Name(), path);
  if (replaces) {
    file.SetMode(existing.st_mode);
    if (::geteuid() == 0 || (existing.st_uid == ::geteuid() && IsMemberOf(existing.st_gid))) {
      file.GiveTo(existing.st_uid, existing.st_gid);
    }
  } else if (::geteuid() == 0 && user.uid != 0) {
    file.GiveTo(user.uid, user.gid);
  }
  file.Write(text.Text().data(), text.Text().size());
  file.Commit();
  return true;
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
  try {
    const UserFolder folder = Reach(path_, rtl::UserOfFolderOf(path_, true));
    if (folder.Exists()) text_ = ReadText(folder, path_);
  } catch (const rtl::UserFolderError& error) {
    throw rtl::FileOpenError(path_, error.what());
  }
}

void IniFile::Change(const std::function<bool(ui_internal::IniText&)>& change) {
  // The change is made to the file as it stands, which another process or object may have
  // written since this one read it, under the lock beside it: writers of one file take turns, and
  // none puts back what it read over another's change (or a person's edit).
  try {
    const rtl::FolderUser user = rtl::UserOfFolderOf(path_, true);
    const UserFolder folder = Reach(path_, user);
    std::unique_ptr<ui_internal::IniText> text = std::make_unique<ui_internal::IniText>();
    std::optional<rtl::LockFile> lock;  // held until the file is replaced
    // A link at the file that names no file is not written through, and nothing is made beside
    // what it names.
    struct stat named {};
    const bool writable = folder.Exists() && (!folder.FollowedLinkAtName() ||
                                              ::fstatat(folder.Fd(), folder.Name().c_str(), &named,
                                                        AT_SYMLINK_NOFOLLOW) == 0);
    if (writable) {
      if (::geteuid() == 0 || ::geteuid() == user.uid) {
        lock.emplace(folder.Fd(), LockNameOf(folder.Name()), path_, user.uid, user.gid);
        lock->Lock();
      }
      text = ReadText(folder, path_);
    }
    if (!change(*text) || (writable && Replace(folder, user, *text, path_))) {
      text_ = std::move(text);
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
  Change([&](ui_internal::IniText& text) {
    text.Set(section, key, value);
    return true;
  });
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
  Change([&](ui_internal::IniText& text) { return text.EraseSection(section); });
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
  Change([&](ui_internal::IniText& text) { return text.DeleteKey(section, key); });
}

}  // namespace qz::ui
