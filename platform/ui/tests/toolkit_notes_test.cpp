#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtGlobal>
#include <string>

#include "platform/ui/application.h"

namespace qz::ui {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The toolkit's notes are hidden and its faults still shown, also when a program and a library it
// uses each hide them: a second call took its own handler for the one it passes faults on to, and
// the first fault then recursed until the stack ran out.
TEST(ToolkitNotesTest, HiddenTwiceStillShowFaultsOnce) {
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    Application::HideToolkitNotes();
    ::testing::internal::CaptureStderr();
    qWarning("a note of the toolkit");
    qCritical("a fault of the toolkit");
    const std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(shown, Not(HasSubstr("a note of the toolkit")));
    EXPECT_THAT(shown, HasSubstr("a fault of the toolkit"));
    EXPECT_EQ(shown.find("a fault of the toolkit"), shown.rfind("a fault of the toolkit"));
  }
}

}  // namespace
}  // namespace qz::ui
