/*
 * Drives the event loop with a real pipe and real timers, checking by the count that ProcessEvents
 * returns which callbacks ran.
 */
#include "platform/rtl/event_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace qz::rtl {
namespace {

using std::chrono::milliseconds;
using testing::ElementsAre;

TEST(EventLoopTest, RunsReadyHandlesAndDueTimersOnly) {
  EventLoop loop;
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  std::vector<std::string> ran;
  const auto watch = loop.WatchReadable(pipe_fds[0], [&] { ran.push_back("read"); });
  loop.StartTimer(milliseconds(0), [&] { ran.push_back("timer"); });
  loop.StartTimer(milliseconds(60000), [&] { ran.push_back("late"); });

  // The pipe is still empty and the late timer a minute away, so only the zero timer is due.
  EXPECT_EQ(loop.ProcessEvents(milliseconds(0)), 1);
  EXPECT_THAT(ran, ElementsAre("timer"));
  ASSERT_EQ(::write(pipe_fds[1], "x", 1), 1);
  EXPECT_EQ(loop.ProcessEvents(milliseconds(1000)), 1);
  EXPECT_THAT(ran, ElementsAre("timer", "read"));

  loop.Cancel(watch);
  // The byte was never read, so the pipe is still readable: a count of 0 shows that the watch is
  // gone.
  EXPECT_EQ(loop.ProcessEvents(milliseconds(0)), 0);
  EXPECT_FALSE(loop.Empty());  // the late timer
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
}

TEST(EventLoopTest, CallbackMayCancelEntriesThatWereAlsoDue) {
  EventLoop loop;
  int fired = 0;
  // Declared before the first timer, whose callback captures it by reference and reads it only
  // once events are processed.
  EventLoop::WatchId second = 0;
  loop.StartTimer(milliseconds(0), [&] {
    ++fired;
    loop.Cancel(second);
  });
  second = loop.StartTimer(milliseconds(0), [&] { ++fired; });
  // Both timers were due, but the cancelled one neither runs nor counts.
  EXPECT_EQ(loop.ProcessEvents(milliseconds(0)), 1);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(loop.Empty());
}

TEST(EventLoopTest, WaitEndsAtTheNextTimer) {
  EventLoop loop;
  bool fired = false;
  loop.StartTimer(milliseconds(20), [&] { fired = true; });
  // The timer falls within the 5000 ms limit, so one call waits for it and runs it.
  EXPECT_EQ(loop.ProcessEvents(milliseconds(5000)), 1);
  EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace qz::rtl
