// Defines the calls that sync_trace.h records; each does its work by the system call itself.
#include "tests/sync_trace.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>

namespace qz::testing {

// What runs once before the next rename to the path armed (a second writer's act).
struct BeforeRename {
  std::string to;
  std::function<void()> act;
};

namespace {

// The link behind an open descriptor: the name the descriptor's file has now.
std::string PathOfFd(int fd) {
  char link[PATH_MAX];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link);
  return n < 0 ? std::string() : std::string(link, static_cast<std::size_t>(n));
}

// `name` relative to `dir_fd` as a path from the root, its folder resolved (the entry itself may
// be a link, or the name of no file yet).
std::string Resolved(int dir_fd, const char* name) {
  std::string path = name;
  if (!path.starts_with("/")) {
    char cwd[PATH_MAX];
    const std::string base =
        dir_fd == AT_FDCWD ? (::getcwd(cwd, sizeof cwd) ? cwd : "") : PathOfFd(dir_fd);
    path = base + "/" + path;
  }
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  char real[PATH_MAX];
  if (::realpath(folder.c_str(), real) == nullptr) return path;
  return (std::string(real) == "/" ? "" : std::string(real)) + path.substr(slash);
}

// The trace file, or null while nothing is recorded.
const char* Trace() {
  const char* trace = ::getenv(kSyncTraceVariable);
  return trace != nullptr && *trace != '\0' ? trace : nullptr;
}

// Kills the process when the record of `fd` (open on the trace) holds as many lines as
// kSyncTraceKillVariable asks for. The record counts, not the process: a forked child goes on
// from the lines its parent made.
void KillAtTheCallAsked(int fd) {
  const char* kill_at = ::getenv(kSyncTraceKillVariable);
  if (kill_at == nullptr || *kill_at == '\0') return;
  unsigned long long lines = 0;
  off_t offset = 0;
  char buffer[4096];
  for (ssize_t n; (n = ::pread(fd, buffer, sizeof buffer, offset)) > 0; offset += n) {
    lines += static_cast<unsigned long long>(std::count(buffer, buffer + n, '\n'));
  }
  if (lines == std::strtoull(kill_at, nullptr, 10)) ::kill(::getpid(), SIGKILL);
}

void Record(const char* trace, const std::string& call, const std::string& path,
            const std::string& to, dev_t device) {
  const std::string line = call + "\t" + path + "\t" + to + "\t" + std::to_string(device) + "\n";
  const int fd = ::open(trace, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  static_cast<void>(::write(fd, line.data(), line.size()));  // one write: lines stay whole
  KillAtTheCallAsked(fd);
  ::close(fd);
}

// Records a call on `fd` (a sync or a lock before it is made, a mode change once it is made);
// errno stays as it was.
void RecordOnFd(const char* call, int fd) {
  const char* trace = Trace();
  if (trace == nullptr) return;
  const int saved = errno;
  struct stat info {};
  Record(trace, call, PathOfFd(fd), "", ::fstat(fd, &info) == 0 ? info.st_dev : 0);
  errno = saved;
}

// What the ScopedBeforeRename that lives holds, until it runs; null while none is armed.
BeforeRename* before_rename = nullptr;

// Renames, and records a rename that was made (with the file system of its new name's folder);
// errno stays as the rename left it.
int Renamed(int from_fd, const char* from, int to_fd, const char* to, unsigned flags) {
  if (before_rename != nullptr && Resolved(to_fd, to) == before_rename->to) {
    std::exchange(before_rename, nullptr)->act();  // once, even where the act renames
  }
  const int saved = errno;
  const int result = static_cast<int>(::syscall(SYS_renameat2, from_fd, from, to_fd, to, flags));
  const char* trace = Trace();
  if (result != 0 || trace == nullptr) return result;
  const std::string to_path = Resolved(to_fd, to);
  struct stat info {};
  Record(trace, "rename", Resolved(from_fd, from), to_path,
         ::lstat(to_path.c_str(), &info) == 0 ? info.st_dev : 0);
  errno = saved;
  return result;
}

}  // namespace

ScopedBeforeRename::ScopedBeforeRename(const std::filesystem::path& to, std::function<void()> act)
    : armed_(std::make_unique<BeforeRename>(
          BeforeRename{Resolved(AT_FDCWD, to.c_str()), std::move(act)})) {
  before_rename = armed_.get();
}

ScopedBeforeRename::~ScopedBeforeRename() {
  if (before_rename == armed_.get()) before_rename = nullptr;
}

void TraceThisProcess(const std::filesystem::path& trace, unsigned long kill_at) {
  ::setenv(kSyncTraceVariable, trace.c_str(), 1);
  if (kill_at != 0) ::setenv(kSyncTraceKillVariable, std::to_string(kill_at).c_str(), 1);
}

std::vector<SyncCall> ReadSyncTrace(const std::filesystem::path& trace) {
  std::vector<SyncCall> calls;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    SyncCall call;
    std::string device;
    std::getline(fields, call.call, '\t');
    std::getline(fields, call.path, '\t');
    std::getline(fields, call.to, '\t');
    std::getline(fields, device);
    call.device = std::stoull(device);
    calls.push_back(std::move(call));
  }
  return calls;
}

std::vector<SyncCall>::const_iterator FindRenameTo(const std::vector<SyncCall>& calls,
                                                   const std::filesystem::path& to) {
  return std::find_if(calls.begin(), calls.end(), [&](const SyncCall& call) {
    return call.call == "rename" && call.to == to.string();
  });
}

bool SyncedBefore(const std::vector<SyncCall>& calls, std::vector<SyncCall>::const_iterator rename,
                  const std::string& path) {
  return std::any_of(calls.begin(), rename, [&](const SyncCall& sync) {
    return ((sync.call == "fsync" || sync.call == "fdatasync") && sync.path == path) ||
           (sync.call == "syncfs" && sync.device == rename->device);
  });
}

}  // namespace qz::testing

#define QZ_TRACE_EXPORT __attribute__((visibility("default")))

extern "C" {

QZ_TRACE_EXPORT int fsync(int fd) {
  qz::testing::RecordOnFd("fsync", fd);
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

QZ_TRACE_EXPORT int fdatasync(int fd) {
  qz::testing::RecordOnFd("fdatasync", fd);
  return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

QZ_TRACE_EXPORT int syncfs(int fd) noexcept {
  qz::testing::RecordOnFd("syncfs", fd);
  return static_cast<int>(::syscall(SYS_syncfs, fd));
}

QZ_TRACE_EXPORT int flock(int fd, int operation) noexcept {
  if ((operation & LOCK_UN) == 0) qz::testing::RecordOnFd("flock", fd);
  return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

QZ_TRACE_EXPORT int fchmod(int fd, mode_t mode) noexcept {
  const int result = static_cast<int>(::syscall(SYS_fchmod, fd, mode));
  const int error = errno;
  if (result == 0) qz::testing::RecordOnFd("fchmod", fd);
  errno = error;
  return result;
}

QZ_TRACE_EXPORT int rename(const char* from, const char* to) noexcept {
  return qz::testing::Renamed(AT_FDCWD, from, AT_FDCWD, to, 0);
}

QZ_TRACE_EXPORT int renameat(int from_fd, const char* from, int to_fd, const char* to) noexcept {
  return qz::testing::Renamed(from_fd, from, to_fd, to, 0);
}

QZ_TRACE_EXPORT int renameat2(int from_fd, const char* from, int to_fd, const char* to,
                              unsigned flags) noexcept {
  return qz::testing::Renamed(from_fd, from, to_fd, to, flags);
}

}  // extern "C"
