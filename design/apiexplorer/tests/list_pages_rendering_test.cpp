// The service list and the operation list drawn in the light and the dark theme, written as PNGs
// (ui-artefacts/explorer_*.png) and checked for their geometry; a long operation name's cut and
// hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "design/apiexplorer/QZ.Connection.OperationList.h"
#include "design/apiexplorer/QZ.Connection.ServiceList.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/tests/explorer_fixture.h"
#include "design/apiexplorer/tests/theme_host.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/pixels.h"

namespace qz::apiexplorer_testing {
namespace {

struct Theme {
  const char* name;
  bool dark;
};
// GoogleTest finds this by argument lookup and prints the theme's name in messages instead of the
// bytes of the struct.
void PrintTo(const Theme& theme, std::ostream* os) { *os << theme.name; }

class ListPagesRenderingTest : public ExplorerTest, public ::testing::WithParamInterface<Theme> {
 protected:
  // The base destructor would close the explorer only after theme_host_ is gone; closing it here
  // keeps the theme in place for as long as the form lives.
  ~ListPagesRenderingTest() override { CloseExplorer(); }

  // Renders the explorer's form into ui-artefacts/explorer_<what>_<theme>.png.
  void Render(const std::string& what) {
    const std::string path =
        ui::testing::ArtefactDir() + "/explorer_" + what + "_" + GetParam().name + ".png";
    // A picture that cannot be written fails the test, so the artefacts are never silently absent.
    EXPECT_TRUE(ui::SaveControlToPng(*form_, path));
  }

