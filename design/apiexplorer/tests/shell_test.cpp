/*
 * Drives the explorer's shell frame and checks the page stack, the breadcrumb, the authentication
 * corner and the service items that result. Navigation is asynchronous: a call such as
 * NavigateAsync leaves a target, and a posted task switches to it later, so the tests call Settle
 * before they look at the new stack. OpenExplorer returns with the service list already shown at
 * the bottom of the stack. Pages and frames that should be freed on the way are watched through
 * ComponentRef, which tests false once its component is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/QZ.Connection.DataTypesTest.h"
#include "design/apiexplorer/QZ.Connection.OperationList.h"
#include "design/apiexplorer/QZ.Connection.ServiceList.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/tests/explorer_fixture.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::apiexplorer_testing {
namespace {

using ::testing::ElementsAre;

// Lists the stack from the bottom up, so the service list comes first and the page on show last.
std::vector<std::string> Captions(const TQZShellFrame& shell) {
  std::vector<std::string> captions;
  for (int i = 0; i < shell.NavStackCount(); ++i) captions.push_back(shell.NavStack(i)->Caption());
  return captions;
}

using ShellTest = ExplorerTest;

TEST_F(ShellTest, ItemsAreComponentsOfTheRegisteredClassesNamedAfterTheClass) {
  TQZShellFrame& shell = OpenExplorer();
  std::vector<std::string> names;
  for (const TQZTypeInfo::TServiceClass& service : TQZTypeInfo::ServiceClasses()) {
    // Services without a component class get no item. The names keep the order of registration,
    // which the loop below relies on when it matches names[i] with Services(i).
    if (service.component_class != nullptr) names.emplace_back(service.component_class->Name());
  }
  ASSERT_EQ(shell.ServiceCount(), static_cast<int>(names.size()));
  for (int i = 0; i < shell.ServiceCount(); ++i) {
    TQZServiceItem& item = *shell.Services(i);
    SCOPED_TRACE(item.Name());
    EXPECT_EQ(item.Name(), names[i]);  // "TQZDataTest", not the unit-qualified type name
    // Compares addresses: the item must refer to the very class object its component reports, not
    // to one of equal name.
    EXPECT_EQ(&item.Component().GetClass(), &item.SvcClass());
    EXPECT_FALSE(item.IsUserComp());
    EXPECT_EQ(item.Component().Owner(), nullptr);
  }
  EXPECT_NE(dynamic_cast<TQZDataTest*>(&Item("TQZDataTest").Component()), nullptr);
  TQZServiceItem& drive = Item("TQZTestDrive");
  EXPECT_NE(dynamic_cast<TQZTestDrive*>(&drive.Component()), nullptr);
  EXPECT_EQ(drive.Description(), "Manages files in a test drive.");
  EXPECT_EQ(Item("TQZTestMail").Description(), "Reads and sends test mail.");
  // Nothing stored: the descriptor's default scopes, no token, not configured.
  EXPECT_THAT(drive.Component().Scopes(), ElementsAre("https://test.invalid/auth/drive"));
  EXPECT_EQ(drive.Component().Token(), "");
  EXPECT_FALSE(drive.IsConfigured());
}

TEST_F(ShellTest, FormatDescriptionEndsWithOneFullStop) {
  struct Row {
    const char* in;
    const char* out;
  };
  // An empty description stays empty instead of becoming a lone full stop, and a stop already
  // there is not doubled.
  for (const Row& row : {Row{"", ""}, Row{"Lists files", "Lists files."},
                         Row{"Lists files.", "Lists files."}, Row{".", "."}}) {
    SCOPED_TRACE(row.in);
    EXPECT_EQ(TQZShellFrame::FormatDescription(row.in), row.out);
  }
}

TEST_F(ShellTest, OpensOnTheServiceList) {
  TQZShellFrame& shell = OpenExplorer();
  ASSERT_EQ(shell.NavStackCount(), 1);
  auto* list = dynamic_cast<TQZServiceListPage*>(shell.NavStackTop()->Frame());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Parent(), shell.PagePanel);
  EXPECT_TRUE(list->Showing());
  EXPECT_FALSE(shell.BackButton->Enabled());
  EXPECT_FALSE(shell.AuthPanel->Visible());  // the service list has no options
  EXPECT_TRUE(shell.NavOne->Visible());
  EXPECT_EQ(shell.NavOne->Caption(), "Services");
  EXPECT_FALSE(shell.NavTwo->Visible());
  EXPECT_FALSE(shell.NavTwoSep->Visible());
}

// Issue #53: a window of the explorer alone takes the frame's smallest size, at which the search
// box and the status corner stay inside.
TEST_F(ShellTest, AtItsSmallestTheSearchBoxAndTheStatusCornerStayInside) {
  TQZShellFrame& shell = OpenExplorer();
  // The constraints go in before the size, so that they already bound the 160 by 120 asked for
  // next.
  form_->SetConstraints(shell.Constraints());
  form_->SetClientSize(160, 120);
  shell.NavigateAsync(TQZOperationListPage::Make(shell, Item("TQZTestDrive")));
  Settle();
  ASSERT_EQ(shell.NavStackCount(), 2);
  EXPECT_GE(shell.Width(), 160);
  EXPECT_TRUE(shell.AuthPanel->Visible());
  EXPECT_GE(shell.AuthPanel->Left(), 0);
  EXPECT_LE(shell.AuthPanel->Left() + shell.AuthPanel->Width(), shell.TopPanel->Width());
  // Covers both pages of the stack: the service list, now hidden, and the operation list above it.
  // The cast to a reference throws std::bad_cast if a page is not a ListPage, so a wrong page type
  // cannot pass unnoticed.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto& page = dynamic_cast<apiexplorer_internal::ListPage&>(*shell.NavStack(i)->Frame());
    const ui::Edit& search = *page.SearchEdit;
    EXPECT_GE(search.Left(), 0);
    EXPECT_LE(search.Left() + search.Width(), shell.PagePanel->Width());
  }
  EXPECT_TRUE(ui::SaveControlToPng(*form_, ui::testing::ArtefactDir() + "/explorer_smallest.png"));
}

// The authentication corner never covers the breadcrumb: at the smallest width and in the
// 320-pixel dock it goes below it, where there is room beside it it stays there.
TEST_F(ShellTest, TheAuthenticationCornerNeverCoversTheBreadcrumb) {
  TQZShellFrame& shell = OpenExplorer();
  form_->SetConstraints(shell.Constraints());
  shell.NavigateAsync(TQZOperationListPage::Make(shell, Item("TQZTestDrive")));
  Settle();
  ASSERT_EQ(shell.NavStackCount(), 2);
  struct Row {
    int width;
    bool below;
  };
  for (const Row& row : {Row{160, true}, Row{320, true}, Row{900, false}}) {
    SCOPED_TRACE(row.width);
    form_->SetClientSize(row.width, 480);
    // Lets pending layout work finish before positions are read.
    Settle();
    ASSERT_TRUE(shell.AuthPanel->Visible());
    for (const ui::Label* label : {shell.NavOne, shell.NavTwoSep, shell.NavTwo}) {
      SCOPED_TRACE(label->Caption());
      EXPECT_TRUE(label->Visible());
      EXPECT_LE(label->Left() + label->Width(), shell.NavPanel->Width());
    }
    const ui::Rect nav = shell.NavPanel->BoundsRect();
    const ui::Rect corner = shell.AuthPanel->BoundsRect();
    // The rectangles are apart when one starts where the other ends or later; equal edges are
    // allowed because right and bottom are exclusive. This accepts the corner beside or below the
    // breadcrumb, and the next check pins which of the two the width calls for.
    EXPECT_TRUE(nav.right <= corner.left || nav.bottom <= corner.top);
    EXPECT_EQ(corner.top >= nav.bottom, row.below);
    EXPECT_LE(corner.right, shell.TopPanel->Width());
    EXPECT_LE(corner.bottom, shell.TopPanel->Height());
  }
  EXPECT_TRUE(ui::SaveControlToPng(*form_, ui::testing::ArtefactDir() + "/explorer_wide.png"));
}

// A target replaced before it was shown is freed.
TEST_F(ShellTest, SecondNavigationBeforeTheTaskRunsWinsAndFreesTheFirstTarget) {
  TQZShellFrame& shell = OpenExplorer();
  std::unique_ptr<TQZShellPage> first = PlainPage("First");
  // Both references are taken before the move, after which first is null.
  rtl::ComponentRef<TQZShellPage> first_ref(first.get());
  rtl::ComponentRef<ui::WinControl> first_frame(first->Frame());
  shell.NavigateAsync(std::move(first));
  shell.NavigateAsync(PlainPage("Second"));
  // Checked before Settle: the second NavigateAsync itself frees the replaced page and its frame,
  // without waiting for the task.
  EXPECT_FALSE(first_ref);
  EXPECT_FALSE(first_frame);
  EXPECT_THAT(Captions(shell), ElementsAre("Services"));  // nothing switches before the task
  Settle();
  EXPECT_THAT(Captions(shell), ElementsAre("Services", "Second"));
  // The task has moved the page from the target to the stack, so no target is left.
  EXPECT_EQ(shell.NavTarget(), nullptr);
  EXPECT_TRUE(shell.NavStackTop()->Frame()->Showing());
  EXPECT_FALSE(shell.NavStack(0)->Frame()->Visible());
  EXPECT_TRUE(shell.BackButton->Enabled());
}

TEST_F(ShellTest, AFrameFreedBeforeItsTaskRunsNavigatesNowhere) {
  auto host = std::make_unique<ui::Form>(nullptr);
  // Built by hand instead of with OpenExplorer, because the frame must die before its first task
  // runs. A new frame already has a target waiting.
  auto* frame = ui::NewOwned<TQZShellFrame>(*host);
  rtl::ComponentRef<TQZShellPage> target(frame->NavTarget());
  ASSERT_TRUE(target);
  host.reset();          // the posted task finds the frame gone
  EXPECT_FALSE(target);  // and the page that was never shown went with it
  // Runs the task that was posted for the destroyed frame; it must end without touching it.
  Settle();
}

TEST_F(ShellTest, BreadcrumbShowsTheFirstFourPagesAndLinksAllButTheTop) {
  TQZShellFrame& shell = OpenExplorer();
  for (const char* caption : {"Two", "Three", "Four", "Five", "Six"}) {
    shell.NavigateAsync(PlainPage(caption));
    // Settles after each page, since a second target set before the task runs would replace the
    // first. The service list and five more pages make six.
    Settle();
  }
  ASSERT_EQ(shell.NavStackCount(), 6);
  const ui::Label* labels[] = {shell.NavOne, shell.NavTwo, shell.NavThree, shell.NavFour};
  // There is one separator fewer than labels: separators[i - 1] stands between labels[i - 1] and
  // labels[i].
  const ui::Label* separators[] = {shell.NavTwoSep, shell.NavThreeSep, shell.NavFourSep};
  const char* captions[] = {"Services", "Two", "Three", "Four"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(labels[i]->Visible());
    EXPECT_EQ(labels[i]->Caption(), captions[i]);
    // Pages deeper than four have no label: all four shown lead somewhere.
    EXPECT_EQ(labels[i]->GetFont().GetColor(), shell.LinkColor());
    EXPECT_EQ(labels[i]->GetCursor(), ui::crHandPoint);
    if (i > 0) {
      EXPECT_TRUE(separators[i - 1]->Visible());
      EXPECT_EQ(separators[i - 1]->GetFont().GetColor(), shell.GrayColor());
      EXPECT_LT(separators[i - 1]->Left(), labels[i]->Left());
      EXPECT_LT(labels[i - 1]->Left(), separators[i - 1]->Left());
    }
  }

  // Index 4 is "Five". The click leads to index 1, so the pages at 2 to 5 have to go.
  rtl::ComponentRef<TQZShellPage> five(shell.NavStack(4));
  shell.NavLabelClick(shell.NavTwo);
  Settle();
  EXPECT_THAT(Captions(shell), ElementsAre("Services", "Two"));
  EXPECT_FALSE(five);  // the pages above the target are freed
  // "Two" is now the top page and loses its link look: plain text colour, taken from the theme,
  // and the default cursor.
  EXPECT_EQ(shell.NavTwo->GetFont().GetColor(), shell.Theming().GetSystemColor(ui::clWindowText));
  EXPECT_EQ(shell.NavTwo->GetCursor(), ui::crDefault);
  EXPECT_FALSE(shell.NavThree->Visible());
  EXPECT_FALSE(shell.NavThreeSep->Visible());

  shell.NavLabelClick(shell.NavTwo);   // the top page's own label changes nothing
  shell.NavLabelClick(shell.NavFour);  // nor does a hidden one
  Settle();
  EXPECT_THAT(Captions(shell), ElementsAre("Services", "Two"));

  shell.BackButtonClick(shell.BackButton);
  Settle();
  EXPECT_THAT(Captions(shell), ElementsAre("Services"));
  EXPECT_FALSE(shell.BackButton->Enabled());
  shell.GoBackAsync();  // nothing below the service list
  Settle();
  EXPECT_THAT(Captions(shell), ElementsAre("Services"));
}

TEST_F(ShellTest, StatusCornerFollowsTheTopPage) {
  TQZShellFrame& shell = OpenExplorer();
  TQZAuthState state = TQZAuthState::asNotConfigured;
  std::vector<bool> asked;
  // The page's callback captures state and asked by reference, so the test can change the answer
  // between calls and see the argument of each one.
  shell.NavigateAsync(std::make_unique<TQZShellPage>(
      "Options", std::make_unique<ui::Frame>(nullptr), nullptr, nullptr, [&](bool open) {
        asked.push_back(open);
        return state;
      }));
  Settle();
  EXPECT_TRUE(shell.AuthPanel->Visible());
  EXPECT_EQ(shell.AuthStatusLabel->Caption(), "Not configured");
  EXPECT_EQ(shell.AuthStatusLabel->GetFont().GetColor(), ui::clRed);
  EXPECT_EQ(shell.AuthOptionsLabel->Caption(), "Authentication options");
  EXPECT_EQ(shell.AuthOptionsLabel->GetFont().GetColor(), shell.LinkColor());

  // Changed before the click, because the corner takes its new text from what the callback returns
  // during the click. No Settle is needed here.
  state = TQZAuthState::asConfigured;
  shell.AuthOptionsLabelClick(shell.AuthOptionsLabel);
  EXPECT_EQ(shell.AuthStatusLabel->Caption(), "Configured");
  EXPECT_EQ(shell.AuthStatusLabel->GetFont().GetColor(), shell.GrayColor());
  shell.ServiceOptionsAsync();
  // The false came from showing the page, which asks for the state without opening the options.
  // The two true values came from the label click and from ServiceOptionsAsync.
  EXPECT_THAT(asked, ElementsAre(false, true, true));
}

TEST_F(ShellTest, ExploredUserComponentComesFirstAndGoesWithItsComponent) {
  TQZShellFrame& shell = OpenExplorer();
  const int registered = shell.ServiceCount();
  // Owns the component under test, as a form in the designer would; the explorer merely refers to
  // it.
  rtl::Component design_form;
  auto* drive = rtl::NewOwned<TQZTestDrive>(design_form);
  drive->SetName("Drive1");

  shell.ExploreComponent(*drive);
  Settle();
  ASSERT_EQ(shell.ServiceCount(), registered + 1);
  TQZServiceItem& item = *shell.Services(0);
  EXPECT_TRUE(item.IsUserComp());
  EXPECT_EQ(item.Name(), "Drive1");
  // The item works on the user's component itself, not on a copy.
  EXPECT_EQ(&item.Component(), drive);
  EXPECT_THAT(Captions(shell), ElementsAre("Services", "Drive1"));
  auto* operations = dynamic_cast<TQZOperationListPage*>(shell.NavStackTop()->Frame());
  ASSERT_NE(operations, nullptr);
  EXPECT_EQ(&operations->Service(), &item);

  shell.ExploreComponent(*drive);  // the same component keeps its item, on a new page
  Settle();
  EXPECT_EQ(shell.ServiceCount(), registered + 1);
  EXPECT_THAT(Captions(shell), ElementsAre("Services", "Drive1"));
  // Fetched again because exploring the component a second time replaced the page, and the earlier
  // pointer belonged to the old one.
  operations = dynamic_cast<TQZOperationListPage*>(shell.NavStackTop()->Frame());

  // The operation list frees itself while the frame walks the stack.
  rtl::ComponentRef<ui::WinControl> operations_frame(operations);
  // After this line drive, item and operations must not be used; operations_frame is there to tell
  // that the page's frame has gone.
  delete drive;
  Settle();
  EXPECT_FALSE(operations_frame);
  EXPECT_EQ(shell.ServiceCount(), registered);
  EXPECT_THAT(Captions(shell), ElementsAre("Services"));
  auto* list = dynamic_cast<TQZServiceListPage*>(shell.NavStackTop()->Frame());
  ASSERT_NE(list, nullptr);
  // The service list was on the stack all along, so its list box must have dropped the entry when
  // the item was removed.
  for (int i = 0; i < list->ListBox->Count(); ++i) EXPECT_NE(list->ListBox->Item(i), "Drive1");
}

TEST_F(ShellTest, ComponentDeletedBeforeItsPageIsShownTakesThePageAlong) {
  TQZShellFrame& shell = OpenExplorer();
  rtl::Component design_form;
  auto* drive = rtl::NewOwned<TQZTestDrive>(design_form);
  shell.ExploreComponent(*drive);
  // Read without a Settle after ExploreComponent, while the operation list is still the target and
  // not yet on the stack.
  rtl::ComponentRef<TQZShellPage> pending(shell.NavTarget());
  ASSERT_TRUE(pending);
  delete drive;  // the operation list waiting to be shown refers to the removed item
  // The page goes as soon as the component is deleted. The Settle after it shows that the task
  // copes with the missing target and leaves the service list in place.
  EXPECT_FALSE(pending);
  Settle();
  EXPECT_THAT(Captions(shell), ElementsAre("Services"));
}

TEST_F(ShellTest, UserComponentWithoutNameIsListedByItsClass) {
  TQZShellFrame& shell = OpenExplorer();
  rtl::Component design_form;
  auto* mail = rtl::NewOwned<TQZTestMail>(design_form);
  shell.ExploreComponent(*mail);
  Settle();
  // The angle brackets set this item apart from the registered service, whose item is called plain
  // "TQZTestMail". The page caption uses the same text.
  EXPECT_EQ(shell.Services(0)->Name(), "<TQZTestMail>");
  EXPECT_EQ(shell.NavStackTop()->Caption(), "<TQZTestMail>");
}

TEST_F(ShellTest, ShowServiceListDropsTheDetailPages) {
  TQZShellFrame& shell = OpenExplorer();
  shell.NavigateAsync(TQZOperationListPage::Make(shell, Item("TQZTestMail")));
  Settle();
  shell.NavigateAsync(PlainPage("Execute"));
  Settle();
  ASSERT_THAT(Captions(shell), ElementsAre("Services", "TQZTestMail", "Execute"));
  // Takes effect at once: unlike the navigation calls above, it is checked without a Settle.
  shell.ShowServiceList();
  EXPECT_THAT(Captions(shell), ElementsAre("Services"));
  EXPECT_TRUE(shell.NavStackTop()->Frame()->Showing());
}

}  // namespace
}  // namespace qz::apiexplorer_testing
