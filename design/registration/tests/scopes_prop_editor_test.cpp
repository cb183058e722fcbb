// The wrappers' Scopes editor, loaded with its package and driven through the scopes dialog.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/QZ.Connection.ScopesEditor.h"
#include "platform/ide/designer.h"
#include "platform/ide/package_loader.h"
#include "platform/ide/property_editor.h"
#include "platform/ide/registry.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::design {
namespace {

using ide::TPropertyAttribute;

class ScopesPropEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    loader_.Load(QZ_DCLCLOUDWRAP);
    form_ = &designer_.CreateDesignForm("Form1");
  }

  const rtl::ClassInfo& WrapperClass(std::string_view name) const {
    for (const rtl::ClassInfo* c : registry_.PageClasses("QZ Connection Wrappers")) {
      if (c->Name() == name) return *c;
    }
    throw std::runtime_error("no class " + std::string(name));
  }
  rtl::Component* NewWrapper(std::string_view class_name) {
    return designer_.CreateComponent(WrapperClass(class_name), *form_);
  }
  // The editor the registry gives the Scopes of `looked_up` (by default the first selected
  // component's class), on the selection.
  std::unique_ptr<ide::TPropertyEditor> ScopesEditor(std::vector<rtl::Component*> selection,
                                                     const rtl::ClassInfo* looked_up = nullptr) {
    const rtl::ClassInfo& cls = looked_up ? *looked_up : selection.front()->GetClass();
    const rtl::PropertyInfo& scopes = *cls.FindProperty("Scopes");
    const ide::TPropertyEditorClass* editor = registry_.FindPropertyEditor(cls, scopes);
    if (editor == nullptr) throw std::runtime_error("no Scopes editor");
    return (*editor)(designer_, std::move(selection), scopes);
  }
  static std::string Scopes(rtl::Component* wrapper) {
    rtl::PropertyValue value;
    EXPECT_TRUE(rtl::GetPublishedProperty(*wrapper, "Scopes", value));
    return std::get<std::string>(value);
  }
  // Ticks the last box the dialog shows, then presses `button`.
  static ui::testing::ScriptedModalDriver::Step TickLastAndPress(std::string button) {
    return [button](ui::Form& form) {
      auto& dialog = dynamic_cast<TQZScopesEditorDialog&>(form);
      const int count = dialog.ScopesPanel->ControlCount();
      auto* last = dynamic_cast<ui::CheckBox*>(dialog.ScopesPanel->Controls(count - 1));
      last->SetChecked(!last->Checked());
      EXPECT_TRUE(ui::testing::PressButton(form, button));
    };
  }

  ide::Registry registry_;
  ide::PackageLoader loader_{registry_};
  ide::Designer designer_;
  rtl::Component* form_ = nullptr;
};

TEST_F(ScopesPropEditorTest, OpensADialogAndDoesNotUnfoldTheList) {
  auto editor = ScopesEditor({NewWrapper("TQZGTasksWrapper")});
  EXPECT_TRUE(editor->GetAttributes().Contains(TPropertyAttribute::paDialog));
  EXPECT_FALSE(editor->GetAttributes().Contains(TPropertyAttribute::paSubProperties));
}

TEST_F(ScopesPropEditorTest, CancelChangesNothingAndOkCountsAChangeEvenWithoutOne) {
  rtl::Component* wrapper = NewWrapper("TQZGDriveWrapper");
  const int created = designer_.ModifiedCount();
  const std::string before = Scopes(wrapper);
  ui::testing::ScriptedModalDriver driver;
  driver.Then(TickLastAndPress("Cancel"));
  driver.Then([&](ui::Form& form) {
    EXPECT_EQ(form.Caption(), "Scopes Editor: " + wrapper->Name());
    EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/scopes_prop_editor.png"));
    EXPECT_TRUE(ui::testing::PressButton(form, "Ok"));
  });
  auto editor = ScopesEditor({wrapper});
  editor->Edit();
  EXPECT_EQ(Scopes(wrapper), before);
  EXPECT_EQ(designer_.ModifiedCount(), created);
  editor->Edit();
  EXPECT_EQ(Scopes(wrapper), before);
  EXPECT_EQ(designer_.ModifiedCount(), created + 1);
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST_F(ScopesPropEditorTest, WithTwoWrappersSelectedOnlyTheFirstChanges) {
  rtl::Component* first = NewWrapper("TQZGCalendarsWrapper");
  rtl::Component* second = NewWrapper("TQZGCalendarsWrapper");
  const std::string before = Scopes(first);
  ASSERT_EQ(Scopes(second), before);
  ui::testing::ScriptedModalDriver driver;
  driver.Then(TickLastAndPress("Ok"));
  auto editor = ScopesEditor({first, second});
  const int count = designer_.ModifiedCount();
  editor->Edit();
  EXPECT_NE(Scopes(first), before);
  EXPECT_EQ(Scopes(second), before);
  EXPECT_EQ(designer_.ModifiedCount(), count + 1);
}

TEST_F(ScopesPropEditorTest, ANonWrapperIsAnInvalidTypecast) {
  rtl::Component* plain = rtl::Component::CreateOwned<rtl::Component>(*form_);
  auto editor = ScopesEditor({plain}, &WrapperClass("TQZGDriveWrapper"));
  ui::testing::ScriptedModalDriver driver;
  try {
    editor->Edit();
    FAIL() << "no exception";
  } catch (const rtl::InvalidCast& e) {
    EXPECT_STREQ(e.what(), "Invalid class typecast");
  }
  EXPECT_EQ(driver.Shown(), 0);
}

}  // namespace
}  // namespace qz::design
