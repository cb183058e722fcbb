// Open and save dialogs: answered by a modal driver in their form, or by the hook without one.
#include "platform/ui/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::ui {
namespace {

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("qz_file_dialog_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(FileDialogTest, SaveDialogTakesTheTypedNameInItsFolder) {
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form& form) {
    auto& dialog = dynamic_cast<FileDialogForm&>(form);
    EXPECT_EQ(form.Caption(), "Save As");
    EXPECT_EQ(dialog.Folder(), dir_.string());
    EXPECT_EQ(dialog.FileName(), (dir_ / "files.json").string());  // the starting name
    dialog.SetEditText("answer");
    EXPECT_TRUE(SaveControlToPng(form, testing::ArtefactDir() + "/save_dialog.png"));
    form.SetModalResult(mrOk);
  });
  driver.Then([](Form& form) { form.SetModalResult(mrCancel); });
  SaveDialog save(nullptr);
  save.SetFileName((dir_ / "files.json").string());
  save.SetDefaultExt("json");
  save.SetFilter("JSON files|*.json|All files|*");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), (dir_ / "answer.json").string());
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName(), (dir_ / "answer.json").string());
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST_F(FileDialogTest, SaveDialogIgnoresAStarAndDotBeforeTheDefaultExtension) {
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form& form) {
    dynamic_cast<FileDialogForm&>(form).SetEditText((dir_ / "page").string());
    form.SetModalResult(mrOk);
  });
  SaveDialog save(nullptr);
  save.SetDefaultExt("*.htm");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), (dir_ / "page.htm").string());
}

TEST_F(FileDialogTest, OpenDialogStartsInItsInitialFolder) {
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form& form) {
    auto& dialog = dynamic_cast<FileDialogForm&>(form);
    EXPECT_EQ(form.Caption(), "Upload");
    EXPECT_EQ(dialog.Folder(), dir_.string());
    dialog.SetEditText((dir_ / "sub" / "photo.png").string());  // an absolute name wins
    form.SetModalResult(mrOk);
  });
  driver.Then([](Form& form) { form.SetModalResult(mrOk); });  // nothing typed: no choice
  OpenDialog open(nullptr);
  open.SetInitialDir(dir_.string());
  open.SetTitle("Upload");
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), (dir_ / "sub" / "photo.png").string());
  open.SetFileName("");
  EXPECT_FALSE(open.Execute());
}

TEST_F(FileDialogTest, HookAnswersWithoutAWindow) {
  testing::ScriptedModalDriver driver;
  std::vector<bool> asked;
  FileDialog::SetHook([&](FileDialog& dialog) {
    asked.push_back(dialog.IsSave());
    if (dialog.IsSave()) return false;
    dialog.SetFileName("/tmp/picked.bin");
    return true;
  });
  OpenDialog open(nullptr);
  SaveDialog save(nullptr);
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), "/tmp/picked.bin");
  EXPECT_FALSE(save.Execute());
  FileDialog::SetHook(nullptr);
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  EXPECT_EQ(driver.Shown(), 0);
}

}  // namespace
}  // namespace qz::ui
