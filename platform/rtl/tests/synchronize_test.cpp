#include "platform/rtl/synchronize.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/rtl/event_loop.h"

namespace qz::rtl {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// A thread joined when the test leaves, also after a failed assertion. Declared before the main
// loop, so that the loop ends first and a call still waiting is let go.
class Worker {
 public:
  template <class F>
  explicit Worker(F body) : thread_(body) {}
  ~Worker() { thread_.join(); }

 private:
  std::thread thread_;
};

// Turns the calling thread's loop until `done`, for at most ten seconds.
template <class Done>
bool TurnUntil(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    EventLoop::Current().ProcessEvents(std::chrono::milliseconds(50));
  }
  return true;
}

TEST(SynchronizeTest, RefusedWhileNoMainLoopRuns) {
  const auto refused =
      ThrowsMessage<SynchronizeError>(StrEq("Synchronize: no main loop is running"));
  bool ran = false;
  EXPECT_THAT([&] { Synchronize([&] { ran = true; }); }, refused);
  {
    Worker worker([&] { EXPECT_THAT([&] { Synchronize([&] { ran = true; }); }, refused); });
  }
  EXPECT_FALSE(ran);
}

TEST(SynchronizeTest, RunsTheCallOnTheMainThreadAndHandsBackItsError) {
  std::optional<Worker> worker;
  MainLoop main_loop;
  const auto main_id = std::this_thread::get_id();
  std::thread::id ran_on;
  std::atomic<bool> finished{false};
  std::string error;
  worker.emplace([&] {
    Synchronize([&] { ran_on = std::this_thread::get_id(); });
    try {
      Synchronize([] { throw std::runtime_error("from the main thread"); });
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    finished = true;
  });
  ASSERT_TRUE(TurnUntil([&] { return finished.load(); }));
  EXPECT_EQ(ran_on, main_id);
  EXPECT_EQ(error, "from the main thread");
  // On the main thread itself the call runs at once.
  bool ran = false;
  Synchronize([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(SynchronizeTest, WakesItsLoopAndFailsTheCallsLeftWhenItEnds) {
  std::optional<Worker> worker;
  std::mutex mutex;
  std::condition_variable posted_cv;
  bool posted = false;
  auto main_loop = std::make_unique<MainLoop>([&] {
    std::lock_guard lock(mutex);
    posted = true;
    posted_cv.notify_all();
  });
  EXPECT_THAT([] { MainLoop second; },  // one main loop at a time
              ThrowsMessage<SynchronizeError>(StrEq("Synchronize: a main loop runs already")));
  std::atomic<bool> ran{false};
  worker.emplace([&] {
    EXPECT_THAT([&] { Synchronize([&] { ran = true; }); },
                ThrowsMessage<SynchronizeError>(StrEq("Synchronize: no main loop is running")));
  });
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(posted_cv.wait_for(lock, std::chrono::seconds(10), [&] { return posted; }));
  }
  main_loop.reset();  // the call waits, never run
  worker.reset();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace qz::rtl
