// The input dialog's web browser input on the real browser engine: the value shown as the
// document stays through later layouts; a rendering of the dialog.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/QVEditDialog.h"
#include "dialogs/tests/show_modeless.h"
#include "platform/ui/application.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/web/web_browser.h"

namespace qz {
namespace {

constexpr int kWaitMs = 30000;

// The script's result, waited for.
std::string RunScript(ui::WebBrowser& browser, const std::string& script) {
  std::string result;
  bool done = false;
  browser.RunScript(script, [&](const std::string& value) {
    result = value;
    done = true;
  });
  EXPECT_TRUE(ui::Application::WaitUntil([&] { return done; }, kWaitMs));
  return result;
}

TEST(HtmlInputWebTest, TheDocumentShownStaysThroughLaterLayouts) {
  ui::testing::EnsureGuiForTests();
  TQVEditDialog dialog(nullptr);
  dialog.SetTitle("Preview");
  dialog.EditProperties().SetEditType(etHTML);
  dialog.EditProperties().SetCaption("Message:");
  dialog.EditProperties().SetCaptionPosition(cpTop);
  dialog.EditProperties().SetValue("<h1>Hello</h1><p>from the input dialog</p>");
  ui::Form& window = testing::ShowModeless(dialog);
  auto* browser = dynamic_cast<ui::WebBrowser*>(window.FindComponent("QVEditDialogControl"));
  ASSERT_NE(browser, nullptr);
  const auto complete = [&] { return browser->ReadyState() == ui::BrowserReadyState::rsComplete; };
  ASSERT_TRUE(ui::Application::WaitUntil(complete, kWaitMs));
  EXPECT_EQ(RunScript(*browser, "document.querySelector('h1').textContent"), "Hello");

  dialog.PositionControls();
  ASSERT_TRUE(ui::Application::WaitUntil(complete, kWaitMs));
  EXPECT_EQ(RunScript(*browser, "document.querySelector('h1').textContent"), "Hello");

  // The browser fills the room between its caption and the button bar.
  auto* label = dynamic_cast<ui::Label*>(window.FindComponent("QVEditDialogCaption"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(browser->Top(), label->Top() + label->Height() + 3);
  EXPECT_EQ(browser->Top() + browser->Height(), dialog.GetRect(psButtonBar).top - 8);
  EXPECT_EQ(browser->Height(), 100);
  ASSERT_TRUE(ui::Application::WaitUntil([&] { return browser->HasFrame(); }, kWaitMs));
  EXPECT_TRUE(ui::SaveControlToPng(window, ui::testing::ArtefactDir() + "/input_html.png"));
  dialog.Close(ui::mrCancel);
  ui::Application::ProcessMessages();
}

}  // namespace
}  // namespace qz
