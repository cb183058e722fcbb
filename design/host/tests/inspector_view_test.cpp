// Issue #53: the inspector edits what it shows in place, driven as a user does (keys and clicks
// through Qt): texts and numbers in an edit box, enumerations and Booleans from a list, sets by
// ticking their members; a value the property refuses shows its error and the box stays open.
#include "design/host/inspector_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/published_property.h"
#include "platform/ui/form.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::design {
namespace {

using ui::testing::CenterOf;
using ui::testing::ClickAt;
using ui::testing::PressKey;
using ui::testing::TypeText;

enum class Side { sdLeft, sdTop, sdRight };
constexpr std::array<std::string_view, 3> kSideNames = {"sdLeft", "sdTop", "sdRight"};

// A component with a text, a number, a Boolean, an enumeration and a set.
class Gadget : public rtl::Component {
  QZ_CLASS(Gadget)
  using rtl::Component::Component;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  std::int32_t Count() const { return count_; }
  void SetCount(std::int32_t count) { count_ = count; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  Side GetSide() const { return side_; }
  void SetSide(Side side) { side_ = side; }
  unsigned Edges() const { return edges_; }
  void SetEdges(unsigned edges) { edges_ = edges; }

 private:
  std::string caption_;
  std::int32_t count_ = 0;
  bool visible_ = true;
  Side side_ = Side::sdLeft;
  unsigned edges_ = 1;  // sdLeft
};

QZ_DEFINE_COMPONENT_CLASS(
    Gadget, rtl::Component,
    {rtl::WithDefault(rtl::PublishedProperty<Gadget>("Caption", "string", &Gadget::Caption,
                                                     &Gadget::SetCaption),
                      std::string()),
     rtl::PublishedProperty<Gadget>("Count", "Integer", &Gadget::Count, &Gadget::SetCount),
     rtl::PublishedProperty<Gadget>("Visible", "Boolean", &Gadget::Visible, &Gadget::SetVisible),
     rtl::PublishedEnum<Gadget>("Side", "TSide", kSideNames, &Gadget::GetSide, &Gadget::SetSide),
     rtl::PublishedSet<Gadget>("Edges", "TSides", kSideNames, &Gadget::Edges, &Gadget::SetEdges)})

bool HasLabel(const ui::Form& form, const std::string& caption) {
  return form.ForEachDescendant([&](ui::Control& c) {
    return dynamic_cast<ui::Label*>(&c) != nullptr && c.Caption() == caption;
  });
}

class InspectorViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    form_.SetBounds(0, 0, 320, 300);
    view_->SetParent(&form_);
    view_->SetAlign(ui::Align::alClient);
    gadget_ = static_cast<Gadget*>(designer_.CreateComponent(Gadget::StaticClass(), root_));
    Inspect();
    form_.Show();
    ASSERT_TRUE(ui::testing::ActivateForm(form_));
  }
  void Inspect() {
    model_.Inspect(designer_.Selection());
    view_->RowsChanged();
    view_->SetHeading("Gadget1: Gadget");
  }
  int Row(std::string_view name) const { return model_.FindRow(name); }
  // Clicks the middle of the row's value, as a user opening its editor.
  void ClickValue(std::string_view name) { ClickAt(*view_, CenterOf(view_->ValueRect(Row(name)))); }
  // Presses OK in the error box that shows `message`.
  void ExpectError(ui::testing::ScriptedModalDriver& driver, std::string message) {
    driver.Then([message](ui::Form& box) {
      EXPECT_TRUE(HasLabel(box, message)) << message;
      EXPECT_TRUE(ui::testing::PressButton(box, "OK"));
    });
  }
  // The window manager gives the window back the focus when an error box closes (the offscreen
  // platform has none).
  void ErrorBoxClosed() { EXPECT_TRUE(ui::testing::ActivateForm(form_)); }
  void Render(const std::string& name) {
    EXPECT_TRUE(ui::SaveControlToPng(form_, ui::testing::ArtefactDir() + "/" + name));
  }

  ide::Registry registry_;
  ide::Designer designer_;
  rtl::Component& root_ = designer_.CreateDesignForm("Form1");
  InspectorModel model_{designer_, registry_};
  ui::Form form_{nullptr};
  InspectorView* view_ = ui::NewOwned<InspectorView>(form_, model_);
  Gadget* gadget_ = nullptr;
};