  // Made after the base fixture has started the user interface and before a test body opens the
  // explorer, so the frame is built in the theme under test.
  ThemeHost theme_host_{GetParam().dark};
};

TEST_P(ListPagesRenderingTest, ServiceList) {
  TQZShellFrame& shell = OpenExplorer();
  auto& page = dynamic_cast<TQZServiceListPage&>(*shell.NavStackTop()->Frame());
  // Row 0 is the group heading, so the picture shows the second service selected.
  page.ListBox->SetItemIndex(2);
  Render("service_list");

  // The page fills the panel below the top bar, whose margins the frame keeps.
  EXPECT_EQ(shell.TopPanel->Left(), 20);
  EXPECT_EQ(shell.TopPanel->Top(), 12);
  // The bar keeps 20 pixels free on the left and 26 on the right: in a frame 1000 wide it would be
  // 954.
  EXPECT_EQ(shell.TopPanel->Width(), shell.Width() - 20 - 26);
  // The gap of 12 below the bar equals the one above it.
  EXPECT_EQ(shell.PagePanel->Top(), shell.TopPanel->Top() + shell.TopPanel->Height() + 12);
  EXPECT_EQ(page.Width(), shell.PagePanel->ClientWidth());
  EXPECT_EQ(page.HeaderLabel->Left(), 32);
  EXPECT_EQ(page.HeaderLabel->Top(), 16);
  EXPECT_EQ(page.SearchEdit->Width(), 157);
  EXPECT_GT(page.SearchEdit->Left(), page.Width() / 2);
  EXPECT_EQ(page.ListBox->ItemHeight(), 42);
  EXPECT_EQ(page.ListBox->ItemRect(1).Height(), 42);
}

// Docked in the host, the explorer is 320 pixels wide: the search box covered the heading.
TEST_P(ListPagesRenderingTest, TheSearchBoxKeepsClearOfTheHeadingOnANarrowPage) {
  TQZShellFrame& shell = OpenExplorer();
  // The frame is aligned to the form's client area, so narrowing the form lays out the page again.
  form_->SetWidth(320);
  auto& page = dynamic_cast<TQZServiceListPage&>(*shell.NavStackTop()->Frame());
  Render("service_list_narrow");

  ui::Canvas& measure = ui::Screen::MeasureCanvas();
  // The width has to be measured in the label's own font, or the computed end of the heading would
  // not be where it is drawn.
  measure.SetFont(page.HeaderLabel->GetFont());
  const int heading_end = page.HeaderLabel->Left() + measure.TextWidth("Services");
  EXPECT_GT(page.SearchEdit->Left(), heading_end);
  // The box keeps the page's right margin of 32, so it has to give up some of its usual 157 pixels
  // to clear the heading.
  EXPECT_LE(page.SearchEdit->Left() + page.SearchEdit->Width(), page.Width() - 32);
  EXPECT_LT(page.SearchEdit->Width(), 157);
}

TEST_P(ListPagesRenderingTest, OperationList) {
  TQZShellFrame& shell = OpenExplorer();
  shell.NavigateAsync(TQZOperationListPage::Make(shell, Item("TQZTestDrive")));
  // NavigateAsync only posts the change; until the messages run, the top of the stack is still the
  // service list.
  Settle();
  auto& page = dynamic_cast<TQZOperationListPage&>(*shell.NavStackTop()->Frame());
  page.ListBox->SetItemIndex(1);
  Render("operation_list");

  EXPECT_EQ(page.HeaderLabel->Top(), 16);
  EXPECT_EQ(page.InfoLabel->Left(), 32);
  EXPECT_GT(page.InfoLabel->Top(), page.HeaderLabel->Top() + page.HeaderLabel->Height());
  EXPECT_GT(page.OperationsLabel->Top(), page.InfoLabel->Top());
  EXPECT_GT(page.ListBox->Top(), page.OperationsLabel->Top());
  EXPECT_TRUE(shell.AuthPanel->Visible());
  EXPECT_GE(shell.AuthPanel->Width(), 138);
  EXPECT_LE(shell.AuthOptionsLabel->Width(), shell.AuthPanel->ClientWidth());
  // The status corner ends at the right edge of the top bar, however wide its text makes it.
  EXPECT_EQ(shell.AuthPanel->Left() + shell.AuthPanel->Width(), shell.TopPanel->ClientWidth());
  EXPECT_EQ(page.InfoLabel->GetFont().GetColor(), shell.GrayColor());
  // Entry 0 is the light colour and entry 1 the dark one; the back button's images below use the
  // same order.
  EXPECT_EQ(shell.LinkColor(), TQZShellFrame::LINK_COLORS[GetParam().dark ? 1 : 0]);
  EXPECT_EQ(shell.BackButton->ImageIndex(), GetParam().dark ? 1 : 0);
  // There is a page below this one to go back to.
  EXPECT_TRUE(shell.BackButton->Enabled());
  EXPECT_EQ(shell.BackButton->Width(), 42);
}

// A long operation name ran on into its description. It ends before the description's column,
// and the list's hint shows it whole while the mouse is on its row (and only then).
TEST_P(ListPagesRenderingTest, ALongOperationNameEndsBeforeItsDescriptionAndShowsInTheHint) {
  TQZShellFrame& shell = OpenExplorer();
  shell.NavigateAsync(TQZOperationListPage::Make(shell, Item("TQZTestMail")));
  Settle();
  auto& page = dynamic_cast<TQZOperationListPage&>(*shell.NavStackTop()->Frame());
  const std::vector<std::string> rows = page.ListBox->Items();
  const std::string long_name = "Users_Settings_ForwardingAddresses_CreateAfterVerification";
  // When the name is missing, find returns the end and the index equals the row count, which the
  // assertion below catches before the index is used.
  const int index = static_cast<int>(std::find(rows.begin(), rows.end(), long_name) - rows.begin());
  ASSERT_LT(index, static_cast<int>(rows.size()));
  Render("operation_list_long_name");

  using apiexplorer_internal::ListPage;
  // The picture is of the list box alone, so the item rectangles apply to it without an offset.
  std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(*page.ListBox);
  const ui::Rect item = page.ListBox->ItemRect(index);
  const ui::Color ground = page.ListBox->GetColor();
  // Counts as ink whatever differs from the list's background. The test selects no row, so no
  // selection colour fills the item.
  const auto ink = [ground](ui::Color c) { return c != ground; };
  // A band 16 pixels high, starting 4 below the item's top, which holds the name.
  const int name_top = item.top + 4, name_bottom = item.top + 4 + 16;
  // The name is drawn in its column. The next two counts check that the gap before the description
  // is empty and that the description itself is drawn.
  EXPECT_GT(ui::testing::CountPixels(
                *shot,
                {item.left + ListPage::kTextLeft, name_top,
                 item.left + ListPage::kDescriptionLeft - ListPage::kNameGap, name_bottom},
                ink),
            100);
  EXPECT_EQ(
      ui::testing::CountPixels(*shot,
                               {item.left + ListPage::kDescriptionLeft - ListPage::kNameGap,
                                name_top, item.left + ListPage::kDescriptionLeft - 1, name_bottom},
                               ink),
      0);
  EXPECT_GT(
      ui::testing::CountPixels(
          *shot, {item.left + ListPage::kDescriptionLeft, item.top, item.right, item.bottom}, ink),
      100);

  ui::testing::MoveMouseTo(*page.ListBox, ui::testing::CenterOf(item));
  EXPECT_EQ(page.ListBox->Hint(), long_name);
  // Another row than the long one: the long name is at index 1, so this is row 0.
  const int short_index = index == 0 ? 1 : 0;
  ui::testing::MoveMouseTo(*page.ListBox,
                           ui::testing::CenterOf(page.ListBox->ItemRect(short_index)));
  // Moving to a name that fits clears the hint instead of leaving the old one.
  EXPECT_EQ(page.ListBox->Hint(), "");
}

INSTANTIATE_TEST_SUITE_P(Themes, ListPagesRenderingTest,
                         ::testing::Values(Theme{"light", false}, Theme{"dark", true}),
                         [](const ::testing::TestParamInfo<Theme>& info) {
                           // Becomes the end of the test name, as in
                           // Themes/ListPagesRenderingTest.ServiceList/light, so it must be unique
                           // and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qz::apiexplorer_testing
