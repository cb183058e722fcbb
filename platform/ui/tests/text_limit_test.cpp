// The text controls' published "Text" and "MaxLength", and the length limit of the multi-line
// edits: typing and pasting stop at the limit, text set by the program is not cut.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>

#include "platform/ui/combo_box.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/list_box.h"
#include "platform/ui/mask_edit.h"
#include "platform/ui/rich_edit.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

TEST(PublishedTextPropertiesTest, TextOnTheSingleLineControlsMaxLengthOnAllTextControls) {
  struct Row {
    const ClassInfo& control_class;
    bool text;
    bool max_length;
  };
  const Row rows[] = {
      {Edit::StaticClass(), true, true},      {MaskEdit::StaticClass(), true, true},
      {ComboBox::StaticClass(), true, true},  {Memo::StaticClass(), false, true},
      {RichEdit::StaticClass(), false, true}, {ListBox::StaticClass(), false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.control_class.Name()));
    const rtl::PropertyInfo* text = row.control_class.FindProperty("Text");
    const rtl::PropertyInfo* max_length = row.control_class.FindProperty("MaxLength");
    EXPECT_EQ(text != nullptr, row.text);
    EXPECT_EQ(max_length != nullptr, row.max_length);
    // With their types, as an inspector or a listing shows them (None was given).
    if (text != nullptr) {
      EXPECT_EQ(text->type_name, "TCaption");
    }
    if (max_length != nullptr) {
      EXPECT_EQ(max_length->type_name, "Integer");
    }
  }
}

// A limit an int cannot hold changes nothing (it must not wrap to 3).
TEST(PublishedTextPropertiesTest, MaxLengthPastThirtyTwoBitsChangesNothing) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  for (const ClassInfo* control_class :
       {&Edit::StaticClass(), &MaskEdit::StaticClass(), &ComboBox::StaticClass(),
        &Memo::StaticClass(), &RichEdit::StaticClass()}) {
    SCOPED_TRACE(std::string(control_class->Name()));
    Component* control = control_class->Create(&form);
    ASSERT_TRUE(SetPublishedProperty(*control, "MaxLength", PropertyValue{std::int64_t{20}}));
    SetPublishedProperty(*control, "MaxLength", PropertyValue{(std::int64_t{1} << 32) + 3});
    PropertyValue max_length;
    ASSERT_TRUE(GetPublishedProperty(*control, "MaxLength", max_length));
    EXPECT_EQ(max_length, PropertyValue{std::int64_t{20}});
  }
}

// Types "abcdefg", then pastes "XYZW" after the first character of "ab", into a `T` limited to
// five characters through its published property.
template <class T, class Widget>
void ExpectTypingStopsAtTheLimit() {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  auto* control = NewOwned<T>(form);
  control->SetParent(&form);
  ASSERT_TRUE(SetPublishedProperty(*control, "MaxLength", PropertyValue{std::int64_t{5}}));
  EXPECT_EQ(control->MaxLength(), 5);
  control->HandleNeeded();
  auto* widget = static_cast<Widget*>(ui_internal::HandleOf(*control).widget.data());
  int changes = 0;
  control->OnChange = [&](Object*) { ++changes; };

  QTest::keyClicks(widget, "abcdefg");
  EXPECT_EQ(control->Text(), "abcde");
  EXPECT_EQ(changes, 5);

  control->SetText("ab");
  QTextCursor caret = widget->textCursor();
  caret.setPosition(1);
  widget->setTextCursor(caret);
  widget->insertPlainText("XYZW");
  EXPECT_EQ(control->Text(), "aXYZb");
  EXPECT_EQ(widget->textCursor().position(), 4);

  control->SetText("longer than five");
  EXPECT_EQ(widget->toPlainText().toStdString(), "longer than five");
  control->SetMaxLength(0);
  QTest::keyClicks(widget, "!");
  EXPECT_EQ(widget->toPlainText().size(), 17);
}

TEST(TextLimitTest, MemoStopsTypingAndPastingAtMaxLength) {
  ExpectTypingStopsAtTheLimit<Memo, QPlainTextEdit>();
}

TEST(TextLimitTest, RichEditStopsTypingAndPastingAtMaxLength) {
  ExpectTypingStopsAtTheLimit<RichEdit, QTextBrowser>();
}

}  // namespace
}  // namespace qz::ui