TEST_F(InspectorViewTest, TextsAndNumbersAreTypedIntoAnEditBox) {
  const int before = designer_.ModifiedCount();
  // A click on the value opens the box over it, its text selected: typing replaces it.
  ClickValue("Caption");
  ASSERT_EQ(view_->EditingRow(), Row("Caption"));
  EXPECT_TRUE(view_->EditBox().Focused());
  EXPECT_FALSE(model_.IsStoredValue(Row("Caption")));
  TypeText("Hello");
  Render("inspector_editing.png");
  PressKey(ui::vkReturn);
  EXPECT_EQ(gadget_->Caption(), "Hello");
  EXPECT_EQ(view_->EditingRow(), -1);
  EXPECT_TRUE(view_->Focused());
  EXPECT_TRUE(model_.IsStoredValue(Row("Caption")));  // drawn bold now

  // Down to the number, F2 opens it.
  PressKey(ui::vkDown);
  EXPECT_EQ(view_->Selected(), Row("Count"));
  PressKey(ui::vkF2);
  ASSERT_EQ(view_->EditingRow(), Row("Count"));
  TypeText("12");
  PressKey(ui::vkReturn);
  EXPECT_EQ(gadget_->Count(), 12);

  // Typing on a row opens its box with what was typed; Enter opens it with the value.
  PressKey(ui::vkUp);
  TypeText("World");
  EXPECT_EQ(view_->EditBox().Text(), "World");
  PressKey(ui::vkReturn);
  EXPECT_EQ(gadget_->Caption(), "World");
  PressKey(ui::vkReturn);
  EXPECT_EQ(view_->EditBox().Text(), "World");

  // Escape leaves the value as it was.
  TypeText("Lost");
  PressKey(ui::vkEscape);
  EXPECT_EQ(view_->EditingRow(), -1);
  EXPECT_EQ(gadget_->Caption(), "World");
  EXPECT_EQ(designer_.ModifiedCount(), before + 3);
}

