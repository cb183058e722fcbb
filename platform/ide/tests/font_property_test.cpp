// The font property's editor: "..." runs the font dialog (answered by a modal driver) on the first
// selected component's font and gives the choice to every selected component. A value is shown
// (visual) only while every selected component holds the same one.
#include <gtest/gtest.h>

#include <string>

#include "platform/ide/designer.h"
#include "platform/ide/property_editor.h"
#include "platform/ui/font_dialog.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::ide {
namespace {

// Publishes one object property and one text property, so the same pair of components can show how
// editors compare references, font values and strings.
class Labelled : public rtl::Component {
  QZ_CLASS(Labelled)
  using rtl::Component::Component;
  ui::Font font;
  std::string caption;
};
// Font leaves both function slots null and hands out the address of the member itself, so an
// editor works on the component's own font object. Caption can only be read through its property,
// which is why the tests assign the field. The casts are unchecked: these functions must be given
// a Labelled.
QZ_DEFINE_COMPONENT_CLASS(
    Labelled, rtl::Component,
    {rtl::PropertyInfo{"Font", nullptr, nullptr, "TFont",
                       [](rtl::Object& o) -> rtl::Object* { return &static_cast<Labelled&>(o).font; }},
     rtl::PropertyInfo{"Caption",
                       [](const rtl::Object& o) -> rtl::PropertyValue {
                         return static_cast<const Labelled&>(o).caption;
                       },
                       nullptr, "TCaption"}})

class FontPropertyTest : public ::testing::Test {
 protected:
  // Only the first component gets a font here. The second keeps its default, and the last test
  // relies on the two differing at the start.
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    first_ = static_cast<Labelled*>(designer_.CreateComponent(Labelled::StaticClass(), form_));
    second_ = static_cast<Labelled*>(designer_.CreateComponent(Labelled::StaticClass(), form_));
    first_->font.SetName("DejaVu Sans");
    first_->font.SetSize(9);
  }
  // Builds a fresh editor on each call. first_ must lead the list, because the dialog opens with
  // the font of the first component.
  TFontProperty Editor() {
    return TFontProperty(designer_, {first_, second_}, *Labelled::StaticClass().FindProperty("Font"));
  }

  // Must stay above form_, whose initializer already calls it; members are initialized in
  // declaration order.
  Designer designer_;
  rtl::Component& form_ = designer_.CreateDesignForm("Form1");
  Labelled* first_ = nullptr;
  Labelled* second_ = nullptr;
};

TEST_F(FontPropertyTest, AChosenFontGoesToEverySelectedComponent) {
  TFontProperty editor = Editor();
  EXPECT_TRUE(editor.GetAttributes().Contains(TPropertyAttribute::paDialog));
  EXPECT_EQ(editor.GetValue(), "(TFont)");
  // Creating the components in SetUp has already counted as changes, so the tests compare with
  // this starting count and not with zero.
  const int before = designer_.ModifiedCount();
  ui::testing::ScriptedModalDriver driver;
  // The answer is queued before Edit, which shows the dialog and needs it answered to return.
  driver.Then([](ui::Form& form) {
    auto& dialog = dynamic_cast<ui::FontDialogForm&>(form);
    EXPECT_EQ(dialog.GetFont().Size(), 9);  // the first component's font
    ui::Font chosen = dialog.GetFont();
    chosen.SetSize(14);
    chosen.SetStyle(ui::fsBold);
    dialog.SetFont(chosen);
    form.SetModalResult(ui::mrOk);
  });
  editor.Edit();
  // Only size and style were altered in the dialog, so the name on the second component shows that
  // the whole font was copied.
  for (Labelled* c : {first_, second_}) {
    EXPECT_EQ(c->font.Name(), "DejaVu Sans");
    EXPECT_EQ(c->font.Size(), 14);
    EXPECT_EQ(c->font.Style(), ui::fsBold);
  }
  EXPECT_EQ(designer_.ModifiedCount(), before + 1);
}

TEST_F(FontPropertyTest, ACancelledDialogChangesNothing) {
  TFontProperty editor = Editor();
  const int before = designer_.ModifiedCount();
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) { form.SetModalResult(ui::mrCancel); });
  editor.Edit();
  EXPECT_EQ(first_->font.Size(), 9);
  EXPECT_EQ(designer_.ModifiedCount(), before);
  // Without this check the test would also pass if no dialog had opened.
  EXPECT_EQ(driver.Shown(), 1);
}

TEST_F(FontPropertyTest, AValueIsVisualOnlyWhileEverySelectedComponentHoldsTheSame) {
  const rtl::PropertyInfo& font = *Labelled::StaticClass().FindProperty("Font");
  const rtl::PropertyInfo& caption = *Labelled::StaticClass().FindProperty("Caption");
  first_->caption = "same";
  second_->caption = "same";
  EXPECT_EQ(TCaptionProperty(designer_, {first_, second_}, caption).GetVisualValue(), "same");
  second_->caption = "other";
  EXPECT_EQ(TCaptionProperty(designer_, {first_, second_}, caption).GetVisualValue(), "");
  EXPECT_EQ(TCaptionProperty(designer_, {second_}, caption).GetVisualValue(), "other");
  // An object property of the base is equal for one component only.
  EXPECT_FALSE(TClassProperty(designer_, {first_, second_}, font).AllEqual());

  // Fonts compare by their values.
  EXPECT_EQ(TFontProperty(designer_, {first_}, font).GetVisualValue(), "(TFont)");
  EXPECT_FALSE(Editor().AllEqual());
  EXPECT_EQ(Editor().GetVisualValue(), "");
  // Copies the values into a separate font object, so the two now count as equal although their
  // addresses differ. One differing attribute, the color below, ends that again.
  second_->font.Assign(first_->font);
  EXPECT_TRUE(Editor().AllEqual());
  second_->font.SetColor(ui::clRed);
  EXPECT_FALSE(Editor().AllEqual());
}

}  // namespace
}  // namespace qz::ide
