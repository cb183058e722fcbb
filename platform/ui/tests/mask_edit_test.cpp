// The masked edit: its written mask turned into Qt's input mask, applied to the native edit.
#include "platform/ui/mask_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// Pins how an edit mask is translated into Qt's input mask, first as a table of strings alone,
// then on a live control. There one of the table's masks must reach the native line edit once its
// handle exists, and text set through the control must read the same from both sides.
TEST(QtInputMaskTest, EditMasksBecomeQtMasks) {
  struct Row {
    const char* edit_mask;
    const char* qt_mask;
  };
  // A 0 (digit required) becomes Qt's 9 and a 9 (digit optional) becomes Qt's 0. H is a literal
  // here but a mask character to Qt, so it gains a backslash.
  const Row rows[] = {
      {"", ""},
      {"000-0000;1;_", "999-9999;_"},
      {"!99/99/0000;1; ", "00/00/9999; "},
      {">LL<ll", ">AA<aa;_"},
      {"<>AaCc#", "!NnXx#;_"},
      {"\\0(000)", "\\0(999);_"},
      {"H-9", "\\H-0;_"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.edit_mask);
    EXPECT_EQ(QtInputMask(row.edit_mask), row.qt_mask);
  }
}

TEST(MaskEditTest, NativeEditFollowsTheMaskAndTextKeepsTheLiterals) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  auto* edit = new MaskEdit(&form);
  edit->SetParent(&form);
  edit->SetEditMask("000-0000;1;_");
  edit->HandleNeeded();
  // The search covers the whole process and keeps the last match, so no other masked line edit may
  // be alive.
  QLineEdit* native = nullptr;
  for (QWidget* w : QApplication::allWidgets()) {
    if (auto* line = qobject_cast<QLineEdit*>(w); line != nullptr && !line->inputMask().isEmpty()) {
      native = line;
    }
  }
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->inputMask().toStdString(), "999-9999;_");
  edit->SetText("5551234");
  EXPECT_EQ(native->text().toStdString(), "555-1234");
  EXPECT_EQ(edit->Text(), "555-1234");
  EXPECT_NE(MaskEdit::StaticClass().FindProperty("Text"), nullptr);
  EXPECT_NE(MaskEdit::StaticClass().FindProperty("MaxLength"), nullptr);
}

}  // namespace
}  // namespace qz::ui
