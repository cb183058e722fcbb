// The input query: the prompt and value shown, the masked edit, OK and Cancel.
#include "platform/ui/input_query.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::ui {
namespace {

// The callback returns true at the first Edit, which ends the walk with `found` set. For any other
// control the cast sets `found` back to null, so a form without an edit gives null.
Edit* FindEdit(Form& form) {
  Edit* found = nullptr;
  form.ForEachDescendant([&](Control& c) {
    found = dynamic_cast<Edit*>(&c);
    return found != nullptr;
  });
  return found;
}

TEST(InputQueryTest, MaskedQueryShowsTheValueHiddenAndReturnsTheNewOne) {
  testing::EnsureGuiForTests();
  testing::ScriptedModalDriver driver;
  // The three steps are queued before any query runs and answer the three calls below in order:
  // OK, Cancel, OK.
  driver.Then([](Form& form) {
    EXPECT_EQ(form.Caption(), "API Key");
    // The walk's own result serves as the test: it is true once a label with this exact caption
    // turns up.
    EXPECT_TRUE(form.ForEachDescendant([](Control& c) {
      return dynamic_cast<Label*>(&c) != nullptr && c.Caption() == "Please specify API Key";
    }));
    Edit* edit = FindEdit(form);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text(), "old-key");
    EXPECT_NE(edit->PasswordChar(), 0);
    EXPECT_EQ(form.ActiveControl(), edit);
    EXPECT_TRUE(SaveControlToPng(form, testing::ArtefactDir() + "/masked_input_query.png"));
    edit->SetText("AIza-new");
    EXPECT_TRUE(testing::PressButton(form, "OK"));
  });
  driver.Then([](Form& form) {
    FindEdit(form)->SetText("typed, then cancelled");
    EXPECT_TRUE(testing::PressButton(form, "Cancel"));
  });
  driver.Then([](Form& form) {
    // The unmasked query shows its text, and OK on an empty edit still counts as an answer: the
    // call returns true and `key` goes from "AIza-new" to "".
    EXPECT_EQ(FindEdit(form)->PasswordChar(), 0);
    FindEdit(form)->SetText("");
    EXPECT_TRUE(testing::PressButton(form, "OK"));
  });
  std::string key = "old-key";
  EXPECT_TRUE(MaskedInputQuery("API Key", "Please specify API Key", key));
  EXPECT_EQ(key, "AIza-new");
  EXPECT_FALSE(MaskedInputQuery("API Key", "Please specify API Key", key));
  // The text typed before Cancel is dropped.
  EXPECT_EQ(key, "AIza-new");
  EXPECT_TRUE(InputQuery("Name", "Name:", key));
  EXPECT_EQ(key, "");
  EXPECT_EQ(driver.Unscripted(), 0);
}

}  // namespace
}  // namespace qz::ui
