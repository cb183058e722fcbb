/*
 * Opens the folder dialog through `TFileUtils::BrowseForFolder` and answers it from a script. The
 * fixture prepares the GUI, installs the picker and makes two folders. Each row then queues its
 * action before the call that shows the dialog, and compares the result, the folder handed back
 * and what the dialog displayed.
 */
#include "apps/shared/folder_picker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "apps/shared/FileUtils.h"
#include "platform/ui/folder_dialog.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/modal_watchdog.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

class FolderPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The GUI set-up has to come before the driver and the watchdog, which is why those are
    // optionals filled in here.
    ui::testing::EnsureGuiForTests();
    driver_.emplace();
    watchdog_.emplace();
    InstallFolderPicker();
    fs::create_directory(dir_.path() / "start");
    fs::create_directory(dir_.path() / "other");
  }
  // The picker is set through a static function and would otherwise outlast this fixture.
  void TearDown() override { TFileUtils::SetFolderPicker(nullptr); }
  std::string Path(const char* name) const { return (dir_.path() / name).string(); }

  qz::testing::TempDir dir_;
  // Made once the headless set-up is in place.
  std::optional<ui::testing::ScriptedModalDriver> driver_;
  std::optional<ui::testing::ModalWatchdog> watchdog_;
};

TEST_F(FolderPickerTest, ShowsTheCaptionAndFolderAndReturnsTheOneChosen) {
  struct Row {
    const char* name;
    std::function<void(ui::FolderDialog&)> act;
    bool result;
    // The folder expected after the call; a cancelled dialog must leave the starting one
    // unchanged.
    std::string folder;
  };
  const Row kRows[] = {
      {"confirmed as shown", [](ui::FolderDialog& d) { d.SetModalResult(ui::mrOk); }, true,
       Path("start")},
      {"typed into the edit box",
       [&](ui::FolderDialog& d) {
         d.SetEditText(Path("other"));
         d.SetModalResult(ui::mrOk);
       },
       true, Path("other")},
      {"cancelled", [](ui::FolderDialog& d) { d.SetModalResult(ui::mrCancel); }, false,
       Path("start")},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    std::string caption, shown;
    // Queued beforehand because the call below does not return until the dialog is closed. The
    // captured locals are still alive when the action runs.
    driver_->Then([&](ui::Form& form) {
      watchdog_->Watch(form);
      // A form of another type makes this cast throw instead of being answered by mistake.
      auto& dialog = dynamic_cast<ui::FolderDialog&>(form);
      caption = dialog.Caption();
      shown = dialog.Folder();
      row.act(dialog);
    });
    // Goes in as the folder to show and comes out as the one chosen, so it is reset for each row.
    std::string folder = Path("start");
    EXPECT_EQ(TFileUtils::BrowseForFolder(0, "Choose the folder", folder), row.result);
    EXPECT_EQ(folder, row.folder);
    EXPECT_EQ(caption, "Choose the folder");
    EXPECT_EQ(shown, Path("start"));
  }
  EXPECT_EQ(driver_->Unscripted(), 0);
  EXPECT_FALSE(watchdog_->Fired());
}

}  // namespace
}  // namespace qz
