/*
 * Drives the service list and operation list pages as a user would and checks their rows, focus,
 * navigation and status text. A test opens the explorer, finds the service list at the bottom of
 * the navigation stack and filters it, either through Search or with simulated keys. Opening a row
 * only posts the navigation, so Settle comes before a look at the new top page. User components
 * and the registered service classes form two groups, each under a heading that is a row of its
 * own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/apiexplorer/QZ.Connection.OperationList.h"
#include "design/apiexplorer/QZ.Connection.ServiceList.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/tests/explorer_fixture.h"
#include "platform/ui/testing/keyboard.h"

namespace qz::apiexplorer_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Rows(const ui::ListBox& list) { return list.Items(); }

class ListPagesTest : public ExplorerTest {
 protected:
  // The service list stays at the bottom of the stack while other pages are open. The cast to a
  // reference throws if some other page is there.
  TQZServiceListPage& ServiceList() {
    return dynamic_cast<TQZServiceListPage&>(*shell_->NavStack(0)->Frame());
  }
  // The registered test services and the core's self-test service, as listed.
  static std::vector<std::string> General(std::vector<std::string> services) {
    // The heading comes before the services, as on the page; a search that finds none of them
    // lists no heading either.
    services.insert(services.begin(), "QZ RelaySuite Service Classes");
    return services;
  }
  // Calls the change handler directly, so the rows are filtered when this returns.
  void Search(apiexplorer_internal::ListPage& page, const std::string& text) {
    page.SearchEdit->SetText(text);
    page.SearchEditChange();
  }
};

TEST_F(ListPagesTest, ServiceListGroupsUserComponentsFirstAndSearchesNames) {
  OpenExplorer();
  TQZServiceListPage& page = ServiceList();
  EXPECT_EQ(page.HeaderLabel->Caption(), "Services");
  EXPECT_EQ(page.SearchEdit->TextHint(), "Search");
  std::vector<std::string> rows = Rows(*page.ListBox);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "QZ RelaySuite Service Classes");  // no user components: one heading
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Recent User Components"), 0);
  // Each service has a row, plus one for the heading.
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(shell_->ServiceCount() + 1));

  rtl::Component design_form;
  // The form owns the component, but deleting it early, as this test does below, takes it off the
  // form.
  auto* drive = rtl::NewOwned<TQZTestDrive>(design_form);
  drive->SetName("MyDrive");
  shell_->ExploreComponent(*drive);
  Settle();
  struct Row {
    const char* search;
    std::vector<std::string> rows;
  };
  // The search ignores case and matches any part of a name, so DRIVE finds both MyDrive and
  // TQZTestDrive. A group without a match loses its heading too, and with no match at all the list
  // is empty.
  const Row kRows[] = {
      {"testmail", General({"TQZTestMail"})},
      {"DRIVE",
       {"Recent User Components", "MyDrive", "QZ RelaySuite Service Classes", "TQZTestDrive"}},
      {"mydrive", {"Recent User Components", "MyDrive"}},
      {"no such service", {}},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.search);
    Search(page, row.search);
    EXPECT_EQ(Rows(*page.ListBox), row.rows);
  }
  // An empty search brings back both groups, user components first.
  Search(page, "");
  EXPECT_EQ(Rows(*page.ListBox).at(0), "Recent User Components");
  EXPECT_EQ(Rows(*page.ListBox).at(1), "MyDrive");
  EXPECT_EQ(Rows(*page.ListBox).at(2), "QZ RelaySuite Service Classes");
  delete drive;  // the service list rebuilds without it
  Settle();
  EXPECT_EQ(Rows(*page.ListBox).at(0), "QZ RelaySuite Service Classes");
}

TEST_F(ListPagesTest, TypingInTheListSearchesAndEscapeCancels) {
  OpenExplorer();
  TQZServiceListPage& page = ServiceList();
  char16_t key = u'M';
  page.ListBox->KeyPress(key);
  // The key is passed by reference; zero means that the page has used it up and the list must not
  // act on it as well.
  EXPECT_EQ(key, 0);
  EXPECT_EQ(page.SearchEdit->Text(), "M");
  char16_t more = u'a';
  page.ListBox->KeyPress(more);  // the search text was selected again: it is replaced
  EXPECT_EQ(page.SearchEdit->Text(), "a");
  char16_t space = u' ';
  page.ListBox->KeyPress(space);  // blanks and control characters stay in the list
  // Unchanged, so the list still gets the blank itself.
  EXPECT_EQ(space, u' ');
  EXPECT_EQ(page.SearchEdit->Text(), "a");

  Search(page, "testmail");
  std::uint16_t escape = ui::vkEscape;
  page.SearchEdit->KeyDown(escape, 0);
  EXPECT_EQ(escape, 0);
  EXPECT_EQ(page.SearchEdit->Text(), "");
  // Ending the search lists every service again, under the one heading.
  EXPECT_EQ(page.ListBox->Count(), shell_->ServiceCount() + 1);
}

TEST_F(ListPagesTest, OpeningAHeadingDoesNothingAndAServiceOpensItsOperations) {
  OpenExplorer();
  TQZServiceListPage& page = ServiceList();
  Search(page, "testdrive");
  ASSERT_THAT(Rows(*page.ListBox), ElementsAre("QZ RelaySuite Service Classes", "TQZTestDrive"));
  // Row 0 is the heading, which has no service behind it.
  page.ListBox->SetItemIndex(0);
  std::uint16_t enter = ui::vkReturn;
  page.ListBox->KeyDown(enter, 0);
  EXPECT_EQ(enter, 0);
  // Checked without Settle: a null target shows that no navigation was even requested.
  EXPECT_EQ(shell_->NavTarget(), nullptr);

  page.ListBox->SetItemIndex(1);
  // The same opening action as Enter, now on the service's row.
  page.ListBox->DblClick();
  Settle();
  ASSERT_EQ(shell_->NavStackCount(), 2);
  auto& operations = dynamic_cast<TQZOperationListPage&>(*shell_->NavStackTop()->Frame());
  EXPECT_EQ(shell_->NavStackTop()->Caption(), "TQZTestDrive");
  EXPECT_EQ(operations.HeaderLabel->Caption(), "TQZTestDrive");
  // The registered text has no full stop; the page shows it with one.
  EXPECT_EQ(operations.InfoLabel->Caption(), "Manages files in a test drive.");
  EXPECT_EQ(operations.OperationsLabel->Caption(), "Operations");
  EXPECT_EQ(operations.FOpsCat.Name(), "TQZTestDrive");
  // Declaration order; the heading only names the service and is never listed.
  EXPECT_THAT(Rows(*operations.ListBox), ElementsAre("Files_List", "Files_Get", "About_Get"));
  EXPECT_EQ(operations.Operations().at(0)->Description(), "Lists the user's files.");
  EXPECT_EQ(operations.Operations().at(2)->Description(), "");
  // Not configured: the status corner says so.
  EXPECT_TRUE(shell_->AuthPanel->Visible());
  EXPECT_EQ(shell_->AuthStatusLabel->Caption(), "Not configured");

  Search(operations, "files_");
  EXPECT_THAT(Rows(*operations.ListBox), ElementsAre("Files_List", "Files_Get"));
  // Operations holds just the operations that pass the search, in step with the rows, so a row's
  // index can be used in it.
  EXPECT_EQ(operations.Operations().size(), 2u);
  Search(operations, "about");
  EXPECT_THAT(Rows(*operations.ListBox), ElementsAre("About_Get"));
  Search(operations, "xyz");
  EXPECT_THAT(Rows(*operations.ListBox), IsEmpty());
}

// Issue #53: a page opened from the keyboard takes the keys at once: its list has the focus, Down
// moves through it and typing searches it.
TEST_F(ListPagesTest, AnOpenedPagesListTakesTheKeys) {
  using ui::testing::PressKey;
  using ui::testing::TypeText;
  OpenExplorer();
  TQZServiceListPage& services = ServiceList();
  EXPECT_TRUE(services.ListBox->Focused());
  // The list has the focus, so the first letter starts the search and the rest follow in the
  // search box.
  TypeText("testdrive");
  ASSERT_THAT(Rows(*services.ListBox),
              ElementsAre("QZ RelaySuite Service Classes", "TQZTestDrive"));
  PressKey(ui::vkEscape);  // the search ends, the list has the keys again
  EXPECT_TRUE(services.ListBox->Focused());
  // With the search ended the full list is back. Two steps down from row 0, the heading, reach row
  // 2, where the next check expects the drive.
  for (int i = 0; i < 2; ++i) PressKey(ui::vkDown);  // on from the marked first row
  ASSERT_EQ(services.ListBox->Item(services.ListBox->ItemIndex()), "TQZTestDrive");
  PressKey(ui::vkReturn);
  Settle();
  ASSERT_EQ(shell_->NavStackCount(), 2);
  auto& operations = dynamic_cast<TQZOperationListPage&>(*shell_->NavStackTop()->Frame());
  EXPECT_TRUE(operations.ListBox->Focused());
  // The new page marks row 0 without selecting it, so one step down selects row 1.
  PressKey(ui::vkDown);
  EXPECT_EQ(operations.ListBox->ItemIndex(), 1);
  // Needs the last letter: files_ alone would also match Files_List.
  TypeText("files_g");
  EXPECT_EQ(operations.SearchEdit->Text(), "files_g");
  EXPECT_THAT(Rows(*operations.ListBox), ElementsAre("Files_Get"));
}

// While no item is selected the list marks its first one as current, and Enter did nothing.
// Enter opens the item that the mark is on; a double click off the items still opens none.
TEST_F(ListPagesTest, EnterOpensTheMarkedItemWhileNoneIsSelected) {
  using ui::testing::PressKey;
  using ui::testing::TypeText;
  OpenExplorer();
  // Opens the drive's operations by keyboard alone, so that no row of the new list has been
  // selected yet.
  TypeText("testdrive");
  PressKey(ui::vkEscape);
  for (int i = 0; i < 2; ++i) PressKey(ui::vkDown);
  PressKey(ui::vkReturn);
  Settle();
  ASSERT_EQ(shell_->NavStackCount(), 2);
  auto& operations = dynamic_cast<TQZOperationListPage&>(*shell_->NavStackTop()->Frame());
  // The state under test: no selection, but the mark is on the first row.
  ASSERT_EQ(operations.ListBox->ItemIndex(), -1);
  ASSERT_EQ(operations.ListBox->CurrentIndex(), 0);
  // A double click goes by the selection and not by the mark, so the stack stays at two pages.
  operations.ListBox->DblClick();
  Settle();
  EXPECT_EQ(shell_->NavStackCount(), 2);
  PressKey(ui::vkReturn);
  Settle();
  ASSERT_EQ(shell_->NavStackCount(), 3);
  // Enter fell back to the marked row, the first operation.
  EXPECT_EQ(shell_->NavStackTop()->Caption(), "Files_List");
}

TEST_F(ListPagesTest, ConfiguredServiceShowsConfigured) {
  OpenExplorer();
  TQZServiceItem& mail = Item("TQZTestMail");
  // An API key is enough by itself.
  mail.Component().SetApiKey("key");
  EXPECT_TRUE(mail.IsConfigured());
  shell_->NavigateAsync(TQZOperationListPage::Make(*shell_, mail));
  Settle();
  EXPECT_EQ(shell_->AuthStatusLabel->Caption(), "Configured");
  // Without the key, the client ID, the secret and the redirect URL are all needed; they are set
  // one by one to show that two of the three do not count as configured.
  mail.Component().SetApiKey("");
  mail.Component().SetClientId("id");
  mail.Component().SetSecret("secret");
  EXPECT_FALSE(mail.IsConfigured());  // the redirect URL is missing
  mail.Component().SetRedirectUrl("http://localhost:8080");
  EXPECT_TRUE(mail.IsConfigured());
}

}  // namespace
}  // namespace qz::apiexplorer_testing
