// Open and save dialogs: answered by a modal driver in their form, or by the hook without one.
#include "platform/ui/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::ui {
namespace {

// Gives each test a temporary folder named after it, created before and removed with its contents
// afterwards, so that tests do not see each other's files.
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
  // Steps are queued before Execute and used up one per form shown: this one answers the first
  // Execute, the cancelling one below the second.
  driver.Then([&](Form& form) {
    auto& dialog = dynamic_cast<FileDialogForm&>(form);
    EXPECT_EQ(form.Caption(), "Save As");
    EXPECT_EQ(dialog.Folder(), dir_.string());
    EXPECT_EQ(dialog.FileName(), (dir_ / "files.json").string());  // the starting name
    // Typed without folder or extension, so the result is built from three parts: the folder
    // shown, "answer" and the default extension, giving answer.json in dir_.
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
  // A cancel keeps the name from the earlier successful run.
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
  // The default extension may be given as a mask: "*.htm" must add ".htm" to "page", not the star.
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
    // The folder "sub" was never created; without a must-exist option the name is accepted anyway.
    dialog.SetEditText((dir_ / "sub" / "photo.png").string());  // an absolute name wins
    form.SetModalResult(mrOk);
  });
  driver.Then([](Form& form) { form.SetModalResult(mrOk); });  // nothing typed: no choice
  OpenDialog open(nullptr);
  open.SetInitialDir(dir_.string());
  open.SetTitle("Upload");
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), (dir_ / "sub" / "photo.png").string());
  // Clears the name left by the first run, so that the second starts with nothing typed.
  // Confirming an empty name counts as no choice and Execute returns false.
  open.SetFileName("");
  EXPECT_FALSE(open.Execute());
}

// Tells whether a label with exactly this caption sits anywhere inside the form. The warning's
// text is matched as a whole, line breaks included.
bool HasLabel(const Form& form, const std::string& caption) {
  return form.ForEachDescendant(
      [&](Control& c) { return dynamic_cast<Label*>(&c) != nullptr && c.Caption() == caption; });
}

