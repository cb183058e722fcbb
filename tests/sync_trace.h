// A record of the calls by which the process and its children make files durable, lock, mark and
// rename them (fsync, fdatasync, syncfs, flock, fchmod, rename, renameat, renameat2), kept while
// the environment variable kSyncTraceVariable names a file: the test executable that links
// sync_trace.cpp defines these calls itself, so every library it loads makes them through the
// record. While kSyncTraceKillVariable holds a number N as well, the process kills itself with
// SIGKILL at the call that makes the record's N-th line: a sync or a lock before it is made, a
// mode change or a rename once it is made, so a writer dies right where it made a file and had no
// lock yet, and right where it gave a file its final mode before the rename.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qz::testing {

inline constexpr char kSyncTraceVariable[] = "QZ_SYNC_TRACE";
inline constexpr char kSyncTraceKillVariable[] = "QZ_SYNC_TRACE_KILL_AT";

struct SyncCall {
  // "fsync", "fdatasync", "syncfs", "flock", "fchmod" or "rename" (any of the three)
  std::string call;
  std::string path;  // the file or folder synced, locked or changed, or the name renamed
                     // (its folder resolved)
  std::string to;    // the new name of a rename, resolved as `path`
  unsigned long long device = 0;  // the file system of what was synced or renamed
};

struct BeforeRename;  // what a ScopedBeforeRename arms

// Armed while it lives, traced or not: `act` runs once, on the calling thread, right before the
// next rename whose new name is `to` (as a second writer would make `to` just then). One at a
// time.
class ScopedBeforeRename {
 public:
  ScopedBeforeRename(const std::filesystem::path& to, std::function<void()> act);
  ~ScopedBeforeRename();
  ScopedBeforeRename(const ScopedBeforeRename&) = delete;
  ScopedBeforeRename& operator=(const ScopedBeforeRename&) = delete;

 private:
  std::unique_ptr<BeforeRename> armed_;
};

// Makes the process (a child of the test's) record its calls in `trace` and, unless `kill_at` is
// 0, kill itself at the call that makes the `kill_at`-th line.
void TraceThisProcess(const std::filesystem::path& trace, unsigned long kill_at = 0);

// The calls recorded in `trace`, in the order they were made.
std::vector<SyncCall> ReadSyncTrace(const std::filesystem::path& trace);

// The first rename among `calls` to `to` (a path from the root, its folder resolved), or
// calls.end().
std::vector<SyncCall>::const_iterator FindRenameTo(const std::vector<SyncCall>& calls,
                                                   const std::filesystem::path& to);

// Whether the bytes of `path` were on disk when the rename `rename` (one of `calls`) was made: an
// fsync or fdatasync of `path`, or a syncfs of the rename's file system, came before it.
bool SyncedBefore(const std::vector<SyncCall>& calls, std::vector<SyncCall>::const_iterator rename,
                  const std::string& path);

}  // namespace qz::testing
