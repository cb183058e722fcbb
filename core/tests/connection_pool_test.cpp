// The connections a client keeps, seen from outside: its descriptors, with many threads at once.
#include "core/internal/connection_pool.h"

#include <dirent.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/QZ.Connection.Http.h"
#include "tests/support/in_child.h"
#include "tests/support/loopback_server.h"

namespace qz {
namespace {

using core_internal::ConnectionPool;
using testing::InChild;
using testing::LoopbackServer;
using ::testing::MatchesRegex;
using ::testing::ThrowsMessage;

std::size_t OpenDescriptors() {
  std::size_t count = 0;
  if (DIR* fds = ::opendir("/proc/self/fd")) {
    while (const dirent* entry = ::readdir(fds)) count += entry->d_name[0] != '.';
    ::closedir(fds);
  }
  return count;
}

// One client kept about three descriptors for each thread that had used it at once, for its whole
// life: 400 threads under a limit of 1024 descriptors failed with "Couldn't connect to server",
// and the program's own files could not be opened after them. Under a low limit the sets in use at
// once are fewer (a sixteenth of it): at 128 descriptors, 64 sets would not fit beside the server.
TEST(ConnectionPoolTest, ManyThreadsThroughOneClientLeaveAFewDescriptors) {
  struct Row {
    rlim_t descriptors;
    int threads;
    int requests_each;
  };
  constexpr Row kRows[] = {{512, 400, 3}, {128, 200, 2}};
  constexpr std::size_t kMostKept = 16;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.descriptors);
    const std::string outcome = InChild(
        [&row] {
          const rlimit lowered{row.descriptors, row.descriptors};
          if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0) return std::string("setrlimit failed");
          {
            // What the process sets up once (curl, OpenSSL) stays out of the count.
            LoopbackServer server;
            TQZHttpClient("unused.example").Get(server.Url("/")).Execute();
          }
          const std::size_t before = OpenDescriptors();
          TQZHttpClient client("unused.example");
          client.SetTransferTimeout(std::chrono::seconds(20));
          std::atomic<int> failures{0};
          std::mutex mutex;
          std::string first_failure;
          {
            LoopbackServer server;
            std::latch start(row.threads);
            std::vector<std::thread> threads;
            for (int i = 0; i < row.threads; ++i) {
              threads.emplace_back([&] {
                start.arrive_and_wait();
                for (int r = 0; r < row.requests_each; ++r) {
                  try {
                    client.Get(server.Url("/")).Execute();
                  } catch (const std::exception& e) {
                    std::lock_guard lock(mutex);
                    if (failures++ == 0) first_failure = e.what();
                  }
                }
              });
            }
            for (std::thread& thread : threads) thread.join();
          }  // the server closes its ends of the connections
          const std::size_t after = OpenDescriptors();
          if (failures != 0) {
            return std::to_string(failures) + " failed, first with: " + first_failure;
          }
          if (after > before + kMostKept) {
            return "the client kept " + std::to_string(after - before) + " descriptors";
          }
          return std::string("ok");
        },
        60);
    EXPECT_EQ(outcome, "ok");
  }
}

// A request that finds every set of connections in use waits within its own time limit, and says
// what it waited for.
TEST(ConnectionPoolTest, AWaitForAConnectionEndsWithTheTimeLimit) {
  ConnectionPool pool;
  std::vector<std::unique_ptr<ConnectionPool::Lease>> held;
  for (std::size_t i = 0; i < pool.MaxInUse(); ++i) held.push_back(pool.Acquire(std::nullopt));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
  EXPECT_THAT([&] { pool.Acquire(deadline); },
              ThrowsMessage<EQZHttpClient>(MatchesRegex(
                  "Timed out after [0-9]+ milliseconds waiting for a connection: the client's " +
                  std::to_string(pool.MaxInUse()) + " connections were all in use")));
  held.pop_back();  // one comes free: the next request takes it
  EXPECT_NE(pool.Acquire(deadline + std::chrono::seconds(5)), nullptr);
}

}  // namespace
}  // namespace qz
