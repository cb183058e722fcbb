#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "platform/rtl/event_loop.h"
#include "platform/rtl/synchronize.h"
#include "search/PXTSearchFileGrep.h"

namespace qz {
namespace {

TEST(TPXTSSearchThreadTest, SyncAddFoundAddsToTheOwnersListOnTheMainThread) {
  TPXTSearchFileGrep grep;
  grep.FileNames().Add("/first");
  std::atomic<bool> done{false};
  // The worker is joined after the main loop has ended, which lets a call still waiting go.
  std::optional<TPXTSSearchThread> worker;
  rtl::MainLoop main_loop;
  worker.emplace(
      [&](const TPXTSSearchThread& self) {
        self.SyncAddFound("/found/a.txt");
        done = true;
      },
      TThreadPriority::tpNormal, &grep);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    rtl::EventLoop::Current().ProcessEvents(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(done);
  ASSERT_EQ(grep.FileNames().Count(), 2);
  EXPECT_EQ(grep.FileNames().Strings(1), "/found/a.txt");
}

TEST(TPXTSSearchThreadTest, SyncAddFoundIsRefusedWithoutAMainLoop) {
  TPXTSearchFileGrep grep;
  std::string error;
  {
    TPXTSSearchThread worker(
        [&](const TPXTSSearchThread& self) {
          try {
            self.SyncAddFound("/found/a.txt");
          } catch (const rtl::SynchronizeError& e) {
            error = e.what();
          }
        },
        TThreadPriority::tpNormal, &grep);
  }
  EXPECT_EQ(error, "Synchronize: no main loop is running");
  EXPECT_EQ(grep.FileNames().Count(), 0);
}

}  // namespace
}  // namespace qz
