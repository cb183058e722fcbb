// Every Qt loop of the user-interface thread serves the thread's rtl::EventLoop, Qt's own dialog
// loop included: a handle watched there is served while a QDialog runs exec().
#include "platform/ui/internal/rtl_event_pump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDialog>
#include <QTimer>

#include "platform/rtl/event_loop.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

TEST(RtlEventPumpTest, QtsOwnDialogLoopServesAWatchedHandle) {
  testing::EnsureGuiForTests();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  QDialog dialog;
  bool served = false;
  rtl::EventLoop& loop = rtl::EventLoop::Current();
  const auto watch = loop.WatchReadable(fds[0], [&] {
    char ch = 0;
    served = ::read(fds[0], &ch, 1) == 1;
    dialog.done(QDialog::Accepted);
  });
  QTimer::singleShot(0, [&] { EXPECT_EQ(::write(fds[1], "x", 1), 1); });
  QTimer::singleShot(20000, &dialog, [&] { dialog.done(QDialog::Rejected); });  // deadline
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  loop.Cancel(watch);
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_TRUE(served);
}

}  // namespace
}  // namespace qz::ui
