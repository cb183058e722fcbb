#include "platform/registry/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/registry/registry_format.h"
#include "platform/rtl/unique_fd.h"

namespace qz::registry {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowFileError(const std::string& what, const fs::path& path, int error) {
  throw ERegistryError(what + " " + path.string() + ": " + std::strerror(error));
}

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr) return entry->pw_dir;
  return "/";
}

void CreatePrivateDirs(const fs::path& dir) {
  if (dir.empty() || fs::is_directory(dir)) return;
  CreatePrivateDirs(dir.parent_path());
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    ThrowFileError("Cannot create registry folder", dir, errno);
  }
}

void WriteAll(int fd, const std::string& text, const fs::path& path) {
  for (std::size_t done = 0; done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError("Cannot write registry", path, errno);
    done += static_cast<std::size_t>(n);
  }
}

// Writes the text next to `file` and renames it over `file`.
void ReplaceFile(const fs::path& file, const std::string& text) {
  std::string temp = file.string() + ".XXXXXX";
  int fd = mkstemp(temp.data());  // created with mode 0600
  if (fd < 0) ThrowFileError("Cannot write registry", file, errno);
  rtl::UniqueFd guard(fd);
  try {
    WriteAll(fd, text, file);
    if (fsync(fd) != 0) ThrowFileError("Cannot write registry", file, errno);
    if (rename(temp.c_str(), file.c_str()) != 0) {
      ThrowFileError("Cannot replace registry", file, errno);
    }
  } catch (...) {
    unlink(temp.c_str());
    throw;
  }
}

}  // namespace

Store Store::CurrentUser() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path base =
      (config != nullptr && config[0] == '/') ? fs::path(config) : fs::path(HomeDir()) / ".config";
  return Store(base / "qz" / "registry" / "user.reg");
}

Store Store::LocalMachine() {
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  std::string list = (dirs != nullptr && *dirs != '\0') ? dirs : "/etc/xdg";
  std::optional<fs::path> first;
  std::istringstream entries(list);
  for (std::string dir; std::getline(entries, dir, ':');) {
    if (dir.empty() || dir.front() != '/') continue;
    fs::path file = fs::path(dir) / "qz" / "registry" / "machine.reg";
    if (fs::exists(file)) return Store(file);
    if (!first) first = file;
  }
  return Store(first.value_or(fs::path("/etc/xdg/qz/registry/machine.reg")));
}

Hive Store::Load() const {
  rtl::UniqueFd fd(open(file_.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return Hive();
    ThrowFileError("Cannot read registry", file_, errno);
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    ssize_t n = read(fd.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError("Cannot read registry", file_, errno);
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  std::string error;
  auto hive = registry_internal::ParseHive(text, error);
  if (!hive) throw ERegistryError("Damaged registry " + file_.string() + ": " + error);
  return std::move(*hive);
}

void Store::Update(const std::function<void(Hive&)>& change) {
  CreatePrivateDirs(file_.parent_path());
  fs::path lock_path = file_.string() + ".lock";
  rtl::UniqueFd lock(open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.Get() < 0) ThrowFileError("Cannot lock registry", lock_path, errno);
  while (flock(lock.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) ThrowFileError("Cannot lock registry", lock_path, errno);
  }
  Hive hive = Load();
  change(hive);
  ReplaceFile(file_, registry_internal::SerializeHive(hive));
}

}  // namespace qz::registry
