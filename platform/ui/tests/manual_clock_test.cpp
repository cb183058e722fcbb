#include "platform/ui/manual_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/timer.h"

namespace qz::ui {
namespace {

struct Fired {
  std::vector<std::pair<char, std::uint32_t>> log;
  NotifyEvent Recorder(char name) {
    return [this, name](Object*) { log.push_back({name, TickCount()}); };
  }
};

TEST(ManualClockTest, TimersFireInDueOrderOnlyWhenAdvanced) {
  testing::EnsureGuiForTests();
  ManualClock clock(1000);
  Fired fired;
  Timer a(nullptr), b(nullptr);
  a.SetInterval(30);
  b.SetInterval(50);
  a.SetOnTimer(fired.Recorder('a'));
  b.SetOnTimer(fired.Recorder('b'));
  Application::ProcessMessages();
  EXPECT_TRUE(fired.log.empty());
  EXPECT_EQ(TickCount(), 1000u);
  clock.Advance(100);
  using Log = std::vector<std::pair<char, std::uint32_t>>;
  EXPECT_EQ(fired.log, (Log{{'a', 1030}, {'b', 1050}, {'a', 1060}, {'a', 1090}, {'b', 1100}}));
  EXPECT_EQ(TickCount(), 1100u);
}

TEST(ManualClockTest, SleepMovesTimeButFiresNothing) {
  testing::EnsureGuiForTests();
  ManualClock clock;
  Fired fired;
  Timer a(nullptr);
  a.SetInterval(10);
  a.SetOnTimer(fired.Recorder('a'));
  Sleep(25);
  EXPECT_EQ(TickCount(), 25u);
  EXPECT_TRUE(fired.log.empty());
  clock.Advance(0);  // the timer was due at 10: it fires once, late, and time never goes back
  clock.Advance(9);
  using Log = std::vector<std::pair<char, std::uint32_t>>;
  EXPECT_EQ(fired.log, (Log{{'a', 25}}));
  clock.Advance(1);
  EXPECT_EQ(fired.log, (Log{{'a', 25}, {'a', 35}}));
  // A handler that sleeps past the end of the advance: the clock does not go back afterwards.
  a.SetOnTimer([](Object*) { Sleep(100); });
  clock.Advance(10);
  EXPECT_EQ(TickCount(), 145u);
}

// An interval longer than a timer's longest single wait (INT_MAX ms for Qt's timers, about 24.8
// days) fired after its first part where the rest was not waited for.
TEST(ManualClockTest, AnIntervalLongerThanTheLongestWaitFiresAtItsEnd) {
  testing::EnsureGuiForTests();
  struct LongestWait {
    LongestWait() { ui_internal::SetLongestTimerWait(20); }
    ~LongestWait() { ui_internal::SetLongestTimerWait(0); }
  } longest_wait;
  ManualClock clock;
  Fired fired;
  Timer a(nullptr);
  a.SetInterval(60);
  a.SetOnTimer(fired.Recorder('a'));
  clock.Advance(35);
  EXPECT_TRUE(fired.log.empty());
  clock.Advance(25);
  using Log = std::vector<std::pair<char, std::uint32_t>>;
  EXPECT_EQ(fired.log, (Log{{'a', 60}}));
  clock.Advance(60);
  EXPECT_EQ(fired.log, (Log{{'a', 60}, {'a', 120}}));
}

// A handler may stop or free timers, its own included, while the clock is advancing.
TEST(ManualClockTest, HandlersMayStopAndFreeTimers) {
  testing::EnsureGuiForTests();
  ManualClock clock;
  int a_count = 0, b_count = 0;
  auto b = std::make_unique<Timer>(nullptr);
  Timer a(nullptr);
  a.SetInterval(10);
  a.SetOnTimer([&](Object*) {
    if (++a_count == 2) b.reset();
  });
  b->SetInterval(15);
  b->SetOnTimer([&](Object*) { ++b_count; });
  clock.Advance(100);
  EXPECT_EQ(b_count, 1);  // at 15; freed at 20
  EXPECT_EQ(a_count, 10);
  a.SetOnTimer([&](Object* sender) { static_cast<Timer*>(sender)->SetEnabled(false); });
  clock.Advance(100);
  EXPECT_FALSE(a.Enabled());
}

// Timers started before the clock move onto it and back to real time after it.
TEST(ManualClockTest, RunningTimersMoveOntoTheClockAndBack) {
  testing::EnsureGuiForTests();
  int count = 0;
  Timer a(nullptr);
  a.SetInterval(5);
  a.SetOnTimer([&](Object*) { ++count; });
  {
    ManualClock clock;
    clock.Advance(12);
    EXPECT_EQ(count, 2);
  }
  EXPECT_TRUE(Application::WaitUntil([&] { return count > 2; }, 5000));
}

}  // namespace
}  // namespace qz::ui
