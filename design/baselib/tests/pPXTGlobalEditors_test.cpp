// The string, caption and hint editors: what goes back to the selected components after OK and
// Cancel, the read-only viewer, and the hint's short and long parts.
#include "design/baselib/pPXTGlobalEditors.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>

#include "design/baselib/pPXTCPGetBase.h"
#include "design/baselib/pPXTDateTimeEditorDlg.h"
#include "design/baselib/pPXTHotkeyEditorDlg.h"
#include "platform/ide/designer.h"
#include "platform/rtl/date_time.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "tests/support/temp_dir.h"

namespace qz::design {
namespace {

// The component under edit: four texts and a date-time object, public so that tests can set and
// compare them without going through the properties under test.
class Captioned : public rtl::Component {
  QZ_CLASS(Captioned)
  using rtl::Component::Component;
  std::string caption, hint, shortcut, file;
  // A sub-object inside the component, so its editor changes the object in place and no new object
  // is assigned.
  TPXTDateTime when{rtl::EncodeDateTime({2024, 5, 17, 13, 45, 30, 0})};
};

// Builds a text property over any string member of Captioned. The member pointer is captured by
// value, so the accessors stay valid after this call. With `writable` false no setter is
// installed, and that is what makes the property read-only for the editors.
rtl::PropertyInfo TextProperty(std::string_view name, std::string Captioned::*field, bool writable) {
  rtl::PropertyInfo info{name, [field](const rtl::Object& o) -> rtl::PropertyValue {
                           return static_cast<const Captioned&>(o).*field;
                         },
                         {}};
  if (writable) {
    info.set = [field](rtl::Object& o, const rtl::PropertyValue& v) {
      // std::get throws if an editor hands over a value of any other type than a string.
      static_cast<Captioned&>(o).*field = std::get<std::string>(v);
    };
  }
  return info;
}

// "Title" shows the same member as "Caption" but has no setter, so the viewer test can look at the
// caption for a change. "When" has neither getter nor setter and instead returns the address of
// its sub-object.
QZ_DEFINE_COMPONENT_CLASS(Captioned, rtl::Component,
                          {TextProperty("Caption", &Captioned::caption, true),
                           TextProperty("Hint", &Captioned::hint, true),
                           TextProperty("Title", &Captioned::caption, false),
                           TextProperty("ShortCut", &Captioned::shortcut, true),
                           TextProperty("FileName", &Captioned::file, true),
                           rtl::PropertyInfo{"When", nullptr, nullptr, "TPXTDateTime",
                                             [](rtl::Object& o) -> rtl::Object* {
                                               return &static_cast<Captioned&>(o).when;
                                             }}})

class GlobalEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    // The cast holds because the designer was asked for exactly this class. The tests keep plain
    // pointers and delete nothing.
    first_ = static_cast<Captioned*>(designer_.CreateComponent(Captioned::StaticClass(), form_));
    second_ = static_cast<Captioned*>(designer_.CreateComponent(Captioned::StaticClass(), form_));
    first_->caption = "First";
    second_->caption = "Second";
  }
  // Returns a reference from an unchecked lookup, so the name must be one of the properties
  // registered above.
  const rtl::PropertyInfo& Prop(const char* name) {
    return *Captioned::StaticClass().FindProperty(name);
  }

  // designer_ must be declared before form_, whose initialiser calls it.
  ide::Designer designer_;
  rtl::Component& form_ = designer_.CreateDesignForm("Form1");
  Captioned* first_ = nullptr;
  Captioned* second_ = nullptr;
};