// A confirmed name that the options refuse brings a warning and the dialog stays open; a name
// they accept closes it.
TEST_F(FileDialogTest, MustExistOptionsRefuseAMissingFolderOrFile) {
  const std::filesystem::path sub = dir_ / "sub";
  std::filesystem::create_directories(sub / "inner");
  { std::ofstream(sub / "there.txt") << "x"; }
  const std::string missing_folder = (dir_ / "nowhere" / "gone.txt").string();
  // The warning is the full name followed by this text, so for "gone.txt" it begins with the path
  // inside the folder shown.
  const std::string file_not_found =
      "\nFile not found.\nPlease verify the correct file name was given.";
  const std::string folder_not_found =
      "\nDirectory not found.\nPlease verify the correct directory name was given.";
  struct Row {
    const char* name;
    OpenOptions options;
    std::string typed;    // in the folder shown, or absolute
    std::string warning;  // empty: accepted
  };
  // A folder does not count as an existing file, and ofPathMustExist alone ignores a missing file
  // as long as its folder exists. With both options a missing folder is reported as such, so the
  // folder check comes before the file check.
  const Row rows[] = {
      {"file must exist, missing file", ofFileMustExist, "gone.txt",
       (sub / "gone.txt").string() + file_not_found},
      {"file must exist, missing folder", ofFileMustExist, missing_folder,
       missing_folder + file_not_found},
      {"file must exist, a folder", ofFileMustExist, "inner",
       (sub / "inner").string() + file_not_found},
      {"path must exist, missing folder", ofPathMustExist, missing_folder,
       missing_folder + folder_not_found},
      {"path must exist, missing file", ofPathMustExist, "gone.txt", ""},
      {"both, missing folder", ofPathMustExist | ofFileMustExist, missing_folder,
       missing_folder + folder_not_found},
      {"both, existing file", ofPathMustExist | ofFileMustExist, "there.txt", ""},
      {"none, missing folder", ofHideReadOnly, missing_folder, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh driver for each row keeps the counts of shown and unscripted forms separate.
    testing::ScriptedModalDriver driver;
    driver.Then([&](Form& form) {
      auto& dialog = dynamic_cast<FileDialogForm&>(form);
      dialog.SetEditText(row.typed);
      // The result has to be set before CloseQuery is asked, because the name is checked when the
      // dialog is being confirmed.
      form.SetModalResult(mrOk);
      // For a refused name this call shows the warning as a second modal form, and the step queued
      // below answers it before CloseQuery returns.
      EXPECT_EQ(dialog.CloseQuery(), row.warning.empty());
      // Refused: an existing file closes the dialog when the modal loop asks again.
      if (!row.warning.empty()) dialog.SetEditText("there.txt");
    });
    if (!row.warning.empty()) {
      // Queued before Execute although it runs inside the first step, since the warning appears
      // while that step is still busy.
      driver.Then([&](Form& form) {
        EXPECT_EQ(form.Caption(), "Open");
        EXPECT_TRUE(HasLabel(form, row.warning));
        EXPECT_TRUE(testing::PressButton(form, "OK"));
      });
    }
    OpenDialog open(nullptr);
    open.SetInitialDir(sub.string());
    open.SetOptions(row.options);
    ASSERT_TRUE(open.Execute());
    // Joining an absolute path replaces the left side, so row.typed works here both as a bare name
    // and as a whole one.
    EXPECT_EQ(open.FileName(), row.warning.empty() ? (sub / row.typed).string()
                                                   : (sub / "there.txt").string());
    // A refusal shows two forms, the dialog and its warning. Asking again after the refusal reuses
    // the open dialog and adds none.
    EXPECT_EQ(driver.Shown(), row.warning.empty() ? 1 : 2);
    EXPECT_EQ(driver.Unscripted(), 0);
  }
}

// A whole name of an existing file in another folder is chosen there.
TEST_F(FileDialogTest, AWholeNameOfAnExistingFileElsewhereIsThatFile) {
  std::filesystem::create_directories(dir_ / "sub");
  { std::ofstream(dir_ / "sub" / "there.txt") << "x"; }
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form& form) {
    auto& dialog = dynamic_cast<FileDialogForm&>(form);
    dialog.SetEditText((dir_ / "sub" / "there.txt").string());
    // The dialog moves to the named folder as soon as the text is set, before it is confirmed, so
    // the must-exist check looks at the file there.
    EXPECT_EQ(dialog.Folder(), (dir_ / "sub").string());
    form.SetModalResult(mrOk);
  });
  OpenDialog open(nullptr);
  open.SetInitialDir(dir_.string());
  open.SetOptions(ofFileMustExist);
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), (dir_ / "sub" / "there.txt").string());
  EXPECT_EQ(driver.Unscripted(), 0);
}

// Execute tells whether the chosen file's extension is not the default one.
TEST_F(FileDialogTest, ExtensionDifferentFollowsTheChosenFile) {
  struct Row {
    const char* default_ext;
    const char* chosen;
    bool different;
  };
  // Extensions are compared without regard to case and with the mask's star and dot removed. A
  // name with no extension differs from "txt", while an empty default never reports a difference.
  const Row rows[] = {
      {"txt", "/data/a.txt", false}, {"*.txt", "/data/a.TXT", false},
      {"txt", "/data/a.htm", true},  {"txt", "/data/a", true},
      {"", "/data/a.htm", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.chosen);
    // The hook is shared by all file dialogs and refers to this iteration's row, so it is set anew
    // on each pass and removed after the loop.
    FileDialog::SetHook([&](FileDialog& dialog) {
      dialog.SetFileName(row.chosen);
      return true;
    });
    OpenDialog open(nullptr);
    // A new dialog starts with ofHideReadOnly as its one option.
    EXPECT_EQ(open.Options(), ofHideReadOnly);
    open.SetDefaultExt(row.default_ext);
    // The flag starts out as the opposite of what is expected, so Execute must really set it or
    // clear it; leaving the options alone would fail each row.
    open.SetOptions(row.different ? ofFileMustExist : ofFileMustExist | ofExtensionDifferent);
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.Options(),
              row.different ? ofFileMustExist | ofExtensionDifferent : ofFileMustExist);
  }
  FileDialog::SetHook(nullptr);
}

TEST_F(FileDialogTest, HookAnswersWithoutAWindow) {
  testing::ScriptedModalDriver driver;
  std::vector<bool> asked;
  FileDialog::SetHook([&](FileDialog& dialog) {
    // Open and save dialogs go through the same hook, and IsSave is how it tells them apart.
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
  // The hook refers to the local vector, so it must be gone before this test returns.
  FileDialog::SetHook(nullptr);
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  EXPECT_EQ(driver.Shown(), 0);
}

}  // namespace
}  // namespace qz::ui