TEST_F(InspectorViewTest, ARefusedValueShowsItsErrorAndKeepsTheBox) {
  ui::testing::ScriptedModalDriver driver;
  ExpectError(driver, "'abc' is not a valid integer value");
  ExpectError(driver, "Invalid property value");  // more than the property's type holds
  ExpectError(driver, "Invalid property value");  // once more, on the way to the next row
  ClickValue("Count");
  TypeText("abc");
  PressKey(ui::vkReturn);
  ErrorBoxClosed();
  ASSERT_EQ(view_->EditingRow(), Row("Count"));
  EXPECT_EQ(view_->EditBox().Text(), "abc");
  EXPECT_EQ(view_->EditBox().SelLength(), 3);
  TypeText("99999999999");
  PressKey(ui::vkReturn);
  ErrorBoxClosed();
  EXPECT_EQ(view_->EditingRow(), Row("Count"));
  PressKey(ui::vkDown);  // a refused value keeps the row
  ErrorBoxClosed();
  EXPECT_EQ(view_->Selected(), Row("Count"));
  PressKey(ui::vkEscape);
  EXPECT_EQ(view_->EditingRow(), -1);
  EXPECT_EQ(gadget_->Count(), 0);
  EXPECT_EQ(driver.Shown(), 3);

  // Names the form's code could not use, and the setter's own error: a name another component
  // has. Each keeps the name and the box.
  designer_.CreateComponent(Gadget::StaticClass(), root_);
  designer_.Select({gadget_});
  Inspect();
  struct NameRow {
    std::string typed, message;
  };
  const NameRow kNames[] = {
      {"Gadget 1", "'Gadget 1' is not a valid component name"},
      {"", "'' is not a valid component name"},
      {"1Gadget", "'1Gadget' is not a valid component name"},
      {"Gadget-1", "'Gadget-1' is not a valid component name"},
      {"Gadget2", "A component named Gadget2 already exists"},
  };
  for (const NameRow& row : kNames) {
    SCOPED_TRACE(row.typed);
    ExpectError(driver, row.message);
    ClickValue("Name");
    PressKey(ui::vkBack);  // the selected name goes
    TypeText(row.typed);
    PressKey(ui::vkReturn);
    ErrorBoxClosed();
    EXPECT_EQ(gadget_->Name(), "Gadget1");
    EXPECT_EQ(view_->EditingRow(), Row("Name"));
    PressKey(ui::vkEscape);
  }
  EXPECT_EQ(driver.Shown(), 3 + static_cast<int>(std::size(kNames)));
  ClickValue("Name");
  TypeText("_Gadget_1");
  PressKey(ui::vkReturn);
  EXPECT_EQ(gadget_->Name(), "_Gadget_1");
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST_F(InspectorViewTest, EnumerationsAndBooleansAreChosenFromAList) {
  ClickValue("Side");
  ASSERT_TRUE(view_->ValueList().Visible());
  EXPECT_TRUE(view_->ValueList().Focused());
  EXPECT_EQ(view_->ValueList().Items(), (std::vector<std::string>{"sdLeft", "sdTop", "sdRight"}));
  EXPECT_EQ(view_->ValueList().ItemIndex(), 0);
  Render("inspector_value_list.png");
  PressKey(ui::vkDown);
  PressKey(ui::vkReturn);
  EXPECT_EQ(gadget_->GetSide(), Side::sdTop);
  EXPECT_FALSE(view_->ValueList().Visible());

  // The drop-down button, then a click on the entry.
  ClickAt(*view_, CenterOf(view_->DropDownRect(Row("Visible"))));
  ASSERT_TRUE(view_->ValueList().Visible());
  EXPECT_EQ(view_->ValueList().Items(), (std::vector<std::string>{"False", "True"}));
  ClickAt(view_->ValueList(), CenterOf(view_->ValueList().ItemRect(0)));
  EXPECT_FALSE(gadget_->Visible());
  EXPECT_FALSE(view_->ValueList().Visible());
  // Escape closes the list and changes nothing.
  ClickValue("Side");
  PressKey(ui::vkDown);
  PressKey(ui::vkEscape);
  EXPECT_FALSE(view_->ValueList().Visible());
  EXPECT_EQ(gadget_->GetSide(), Side::sdTop);
}

TEST_F(InspectorViewTest, SetsChangeByTickingTheirMembers) {
  ClickValue("Edges");
  ui::CheckListBox& members = view_->MemberList();
  ASSERT_TRUE(members.Visible());
  EXPECT_EQ(members.Items(), (std::vector<std::string>{"sdLeft", "sdTop", "sdRight"}));
  EXPECT_TRUE(members.Checked(0));
  EXPECT_FALSE(members.Checked(1));
  PressKey(ui::vkDown);
  PressKey(ui::vkSpace);  // each tick is stored at once
  EXPECT_EQ(gadget_->Edges(), 3u);
  ClickAt(members, CenterOf(members.CheckRect(0)));
  EXPECT_EQ(gadget_->Edges(), 2u);
  Render("inspector_set_members.png");
  PressKey(ui::vkEscape);
  EXPECT_FALSE(members.Visible());
  EXPECT_EQ(model_.ValueText(Row("Edges")), "[sdTop]");
}

// Rows that do not show scroll under the heading: the keyboard brings the selected row into
// view, the wheel and the bar move them, and an edit box opens where its row shows.
TEST_F(InspectorViewTest, RowsScrollIntoViewUnderTheHeading) {
  constexpr int kRow = InspectorView::kRowHeight;
  form_.SetBounds(0, 0, 320, 4 * kRow);
  const int last = Row("Edges");
  ASSERT_GT(view_->RowRect(last).bottom, view_->Height());
  EXPECT_GT(view_->Scroll().BarWidth(), 0);
  ClickAt(*view_, {8, CenterOf(view_->RowRect(0)).y});
  for (int i = 0; i < last; ++i) PressKey(ui::vkDown);
  EXPECT_EQ(view_->Selected(), last);
  EXPECT_GE(view_->RowRect(last).top, kRow);
  EXPECT_LE(view_->RowRect(last).bottom, view_->Height());
  Render("inspector_scrolled.png");
  PressKey(ui::vkUp);
  PressKey(ui::vkUp);
  PressKey(ui::vkReturn);  // Visible: a list below its row
  EXPECT_TRUE(view_->ValueList().Visible());
  PressKey(ui::vkEscape);

  view_->Scroll().Bar().Scroll(ui::ScrollCode::scTop);
  EXPECT_EQ(view_->RowRect(0).top, kRow);
  // The heading keeps its place: a click there selects no row.
  ClickAt(*view_, {8, kRow / 2});
  EXPECT_EQ(view_->Selected(), Row("Visible"));
  EXPECT_TRUE(ui::testing::TurnWheelAt(*view_, {8, 2 * kRow}, -120));
  EXPECT_EQ(view_->RowRect(0).top, 0);
  ClickValue("Count");
  ASSERT_EQ(view_->EditingRow(), Row("Count"));
  EXPECT_EQ(view_->EditBox().Top(), view_->ValueRect(Row("Count")).top);
}

}  // namespace
}  // namespace qz::design