// In the rows, a null `typed` means the text is left alone. With two components selected the
// dialog shows the first one's caption, so both Cancel and an unchanged OK must leave "Second" in
// place and not spread "First" to it.
TEST_F(GlobalEditorsTest, CaptionGoesBackOnlyWhenConfirmed) {
  struct Row {
    const char* name;
    ui::ModalResult result;
    const char* typed;
    const char* first;
    const char* second;
  };
  const Row rows[] = {
      {"Cancel with two selected", ui::mrCancel, "Typed", "First", "Second"},
      {"OK unchanged", ui::mrOk, nullptr, "First", "Second"},
      {"OK edited", ui::mrOk, "Line 1\r\nLine 2", "Line 1\r\nLine 2", "Line 1\r\nLine 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    first_->caption = "First";
    second_->caption = "Second";
    // The count grows over the rows because the designer is shared, so the check below compares
    // with the value from before the edit.
    const int before = designer_.ModifiedCount();
    TPXTStdCaptionProperty editor(designer_, {first_, second_}, Prop("Caption"));
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {
      auto& dialog = dynamic_cast<TPXTStrEditorDlg&>(form);
      EXPECT_EQ(dialog.Caption(), "String editor");
      EXPECT_EQ(dialog.str->Text(), "First");
      EXPECT_FALSE(dialog.str->ReadOnly());
      if (row.typed) dialog.str->SetText(row.typed);
      // One row is enough for the layout and the picture, and the text does not matter for them.
      if (row.result == ui::mrCancel) {
        EXPECT_EQ(dialog.ClientWidth(), 459);
        EXPECT_FALSE(dialog.lh->Visible());
        EXPECT_LT(dialog.str->Top() + dialog.str->Height(), dialog.ok->Top());
        EXPECT_TRUE(ui::SaveControlToPng(dialog, ui::testing::ArtefactDir() + "/string_editor.png"));
      }
      form.SetModalResult(row.result);
    });
    editor.Edit();
    EXPECT_EQ(driver.Shown(), 1);
    EXPECT_EQ(first_->caption, row.first);
    EXPECT_EQ(second_->caption, row.second);
    // An edit marks the design as changed once, not once per component, and only when a text was
    // typed and confirmed.
    EXPECT_EQ(designer_.ModifiedCount(), before + (row.typed && row.result == ui::mrOk ? 1 : 0));
  }
}

// Ctrl+Return added nothing although the editor asks for it, and Tab typed a tab
// character instead of moving on to OK and Cancel.
TEST_F(GlobalEditorsTest, StringEditorTakesCtrlReturnAsANewLineAndTabToItsButtons) {
  TPXTStdCaptionProperty editor(designer_, {first_}, Prop("Caption"));
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    auto& dialog = dynamic_cast<TPXTStrEditorDlg&>(form);
    EXPECT_EQ(dialog.newLineHint->Caption(), "Press Ctrl+Return for new line.");
    // Key presses go to the focused control, so the form must be active before any are sent.
    ASSERT_TRUE(ui::testing::ActivateForm(form));
    EXPECT_TRUE(dialog.str->Focused());
    // Typing replaces "First" altogether, as the text expected below shows: the editor opens with
    // its whole text selected.
    ui::testing::TypeText("line1");
    ui::testing::PressKey(ui::vkReturn, ui::ssCtrl);
    ui::testing::TypeText("line2");
    EXPECT_EQ(dialog.str->Text(), "line1\r\nline2");
    ui::testing::PressKey(ui::vkTab);
    EXPECT_TRUE(dialog.ok->Focused());
    ui::testing::PressKey(ui::vkTab);
    EXPECT_TRUE(dialog.cancel->Focused());
    // Two steps back lead from Cancel over OK to the text, and the text must come out of the round
    // trip without a tab character.
    ui::testing::PressKey(ui::vkTab, ui::ssShift);
    ui::testing::PressKey(ui::vkTab, ui::ssShift);
    EXPECT_TRUE(dialog.str->Focused());
    EXPECT_EQ(dialog.str->Text(), "line1\r\nline2");
    // Plain Return must act as OK here, where Ctrl+Return made a new line.
    ui::testing::PressKey(ui::vkReturn);  // the default button
    // Ends the dialog if Return did not. The result is then Cancel, so the caption check after
    // Edit fails and the test does not hang.
    if (form.GetModalResult() == ui::mrNone) form.SetModalResult(ui::mrCancel);
  });
  editor.Edit();
  EXPECT_EQ(first_->caption, "line1\r\nline2");
}

