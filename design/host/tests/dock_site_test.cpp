/*
 * Docks plain panels in a site that fills a form, and checks which one shows, how they are laid
 * out and when they are freed. The dock takes each frame over and finds it again by its caption,
 * while weak references held by the tests turn false once a frame is gone.
 */
#include "design/host/dock_site.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::design {
namespace {

class DockSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    form_.SetBounds(0, 0, 400, 300);
    site_->SetParent(&form_);
    site_->SetAlign(ui::Align::alClient);
  }
  // Created without an owner, so the unique_ptr is the only one to free the panel until the dock
  // takes it.
  static std::unique_ptr<ui::WinControl> Frame() {
    return std::make_unique<ui::Panel>(nullptr);
  }

  ui::Form form_{nullptr};
  // Owned by the form, which frees it; the raw pointer only observes, and the form has to be
  // declared first.
  ui::Panel* site_ = ui::NewOwned<ui::Panel>(form_);
};

TEST_F(DockSiteTest, DockedFramesFillTheSiteOneAtATimeAndGoWithTheirWindow) {
  DockSite dock(*site_);
  ui::WinControl& explorer = dock.DockFrame("API Explorer", Frame());
  ui::ComponentRef<ui::WinControl> explorer_ref(&explorer);
  EXPECT_EQ(dock.DockedFrame("API Explorer"), &explorer);
  EXPECT_EQ(dock.DockedFrame("Other"), nullptr);
  EXPECT_EQ(explorer.GetAlign(), ui::Align::alClient);
  EXPECT_EQ(dock.Showing(), "API Explorer");
  // The frame fills the window below its caption bar, and the window the site.
  EXPECT_EQ(dock.Window("API Explorer")->BoundsRect(), site_->ClientRect());
  EXPECT_EQ(explorer.Width(), site_->ClientWidth());
  // A top above zero is the room left for the caption bar.
  EXPECT_GT(explorer.Top(), 0);

  ui::WinControl& second = dock.DockFrame("Notes", Frame());
  EXPECT_EQ(dock.Showing(), "Notes");
  EXPECT_TRUE(dock.ShowDockWindow("API Explorer"));
  EXPECT_EQ(dock.Showing(), "API Explorer");
  EXPECT_FALSE(dock.ShowDockWindow("Missing"));
  EXPECT_EQ(dock.Captions(), (std::vector<std::string>{"API Explorer", "Notes"}));

  // Docking again under a caption frees the frame docked there before.
  ui::ComponentRef<ui::WinControl> second_ref(&second);
  dock.DockFrame("Notes", Frame());
  EXPECT_FALSE(second_ref);

  EXPECT_TRUE(dock.CloseDockWindow("API Explorer"));
  EXPECT_FALSE(explorer_ref);
  // The caption is gone after the first close, so a repeat reports false.
  EXPECT_FALSE(dock.CloseDockWindow("API Explorer"));
  EXPECT_EQ(dock.Captions(), std::vector<std::string>{"Notes"});
  EXPECT_EQ(dock.Showing(), "Notes");
}

TEST_F(DockSiteTest, TheHostEndingFreesTheDockedFrames) {
  ui::ComponentRef<ui::WinControl> frame;
  {
    // The inner scope ends the dock while the form and site live on, so the frame can only have
    // been freed by the dock's end.
    DockSite dock(*site_);
    frame = ui::ComponentRef<ui::WinControl>(&dock.DockFrame("API Explorer", Frame()));
  }
  EXPECT_FALSE(frame);
  EXPECT_EQ(site_->ControlCount(), 0);
}

}  // namespace
}  // namespace qz::design
