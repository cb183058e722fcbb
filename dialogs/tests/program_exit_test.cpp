// Programs that end while dialogs are still open. CTest runs each case as a process of its own,
// so a case passes only when the process also ends cleanly after it: no crash or sanitizer report
// in the teardown at exit.
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/QVDialog.h"
#include "dialogs/QVDialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz {
namespace {

class ProgramExitTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
};

// The open messages were freed after the layer's timer registry had gone.
TEST_F(ProgramExitTest, EndsWithATimedMessageOpen) {
  ShowTimedInfoMessage("Saved", "All saved.", 5000, true, "Closing in %d");
  ShowTimedInfoMessage("Copied", "All copied.", 5000);
  ui::Application::ProcessMessages();
  EXPECT_EQ(OpenTimedInfoMessages(), 2);
}

// A dialog with its timer on, held in a static, outlives every registry of the layer.
TEST_F(ProgramExitTest, EndsWithATimedDialogHeldInAStatic) {
  static std::unique_ptr<TQVDialog> held;
  held = std::make_unique<TQVDialog>(nullptr);
  held->SetDialogOptions({doTimer, doProgressBarMarquee});
  held->Content().SetText("Working");
  EXPECT_EQ(held->Execute(), -1);
  ui::Application::ProcessMessages();
  EXPECT_NE(held->Form(), nullptr);
}

}  // namespace
}  // namespace qz