TEST_F(GlobalEditorsTest, StringEditorTakesNoMoreTypedCharactersThanMaxLen) {
  struct Row {
    int max_len;
    bool read_only;
    const char* result;
  };
  // The eight typed characters replace the selected ten. A limit of 5 keeps "abcde", while -1 and
  // INT_MAX let all eight through. The read-only row returns the ten characters unchanged,
  // although they exceed its limit of 5.
  const Row rows[] = {
      {5, false, "abcde"},
      {-1, false, "abcdefgh"},  // no limit
      {INT_MAX, false, "abcdefgh"},
      {5, true, "0123456789"},  // the viewer shows the whole text and types nothing
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.max_len);
    ui::testing::ScriptedModalDriver driver;
    driver.Then([](ui::Form& form) {
      ASSERT_TRUE(ui::testing::ActivateForm(form));
      ui::testing::TypeText("abcdefgh");  // over the selected text
      form.SetModalResult(ui::mrOk);
    });
    std::string dest;
    // OK gives true for the viewer as well, so the return value means confirmed, not changed.
    EXPECT_TRUE(PXTCPGetCaption("0123456789", row.max_len, row.read_only, dest));
    EXPECT_EQ(dest, row.result);
  }
}

TEST_F(GlobalEditorsTest, ReadOnlyPropertyOpensTheViewerAndWritesNothing) {
  // "Title" has no setter, which is what turns the editor into a viewer. It still offers the
  // dialog so that long texts can be read.
  TPXTStringProperty editor(designer_, {first_}, Prop("Title"));
  EXPECT_TRUE(editor.GetAttributes().Contains(ide::TPropertyAttribute::paDialog));
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    auto& dialog = dynamic_cast<TPXTStrEditorDlg&>(form);
    EXPECT_EQ(dialog.Caption(), "String viewer");
    EXPECT_TRUE(dialog.str->ReadOnly());
    EXPECT_EQ(dialog.str->SelStart(), 5);  // the caret at the end of "First"
    // Set by code, past the control's read-only state, to show that an OK does not write the text
    // back even if it differs.
    dialog.str->SetText("Changed");
    form.SetModalResult(ui::mrOk);
  });
  editor.Edit();
  EXPECT_EQ(first_->caption, "First");
}

TEST_F(GlobalEditorsTest, HintEditorSplitsAndJoinsShortAndLongHint) {
  struct Row {
    const char* long_hint;
    const char* stored;
  };
  // The two parts are joined with "|". A long hint that is empty or consists of blanks is dropped
  // together with the bar, so "Short" is stored and not "Short|".
  const Row rows[] = {{"Longer", "Short|Longer"}, {"  ", "Short"}, {"", "Short"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    // Set again for each row because the row before has overwritten it.
    first_->hint = "Short|Long";
    TPXTHintProperty editor(designer_, {first_}, Prop("Hint"));
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {
      auto& dialog = dynamic_cast<TPXTStrEditorDlg&>(form);
      EXPECT_EQ(dialog.Caption(), "Hint-Editor");
      EXPECT_EQ(dialog.label->Caption(), "&ShortHint:");
      EXPECT_EQ(dialog.str->Text(), "Short");
      EXPECT_EQ(dialog.lh->Text(), "Long");
      EXPECT_TRUE(dialog.lh->Visible());
      dialog.lh->SetText(row.long_hint);
      form.SetModalResult(ui::mrOk);
    });
    editor.Edit();
    EXPECT_EQ(first_->hint, row.stored);
  }
}

