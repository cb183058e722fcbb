/*
 * Lends connection sets under one mutex, with a count of sets in use and a list of idle ones.
 * Acquire waits for room, takes a slot and reuses an idle set or makes one; the lease's end calls
 * Release, which frees the slot and wakes a waiter. The pool must therefore outlive its leases.
 */
#include "core/internal/connection_pool.h"

#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/http/http_errors.h"

namespace qz::core_internal {
namespace {

std::size_t InUseBound() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return ConnectionPool::kMaxInUse;
  }
  // A limit of 256 descriptors gives 16 sets, 1024 or more gives 64; below 16 the division gives
  // 0, raised to 1 because Acquire could otherwise never find room.
  return std::clamp<std::size_t>(limit.rlim_cur / 16, 1, ConnectionPool::kMaxInUse);
}

}  // namespace

ConnectionPool::ConnectionPool() : max_in_use_(InUseBound()) {}

ConnectionPool::~ConnectionPool() = default;

std::unique_ptr<ConnectionPool::Lease> ConnectionPool::Acquire(
    std::optional<std::chrono::steady_clock::time_point> deadline) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<CurlConnections>> expired;  // closed outside the lock
  std::unique_ptr<CurlConnections> connections;
  {
    std::unique_lock lock(mutex_);
    const auto has_room = [this] { return in_use_ < max_in_use_; };
    if (!deadline) {
      freed_.wait(lock, has_room);
    } else if (!freed_.wait_until(lock, *deadline, has_room)) {
      const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
      throw EQZHttpClient("Timed out after " + std::to_string(waited) +
                          " milliseconds waiting for a connection: the client's " +
                          std::to_string(max_in_use_) + " connections were all in use");
    }
    // The slot is taken before a set exists, so a new one can be made without holding the mutex.
    ++in_use_;
    TakeExpired(start, expired);
    if (!idle_.empty()) {
      // Taking the newest set lets the older ones at the front age out.
      connections = std::move(idle_.back().connections);
      idle_.pop_back();
    }
  }
  try {
    if (!connections) connections = std::make_unique<CurlConnections>();
    return std::make_unique<Lease>(*this, std::move(connections));
  } catch (...) {
    // Gives back only the slot; without this, each failure would shrink the pool for good.
    Release(nullptr);
    throw;
  }
}

void ConnectionPool::Release(std::unique_ptr<CurlConnections> connections) {
  const auto now = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<CurlConnections>> expired;  // closed outside the lock
  {
    std::lock_guard lock(mutex_);
    --in_use_;
    TakeExpired(now, expired);
    // A null set, or one beyond the four idle places, is not kept, and its slot is freed all the
    // same.
    if (connections && idle_.size() < kMaxIdleSets) {
      idle_.push_back({std::move(connections), now});
    }
  }
  freed_.notify_one();
}

void ConnectionPool::TakeExpired(std::chrono::steady_clock::time_point now,
                                 std::vector<std::unique_ptr<CurlConnections>>& expired) {
  // The oldest go first: they lead the list.
  auto fresh = idle_.begin();
  while (fresh != idle_.end() && now - fresh->since > kIdleLife) {
    expired.push_back(std::move(fresh->connections));
    ++fresh;
  }
  // Drops the entries whose pointers were moved out above; a set idle for exactly 60 seconds
  // stays.
  idle_.erase(idle_.begin(), fresh);
}

}  // namespace qz::core_internal
