// A sync of a file system that runs beside a writer of many files: once the writer wrote enough,
// a thread of its own syncs the file system now and then, so that the sync the writer waits for
// at the end finds little left to write. The writer still makes its files durable by that sync.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

namespace qz::setup_internal {

class EarlySync {
 public:
  // For the file system of the open file or folder `fd`, which stays open while this lives; no
  // thread yet.
  explicit EarlySync(int fd);
  // Stops the thread, waiting for a sync it runs.
  ~EarlySync();
  EarlySync(const EarlySync&) = delete;
  EarlySync& operator=(const EarlySync&) = delete;

  // Counts a file of `bytes` written; enough of them since the last sync start the next.
  void Wrote(std::uint64_t bytes);

 private:
  void Run();

  int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool due_ = false;
  // What was written since the last sync was due: counted by the writer alone.
  std::size_t files_ = 0;
  std::uint64_t bytes_ = 0;
  std::thread thread_;
};

}  // namespace qz::setup_internal
