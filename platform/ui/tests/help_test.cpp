/*
 * Checks that help requests reach the installed viewer along with the application's help file, and
 * that a control stores its help topic. The viewer and the help file are application-wide, so the
 * first test clears both at its end.
 */
#include "platform/ui/help.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

TEST(HelpTest, ContextAndKeywordReachTheViewerWithTheHelpFile) {
  EXPECT_FALSE(Help::ShowContext(5));  // no viewer
  std::vector<HelpRequest> seen;
  Help::SetViewer([&](const HelpRequest& r) {
    seen.push_back(r);
    // The viewer's answer becomes the result of the Show call, so refusing 99 makes that call
    // return false.
    return r.context != 99;
  });
  Application::SetHelpFile("/tmp/app.help");
  EXPECT_TRUE(Help::ShowContext(12));
  EXPECT_TRUE(Help::ShowKeyword("Printing"));
  EXPECT_FALSE(Help::ShowContext(99));
  ASSERT_EQ(seen.size(), 3u);
  // The field a request doesn't use stays at 0 or empty.
  EXPECT_EQ(seen[0], (HelpRequest{HelpType::htContext, 12, "", "/tmp/app.help"}));
  EXPECT_EQ(seen[1], (HelpRequest{HelpType::htKeyword, 0, "Printing", "/tmp/app.help"}));
  // The viewer holds a reference to the local vector, so it must not outlive this test.
  Help::SetViewer(nullptr);
  Application::SetHelpFile("");
  EXPECT_FALSE(Help::ShowKeyword("Printing"));
}

TEST(HelpTest, AControlCarriesItsTopicByContextUnlessSetToKeyword) {
  testing::EnsureGuiForTests();
  Label label(nullptr);
  EXPECT_EQ(label.HelpContext(), 0);
  EXPECT_EQ(label.HelpKeyword(), "");
  EXPECT_EQ(label.HelpType(), HelpType::htContext);
  label.SetHelpContext(12);
  label.SetHelpKeyword("Printing");
  label.SetHelpType(HelpType::htKeyword);
  // Choosing the keyword type leaves the context number stored.
  EXPECT_EQ(label.HelpContext(), 12);
  EXPECT_EQ(label.HelpKeyword(), "Printing");
  EXPECT_EQ(label.HelpType(), HelpType::htKeyword);
}

}  // namespace
}  // namespace qz::ui
