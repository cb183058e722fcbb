// The connection sets that the requests of one client share. A request borrows a set for its
// send and gives it back; a few sets wait idle for the next requests, each closed once it has
// waited a minute, and the sets in use at once are bounded, so a client's descriptors do not grow
// with the threads that use it. A request that finds every set in use waits for one, within its
// own time limit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/internal/curl_connections.h"

namespace qz::core_internal {

class ConnectionPool {
 public:
  // At most this many sets wait idle, and an idle set is closed after kIdleLife.
  static constexpr std::size_t kMaxIdleSets = 4;
  static constexpr std::chrono::seconds kIdleLife{60};
  // At most this many requests of one client hold a set at once: fewer where the process may open
  // few descriptors (a sixteenth of its limit), so the rest of the program keeps its share.
  static constexpr std::size_t kMaxInUse = 64;

  ConnectionPool();
  ~ConnectionPool();
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  // A borrowed set, given back when the lease ends (curl leaves a set reusable after any
  // outcome).
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<CurlConnections> connections)
        : pool_(pool), connections_(std::move(connections)) {}
    ~Lease() { pool_.Release(std::move(connections_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    CurlConnections& operator*() const { return *connections_; }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<CurlConnections> connections_;
  };

  // A set for one request, waiting while every set is in use; no deadline waits without end.
  // Throws EQZHttpClient when the deadline passes first, std::bad_alloc when curl cannot make a
  // set.
  std::unique_ptr<Lease> Acquire(std::optional<std::chrono::steady_clock::time_point> deadline);

  std::size_t MaxInUse() const { return max_in_use_; }

 private:
  struct IdleSet {
    std::unique_ptr<CurlConnections> connections;
    std::chrono::steady_clock::time_point since;
  };

  void Release(std::unique_ptr<CurlConnections> connections);
  // Moves the sets idle longer than kIdleLife into `expired`; called with the mutex held.
  void TakeExpired(std::chrono::steady_clock::time_point now,
                   std::vector<std::unique_ptr<CurlConnections>>& expired);

  const std::size_t max_in_use_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::size_t in_use_ = 0;
  std::vector<IdleSet> idle_;  // the most recently used last
};

}  // namespace qz::core_internal