TEST_F(GlobalEditorsTest, CancelledHintChangesNothing) {
  first_->hint = "Short|Long";
  TPXTHintProperty editor(designer_, {first_}, Prop("Hint"));
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    // Clearing the long part would store "Short" on OK, so an unchanged "Short|Long" shows that
    // Cancel skipped the joining too.
    dynamic_cast<TPXTStrEditorDlg&>(form).lh->SetText("");
    form.SetModalResult(ui::mrCancel);
  });
  editor.Edit();
  EXPECT_EQ(first_->hint, "Short|Long");
}

TEST_F(GlobalEditorsTest, HotkeyDialogSetsTheShortcutOnOk) {
  struct Row {
    ui::ModalResult result;
    const char* stored;
  };
  const Row rows[] = {{ui::mrOk, "Shift+Ctrl+F5"}, {ui::mrCancel, "Ctrl+S"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    // Both components start with the same shortcut in each row, so a leftover from the OK row
    // cannot pass for the result of Cancel.
    first_->shortcut = second_->shortcut = "Ctrl+S";
    TPXTHotkeyProperty editor(designer_, {first_, second_}, Prop("ShortCut"));
    EXPECT_TRUE(editor.GetAttributes().Contains(ide::TPropertyAttribute::paDialog));
    // The property offers a list of values besides the dialog.
    EXPECT_TRUE(editor.GetAttributes().Contains(ide::TPropertyAttribute::paValueList));
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {
      auto& dialog = dynamic_cast<TPXTfrmHotkeyEditor&>(form);
      EXPECT_EQ(dialog.Caption(), "Hotkey Editor");
      EXPECT_EQ(dialog.edHotkey->ShortCut(), "Ctrl+S");
      // Four past F1 is F5. With both modifiers held, the stored text is "Shift+Ctrl+F5", Shift
      // first.
      std::uint16_t key = ui::vkF1 + 4;
      dialog.edHotkey->KeyDown(key, ui::ssShift | ui::ssCtrl);
      if (row.result == ui::mrOk) {
        EXPECT_EQ(dialog.ClientWidth(), 314);
        // Allows the label and the field to overlap by up to nine pixels, since the label's width
        // depends on the system's font.
        EXPECT_GT(dialog.edHotkey->Left(), dialog.label->Left() + dialog.label->Width() - 10);
        EXPECT_LE(dialog.cancel->Left() + dialog.cancel->Width(), dialog.ClientWidth());
        EXPECT_TRUE(ui::SaveControlToPng(dialog, ui::testing::ArtefactDir() + "/hotkey_editor.png"));
      }
      form.SetModalResult(row.result);
    });
    editor.Edit();
    EXPECT_EQ(first_->shortcut, row.stored);
    EXPECT_EQ(second_->shortcut, row.stored);
  }
}

TEST_F(GlobalEditorsTest, DateTimeDialogGivesAConfirmedValueToEverySelectedComponent) {
  const double before_value = first_->when.DateTime;
  struct Row {
    ui::ModalResult result;
    double expected;
    int modified;
  };
  // Cancel must come first: it leaves the first component on day 17, which the script expects in
  // both rows. After the OK row the day would be 9.
  const Row rows[] = {
      {ui::mrCancel, before_value, 0},
      {ui::mrOk, rtl::EncodeDateTime({2024, 5, 9, 13, 45, 30, 0}), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.result);
    // Zero differs from each expected value, so the second component shows clearly whether the
    // date was passed on to it.
    second_->when.DateTime = 0;
    const int before = designer_.ModifiedCount();
    TPXTDateTimeProperty editor(designer_, {first_, second_}, Prop("When"));
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {
      auto& dialog = dynamic_cast<TPXTFrmDateTimeEditor&>(form);
      EXPECT_EQ(dialog.day->Value(), 17);  // the first component's value
      dialog.day->SetValue(9);
      form.SetModalResult(row.result);
    });
    editor.Edit();
    EXPECT_DOUBLE_EQ(first_->when.DateTime, row.expected);
    // On Cancel the second component keeps its 0 and does not take over the first one's value,
    // although the dialog was showing it.
    EXPECT_DOUBLE_EQ(second_->when.DateTime, row.modified ? row.expected : 0);
    // Two changed components still count as one modification.
    EXPECT_EQ(designer_.ModifiedCount(), before + row.modified);
  }
}

