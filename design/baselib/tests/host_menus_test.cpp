// dclbaselib loaded into the host's window as the program loads it, and its entries used as a
// user does: the Tools command opens the settings, the help entries open their files, and the
// About box lists the package with its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "design/baselib/pPXTCst.h"
#include "design/host/about_box_form.h"
#include "design/host/host_window.h"
#include "platform/ide/package_loader.h"
#include "platform/registry/registry_key.h"
#include "platform/ui/canvas.h"
#include "platform/ui/file_opener.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/menu_choices.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::design {
namespace {

using ui::testing::MenuChoices;

enum TopMenu { kView, kTools, kHelp };

// What the About box shows of the package, checked as it shows.
void CheckAboutBox(ui::Form& form) {
  auto* about = dynamic_cast<AboutBoxForm*>(&form);
  ASSERT_NE(about, nullptr);
  ProductList& products = *about->products;
  ASSERT_EQ(products.Entries().size(), 1u);
  EXPECT_EQ(products.Entries()[0].title, sPXTPackageName());
  EXPECT_EQ(products.Entries()[0].description, sPXTAboutDescription());
  const ui::Rect picture = products.PictureRect(0);
  ASSERT_EQ(picture.Width(), 32);
  // The picture's ink on the list's window colour.
  const std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(products);
  int ink = 0;
  for (int y = picture.top; y < picture.bottom; ++y) {
    for (int x = picture.left; x < picture.right; ++x)
      ink += shot->GetCanvas().GetPixel(x, y) != ui::ColorToRGB(ui::clWindow);
  }
  EXPECT_GT(ink, 300);
  EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/about_dclbaselib.png"));
}

// A current user's registry in a fresh folder whose host root holds two of the family's help
// files; the host's window made, then the package loaded into it.
class HostMenusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ui::testing::EnsureGuiForTests(); }
  void SetUp() override {
    const std::filesystem::path docs = dir_.path() / "ide" / "Help" / "Doc";
    std::filesystem::create_directories(docs);
    for (const char* file : {"PXTCommon.pdf", "PXTHtml.pdf"}) std::ofstream(docs / file) << "%PDF";
    registry::RegistryKey::OpenForWriting(registry::Store::CurrentUser(),
                                          "Software\\Embarcadero\\BDS\\37.0")
        .WriteString("RootDir", (dir_.path() / "ide").string());
    window_ = std::make_unique<HostWindow>(registry_);
    window_->LoadPackages(loader_, {QZ_DCLBASELIB});
    window_->Show();
  }
  void TearDown() override { window_.reset(); }

  void Open(TopMenu menu) {
    MenuBar& bar = window_->MenuBarView();
    const ui::Rect item = bar.ItemRect(menu);
    ui::testing::ClickAt(bar, ui::testing::CenterOf(item));
  }

  qz::testing::TempDir dir_;
  qz::testing::ScopedEnvironment config_{"XDG_CONFIG_HOME", (dir_.path() / "config").string()};
  ide::Registry registry_;
  ide::PackageLoader loader_{registry_};  // outlives the window
  std::unique_ptr<HostWindow> window_;
};

// Tools showed only "Configure Tools...".
TEST_F(HostMenusTest, ToolsCommandStandsAboveTheToolsItemAndOpensTheSettings) {
  MenuChoices choices({"Configure PXT VCL Options..."});
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    EXPECT_EQ(form.Caption(), sPXTSharedName() + " Settings");
    EXPECT_TRUE(ui::testing::PressButton(form, "Cancel"));
  });
  Open(kTools);
  ASSERT_EQ(choices.offered.size(), 1u);
  EXPECT_EQ(choices.offered[0],
            (std::vector<std::string>{"Configure PXT VCL Options...", "-", "Configure Tools..."}));
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(driver.Unscripted(), 0);
}

// The family's help entries were not in the Help menu.
TEST_F(HostMenusTest, HelpEntriesOfTheFilesPresentOpenTheirFile) {
  std::vector<std::string> opened;
  ui::SetFileLauncher([&](const std::string& file) {
    opened.push_back(file);
    return true;
  });
  {
    MenuChoices choices({"Third-Party Help", "PXT HTML Controls Help"});
    Open(kHelp);
    ASSERT_EQ(choices.offered.size(), 2u);
    EXPECT_EQ(choices.offered[0], (std::vector<std::string>{"Third-Party Help", "About..."}));
    EXPECT_EQ(choices.offered[1],
              (std::vector<std::string>{"PXT Common Library Help", "PXT HTML Controls Help"}));
  }
  ui::SetFileLauncher(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{
                        (dir_.path() / "ide" / "Help" / "Doc" / "PXTHtml.pdf").string()});
}

// A help file that no program could be opened for says so, naming the file.
TEST_F(HostMenusTest, AHelpFileThatCannotBeOpenedSaysSo) {
  ui::SetFileLauncher([](const std::string&) { return false; });
  const std::string file = (dir_.path() / "ide" / "Help" / "Doc" / "PXTHtml.pdf").string();
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& box) {
    EXPECT_TRUE(box.ForEachDescendant([&](ui::Control& c) {
      return c.Caption() ==
             "The help file " + file + " could not be opened: no program to show it was found.";
    }));
    EXPECT_TRUE(ui::testing::PressButton(box, "OK"));
  });
  {
    MenuChoices choices({"Third-Party Help", "PXT HTML Controls Help"});
    Open(kHelp);
  }
  ui::SetFileLauncher(nullptr);
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(driver.Unscripted(), 0);
}

// Help > About... showed a bare box without the package's entry and picture.
TEST_F(HostMenusTest, AboutListsThePackageWithItsPicture) {
  MenuChoices choices({"About..."});
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    CheckAboutBox(form);
    EXPECT_TRUE(ui::testing::PressButton(form, "OK"));
    form.SetModalResult(ui::mrOk);  // closes it also when the checks stopped early
  });
  Open(kHelp);
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(driver.Unscripted(), 0);
}

}  // namespace
}  // namespace qz::design
