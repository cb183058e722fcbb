// Programs that end while windows and timers of the layer still live, held where the program's
// own statics are freed only after the layer has ended. CTest runs each case as a process of its
// own, so a case passes only when the teardown at exit is clean too.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/timer.h"

namespace qz::ui {
namespace {

class ProgramExitTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureGuiForTests(); }
};

// A timer freed after the layer's timer list, a form after the application object.
TEST_F(ProgramExitTest, EndsWithAShownFormAndARunningTimerHeldInStatics) {
  static std::unique_ptr<Timer> timer;
  static std::unique_ptr<Form> form;
  timer = std::make_unique<Timer>(nullptr);
  timer->SetInterval(10);
  timer->SetOnTimer([](Object*) {});
  form = std::make_unique<Form>(nullptr);
  auto* edit = NewOwned<Edit>(*form);
  edit->SetParent(form.get());
  form->Show();
  Application::ProcessMessages();
  EXPECT_TRUE(form->Showing());
}

}  // namespace
}  // namespace qz::ui
