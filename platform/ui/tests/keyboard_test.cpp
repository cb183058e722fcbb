// The keyboard as the platform's dialogs have it, typed through the layer: Alt with an accelerator.
#include "platform/ui/testing/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

using testing::PressKey;
using testing::TypeText;

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_.SetClientSize(400, 300);
  }
  template <class T>
  T* Add(int top, const std::string& caption = {}) {
    auto* control = NewOwned<T>(form_);
    control->SetParent(&form_);
    control->SetBounds(10, top, 200, 22);
    if (!caption.empty()) control->SetCaption(caption);
    return control;
  }
  void Show() {
    form_.Show();
    ASSERT_TRUE(testing::ActivateForm(form_));
  }
  Form form_{nullptr};
};

// Issue 54: Alt+E typed "e" into the focused edit instead of moving to the labelled one.
TEST_F(KeyboardTest, AltWithAnAcceleratorFocusesTheLabelledControlAndTypesNothing) {
  auto* name = Add<Edit>(10);
  auto* label = Add<Label>(40, "&Email address");
  auto* email = Add<Edit>(60);
  label->SetFocusControl(email);
  Show();
  name->SetFocus();
  TypeText("Ann");
  PressKey('E', ssAlt);
  EXPECT_TRUE(email->Focused());
  TypeText("a@b");
  EXPECT_EQ(name->Text(), "Ann");
  EXPECT_EQ(email->Text(), "a@b");
}

}  // namespace
}  // namespace qz::ui
