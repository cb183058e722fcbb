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
#include "platform/rtl/private_file.h"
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

// Runs one of the run-time library's file operations, reporting its failure as a registry error.
template <typename Operation>
auto RegistryFileOperation(const Operation& operation) {
  try {
    return operation();
  } catch (const rtl::FileOpenError& error) {
    throw ERegistryError(error.what());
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
  // No file is an empty store. The file is only ever replaced by a rename, never removed, so a
  // file seen here can be opened; a check that fails is left to the read to report.
  std::error_code check_error;
  if (!fs::exists(file_, check_error) && !check_error) return Hive();
  const rtl::Bytes bytes =
      RegistryFileOperation([&] { return rtl::ReadWholeFile(file_.string()); });
  const std::string text(bytes.begin(), bytes.end());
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
  const std::string text = registry_internal::SerializeHive(hive);
  RegistryFileOperation(
      [&] { rtl::WritePrivateFile(file_.string(), rtl::Bytes(text.begin(), text.end())); });
}

}  // namespace qz::registry
