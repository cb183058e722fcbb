#include "dialogs/QVDialogStrs.h"

#include <gtest/gtest.h>

#include "dialogs/QVDialogs.h"

namespace qz {
namespace {

// Each test leaves the table in resource-string mode, as the library starts.
struct ModeGuard {
  ~ModeGuard() {
    ChangeQVDialogUseResourceStrings(true);
    ui::ClearResourceStringOverrides();
    InitializeResourceStrings();
  }
};

TEST(QVDialogStrsTest, ResourceModeLooksUpKeysIgnoringCase) {
  ModeGuard guard;
  EXPECT_EQ(GetTranslatedString("Warning"), "Warning");
  EXPECT_EQ(GetTranslatedString("warning"), "Warning");
  EXPECT_EQ(GetTranslatedString("xyz"), "");
  // A replaced record and a localised resource module both change what is shown.
  ReplaceResourceString("Warning", &StrError);
  EXPECT_EQ(GetTranslatedString("Warning"), "Error");
  ui::SetResourceStringOverride(StrInformation.identifier, "Auskunft");
  EXPECT_EQ(GetTranslatedString("Information"), "Auskunft");
  InitializeResourceStrings();  // rebuilt keys are the localised texts now
  EXPECT_EQ(GetTranslatedString("Auskunft"), "Auskunft");
}

TEST(QVDialogStrsTest, TranslationModeKeepsSortedDuplicatesAndTranslatesAlike) {
  ModeGuard guard;
  std::vector<std::string> untouched = {"keep"};
  GetResourceStrings(untouched);
  EXPECT_EQ(untouched, std::vector<std::string>{"keep"});

  ChangeQVDialogUseResourceStrings(false);
  std::vector<std::string> keys;
  GetResourceStrings(keys);
  ASSERT_EQ(keys.size(), 33u);
  EXPECT_TRUE(
      std::is_sorted(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        std::string x = a, y = b;
        for (auto& c : x) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (auto& c : y) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return x < y;
      }));
  for (const char* twice :
       {"Change Password", "Change your password", "Enter and confirm your new password."}) {
    EXPECT_EQ(std::count(keys.begin(), keys.end(), twice), 2) << twice;
  }
  EXPECT_EQ(GetTranslatedString("xyz"), "xyz");
  ReplaceResourceString("Error", std::string("Fehler"));
  EXPECT_EQ(GetTranslatedString("error"), "Fehler");
  ReplaceResourceString("Change Password", std::string("Kennwort ändern"));
  EXPECT_EQ(GetTranslatedString(ui::LoadResString(StrChangePasswordDialogTitle)),
            "Kennwort ändern");
  EXPECT_EQ(GetTranslatedString(ui::LoadResString(StrConfirmPasswordDialogTitle)),
            "Kennwort ändern");
  // The same mode again keeps translations; a switch loses them.
  ChangeQVDialogUseResourceStrings(false);
  EXPECT_EQ(GetTranslatedString("Error"), "Fehler");
  ChangeQVDialogUseResourceStrings(true);
  ChangeQVDialogUseResourceStrings(false);
  EXPECT_EQ(GetTranslatedString("Error"), "Error");
}

TEST(QVDialogsTest, MessageButtonsConvertByOrdinal) {
  for (int i = mbYes; i <= mbClose; ++i) {
    EXPECT_EQ(static_cast<int>(ToCommonButton(static_cast<TMsgDlgBtn>(i))), i);
  }
  EXPECT_EQ(ToCommonButton(mbClose), cbClose);
  EXPECT_EQ(ToCommonButtons(TMsgDlgButtons{mbHelp, mbOK}), (TCommonButtons{cbOK, cbHelp}));
}

}  // namespace
}  // namespace qz
