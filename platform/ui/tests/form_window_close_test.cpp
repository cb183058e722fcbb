#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::ui {
namespace {

// The window manager's close (close box, Alt+F4) reaches the form as a close event of its
// window; a form that refuses it stays, while Close() from code still closes it.
TEST(FormWindowCloseTest, RefusedWindowCloseKeepsTheModalFormOpen) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  form.SetAllowWindowClose(false);
  bool stayed = false;
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form& f) {
    QWidget* window = ui_internal::HandleOf(f).widget.data();
    ASSERT_NE(window, nullptr);
    window->close();  // what the window manager's close does
    QApplication::processEvents();
    stayed = f.Showing() && f.GetModalResult() == mrNone;
    f.Close();
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_TRUE(stayed);
}

TEST(FormWindowCloseTest, AllowedWindowCloseCancelsTheModalForm) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form& f) { ui_internal::HandleOf(f).widget.data()->close(); });
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

}  // namespace
}  // namespace qz::ui