TEST_F(GlobalEditorsTest, FileNameComesFromTheOpenDialog) {
  struct Row {
    bool chosen;
    const char* stored;
  };
  const Row rows[] = {{false, "old.txt"}, {true, "/data/new.txt"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    first_->file = "old.txt";
    TPXTFileNameProperty editor(designer_, {first_}, Prop("FileName"));
    EXPECT_EQ(editor.GetAttributes(), ide::TPropertyAttributes{ide::TPropertyAttribute::paDialog});
    // The hook stands in for the open dialog, so no form is shown and the chosen path need not
    // exist. Its return value says whether a file was chosen.
    ui::FileDialog::SetHook([&](ui::FileDialog& dialog) {
      EXPECT_FALSE(dialog.IsSave());
      EXPECT_EQ(dialog.Filter(), "All files (*.*)|*.*");
      EXPECT_EQ(dialog.Options(), ui::ofHideReadOnly | ui::ofExtensionDifferent |
                                      ui::ofPathMustExist | ui::ofFileMustExist);
      EXPECT_EQ(dialog.FileName(), "old.txt");
      if (row.chosen) dialog.SetFileName("/data/new.txt");
      return row.chosen;
    });
    editor.Edit();
    // The hook refers to this row's variables, so it is removed before they go out of scope.
    ui::FileDialog::SetHook(nullptr);
    EXPECT_EQ(first_->file, row.stored);
  }
}

// The dialog starts on the value and refuses a file that is not there: the value stays until an
// existing file is confirmed.
TEST_F(GlobalEditorsTest, FileNameDialogTakesOnlyAnExistingFile) {
  qz::testing::TempDir dir;
  const std::string old_file = (dir.path() / "old.txt").string();
  const std::string new_file = (dir.path() / "new.txt").string();
  // Both files must really exist, as this test goes through the dialog form itself and not through
  // a hook. "gone.txt" is deliberately not created.
  for (const std::string& file : {old_file, new_file}) std::ofstream(file) << "x";
  first_->file = old_file;
  TPXTFileNameProperty editor(designer_, {first_}, Prop("FileName"));
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    auto& dialog = dynamic_cast<ui::FileDialogForm&>(form);
    EXPECT_EQ(dialog.FileName(), old_file);
    // A bare name is enough: it is looked up in the directory of the current file, as the full
    // path expected at the end shows.
    dialog.SetEditText("gone.txt");
    form.SetModalResult(ui::mrOk);
    // Asking to close with a missing file brings up a warning, which the second script step
    // answers while this call is waiting. The refusal leaves the component's value alone.
    EXPECT_FALSE(dialog.CloseQuery());
    EXPECT_EQ(first_->file, old_file);
    // The script ends with mrOk set and an existing name in the edit field, so this time the
    // dialog may close and the value is written.
    dialog.SetEditText("new.txt");
  });
  // Steps are used in the order in which dialogs appear. This one must be queued before Edit,
  // because the warning opens while the first step is still running.
  driver.Then([](ui::Form& form) { form.SetModalResult(ui::mrOk); });  // the warning
  editor.Edit();
  EXPECT_EQ(first_->file, new_file);
  // The file dialog and one warning make two. A second warning for "new.txt" would raise this
  // count or appear as unscripted.
  EXPECT_EQ(driver.Shown(), 2);
  EXPECT_EQ(driver.Unscripted(), 0);
}

}  // namespace
}  // namespace qz::design
