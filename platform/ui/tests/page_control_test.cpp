// The page control's tabs and sheets, and the notebook's pages.
#include "platform/ui/page_control.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/notebook.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// Drives two containers that show one child page at a time, the tabbed page control and the
// notebook, on a form of 300 x 200. Each test adds pages, switches between them by click, index or
// name, and checks that the active page and the pages' visibility change together. Requests for a
// page that cannot be shown must leave the current one in place.
class PageControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_.SetClientSize(300, 200);
  }
  Form form_{nullptr};
};

TEST_F(PageControlTest, TabsShowTheirSheetAndHiddenTabsAreSkipped) {
  auto* pages = NewOwned<PageControl>(form_);
  pages->SetParent(&form_);
  pages->SetBounds(0, 0, 300, 200);
  int changes = 0;
  pages->OnChange = [&](Object*) { ++changes; };
  TabSheet* first = pages->AddSheet("Visual Editor");
  TabSheet* second = pages->AddSheet("&Options");
  EXPECT_EQ(pages->ActivePage(), first);
  EXPECT_TRUE(first->Visible());
  EXPECT_FALSE(second->Visible());
  const Rect display = pages->DisplayRect();
  // The hidden sheet is laid out as well, so it already fills the display area when its tab is
  // chosen.
  EXPECT_EQ(first->BoundsRect(), display);
  EXPECT_EQ(second->BoundsRect(), display);

  const Rect tab = pages->TabRect(second);
  // The click below is aimed from this rectangle, so an empty one ends the test here.
  ASSERT_FALSE(tab.IsEmpty());
  EXPECT_GE(tab.left, pages->TabRect(first).right);
  pages->MouseDown(MouseButton::mbLeft, 0, tab.left + 2, tab.top + 5);
  EXPECT_EQ(pages->ActivePage(), second);
  EXPECT_TRUE(second->Visible());
  EXPECT_FALSE(first->Visible());
  EXPECT_TRUE(SaveControlToPng(form_, testing::ArtefactDir() + "/page_control.png"));

  second->SetTabVisible(false);  // the shown sheet loses its tab: the first visible one shows
  EXPECT_EQ(pages->ActivePage(), first);
  EXPECT_TRUE(pages->TabRect(second).IsEmpty());
  // A sheet without a tab cannot be made active, so this request changes nothing.
  pages->SetActivePage(second);
  EXPECT_EQ(pages->ActivePage(), first);
  // The handler was attached before any sheet existed: the first sheet becoming active, the click
  // and the fall back to first make three.
  EXPECT_EQ(changes, 3);
}

TEST_F(PageControlTest, NotebookShowsOnePageByIndexOrName) {
  auto* book = NewOwned<Notebook>(form_);
  book->SetParent(&form_);
  book->SetBounds(10, 10, 200, 100);
  NotebookPage* simple = book->AddPage("SimplePage");
  NotebookPage* ext = book->AddPage("ExtPage");
  EXPECT_EQ(book->PageIndex(), 0);
  EXPECT_EQ(book->ActivePage(), "SimplePage");
  EXPECT_TRUE(simple->Visible());
  EXPECT_FALSE(ext->Visible());
  EXPECT_EQ(ext->Width(), 200);
  EXPECT_EQ(ext->Height(), 100);
  book->SetActivePage("ExtPage");
  EXPECT_EQ(book->PageIndex(), 1);
  EXPECT_TRUE(ext->Visible());
  EXPECT_FALSE(simple->Visible());
  // Neither an unknown name nor index 5, with only 0 and 1 in use, moves the notebook off its
  // page.
  book->SetActivePage("NoSuchPage");
  book->SetPageIndex(5);
  EXPECT_EQ(book->ActivePage(), "ExtPage");
}

}  // namespace
}  // namespace qz::ui
