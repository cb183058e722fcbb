/*
 * Checks what a dialog object holds and answers without running it: item collections, the choice
 * of default buttons, icon numbers, scaling, registered fonts, assignment and control lookups.
 * Tests build their own dialogs with no owner, set properties and read them back. The screen's
 * pixels per inch and the table of registered fonts are shared by all dialogs and outlive them, so
 * the fixture resets both after each test. Where a lookup needs real controls, a small subclass
 * puts plain buttons into the dialog's list in place of its own control creation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/QVDialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/list_error.h"
#include "platform/ui/application.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz {
namespace {

class DialogModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  void TearDown() override {
    // The scaling test leaves 144 behind, yet itself starts by expecting AFFS(5) to be 5, so the
    // setting must not carry over to another test.
    ui::Screen::SetPixelsPerInch(0);
    // Tests register fonts and do not put them back; without this, a later test that expects the
    // initial size of 12 or the message font's name would depend on the order of the run.
    ResetRegisteredFonts();
  }
};

// An item's value is a base plus its position: 100 for custom buttons, 200 for radio buttons. The
// third custom button has index 2 and so the value 102.
TEST_F(DialogModelTest, CollectionsValueItemsByPosition) {
  TQVDialog dialog(nullptr);
  TQVCustomButtons& buttons = dialog.CustomButtons();
  buttons.Add();
  // An invisible item still takes up a position: it holds 101, the next one gets 102, and only
  // VisibleCount leaves it out.
  buttons.Add().SetVisible(false);
  TQVCustomButtonItem& third = buttons.Add();
  EXPECT_EQ(third.Value(), 102);
  third.SetValue(7);  // has no effect
  EXPECT_EQ(third.Value(), 102);
  third.SetModalResult(ui::mrYes);
  EXPECT_EQ(buttons.GetModalResult(102), ui::mrYes);
  // 103 is one past the last item. An unknown value gives 0 here, not an exception.
  EXPECT_EQ(buttons.GetModalResult(103), 0);
  EXPECT_EQ(buttons.VisibleCount(), 2);
  EXPECT_EQ(third.Index(), 2);
  EXPECT_EQ(buttons.MessagePanel(), &dialog);

  TQVRadioButtons& radios = dialog.RadioButtons();
  TQVRadioButtonItem& first = radios.Add();
  TQVRadioButtonItem& second = radios.Add();
  EXPECT_EQ(first.Value(), 200);
  EXPECT_EQ(first.Caption(), "Radio Button 0");
  // The first radio item added becomes the checked one; items added after it start unchecked.
  EXPECT_TRUE(first.Checked());
  EXPECT_EQ(second.Caption(), "Radio Button 1");
  EXPECT_FALSE(second.Checked());
  EXPECT_EQ(radios.ItemWithValue(201), &second);
  EXPECT_EQ(radios.ItemWithValue(202), nullptr);
  radios.SetEnabled(201, false);
  EXPECT_FALSE(second.Enabled());
  // A lookup by value returns null when nothing matches, but access by index throws. Indexes 0 and
  // 1 exist here, so 2 is the first bad one.
  EXPECT_THROW(radios.Items(2), rtl::ListError);
}

// The name falls back in steps: the class name while there is no caption, then the caption, then
// caption and info text joined by a dash, with the info's surrounding spaces and line break
// trimmed.
TEST_F(DialogModelTest, DisplayNames) {
  TQVDialog dialog(nullptr);
  TQVCustomButtonItem& item = dialog.CustomButtons().Add();
  EXPECT_EQ(item.GetDisplayName(), "TQVCustomButtonItem");
  item.SetCaption("Save");
  EXPECT_EQ(item.GetDisplayName(), "Save");
  item.Info().SetText("  to the cloud \n");
  EXPECT_EQ(item.GetDisplayName(), "Save - to the cloud");
}

// Default and cancel are chosen separately from the buttons present, by preference and not by the
// order listed: with Abort, Retry and Ignore, Retry becomes the default and Abort is taken as
// cancel ahead of Ignore.
TEST_F(DialogModelTest, DetermineDefaultsPicksFromTheChosenButtons) {
  struct Row {
    TCommonButtons buttons;
    TCommonButton default_button, cancel_button;
  };
  const Row rows[] = {
      {{cbNo, cbYes}, cbYes, cbNo},
      {{cbAbort, cbRetry, cbIgnore}, cbRetry, cbAbort},
      {{cbOK}, cbOK, cbCancel},  // no cancel candidate: Cancel stays
      {{cbIgnore, cbHelp}, cbHelp, cbIgnore},
      {{cbNoToAll}, cbOK, cbNoToAll},  // no default candidate: Default stays
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.buttons.Bits());
    // A fresh dialog for each row, because a side without a candidate keeps its previous value; a
    // shared dialog would show the result of the row before.
    TQVDialog dialog(nullptr);
    dialog.ButtonBar().SetButtons(row.buttons);
    dialog.ButtonBar().DetermineDefaults();
    EXPECT_EQ(dialog.ButtonBar().Default(), row.default_button);
    EXPECT_EQ(dialog.ButtonBar().Cancel(), row.cancel_button);
  }
}

TEST_F(DialogModelTest, ScalingIconNumbersAndVersion) {
  EXPECT_EQ(AFFS(5), 5);
  ui::Screen::SetPixelsPerInch(144);
  EXPECT_EQ(AFFS(5), 8);  // 7.5 rounds up
  // 41 * 144 / 96 = 61.5, which gives 62.
  EXPECT_EQ(AFFS(41), 62);
  TQVDialog dialog(nullptr);
  dialog.Instruction().SetIcon(tdiError);
  // Scaled like other lengths, the width would be 48 at 144 pixels per inch.
  EXPECT_EQ(dialog.Instruction().GlyphWidth(), 32);  // not scaled
  EXPECT_TRUE(IsVista());
  struct Row {
    TTaskDialogIcon icon;
    int id;
  };
  for (Row row :
       {Row{tdiWarning, 101}, Row{tdiError, 103}, Row{tdiInformation, 104},
        Row{tdiConfirmation, 102}, Row{tdiShield, 106}, Row{tdiNone, 0}, Row{tdiCustom, 0}}) {
    // Starts as true so that the check below proves GetIcon writes the flag, even for the two
    // kinds that return 0.
    bool is_resource = true;
    EXPECT_EQ(GetIcon(row.icon, is_resource), row.id);
    EXPECT_FALSE(is_resource);
  }
}

// A font type outside the five read past the table. (The type holds values up to 7;
// others cannot be made without undefined behaviour of their own.)
TEST_F(DialogModelTest, FontTypeOutsideTheTableIsRefused) {
  for (const int type : {kQVFontTypeCount, 7}) {
    SCOPED_TRACE(type);
    const auto font_type = static_cast<TQVFontType>(type);
    const std::string message = "List index out of bounds (" + std::to_string(type) + ")";
    // Reading, registering and measuring all take the type as an index into the font table, so
    // each has to refuse it. The message carries the refused index, for example "List index out of
    // bounds (7)".
    EXPECT_THAT([&] { GetRegisteredFont(font_type); },
                ::testing::ThrowsMessage<rtl::ListError>(::testing::StrEq(message)));
    EXPECT_THAT([&] { RegisterFont(font_type, "Courier New", 11, ui::clNone); },
                ::testing::ThrowsMessage<rtl::ListError>(::testing::StrEq(message)));
    EXPECT_THAT([&] { TQVCustomDialog::RequiredWidth("x", font_type); },
                ::testing::ThrowsMessage<rtl::ListError>(::testing::StrEq(message)));
  }
}

TEST_F(DialogModelTest, RegisteredFontsAreCopiedAtConstruction) {
  EXPECT_EQ(GetRegisteredFont(ftInstruction).Size(), 12);
  EXPECT_EQ(GetRegisteredFont(ftInstruction).GetColor(), 10040064);
  EXPECT_EQ(GetRegisteredFont(ftContent).Name(), ui::Screen::MessageFont().Name());
  // Registration has to come before the constructor, which takes its copy of the fonts then; line
  // for line, the second registration below comes too late for this dialog.
  RegisterFont(ftContent, "Courier New", 11, ui::clNone);
  TQVDialog dialog(nullptr);
  EXPECT_EQ(dialog.Font().Name(), "Courier New");
  EXPECT_EQ(dialog.Font().Size(), 11);
  EXPECT_TRUE(dialog.UseDefaultFonts());
  RegisterFont(ftContent, "", 14, ui::clRed);  // the table only: the copy stays
  EXPECT_EQ(dialog.Font().Size(), 11);
  EXPECT_EQ(GetRegisteredFont(ftContent).GetColor(), ui::clRed);
  dialog.Font().SetSize(10);  // changing the dialog's font leaves the defaults
  EXPECT_FALSE(dialog.UseDefaultFonts());
  ResetRegisteredFonts();
  EXPECT_EQ(GetRegisteredFont(ftContent).Name(), ui::Screen::MessageFont().Name());
}

// An instruction font registered at 16 points by its size alone came out black: the font was
// built afresh. An empty name and clNone keep the registered font's own.
TEST_F(DialogModelTest, RegisteringBySizeKeepsTheNameAndColourLeftOpen) {
  // Face and colour are read before anything is registered, so they hold the initial values that
  // the open fields must fall back to.
  const std::string face = GetRegisteredFont(ftInstruction).Name();
  const TColor blue = GetRegisteredFont(ftInstruction).GetColor();
  struct Row {
    std::string name;
    TColor color;
    std::string expected_name;
    TColor expected_color;
  };
  const Row rows[] = {
      {"", ui::clNone, face, blue},
      {"Courier New", ui::clNone, "Courier New", blue},
      {"Courier New", ui::clRed, "Courier New", ui::clRed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name + " " + std::to_string(row.color));
    // Registering changes the font already in the table, so each row starts from the initial one;
    // otherwise an empty name would keep the face left by an earlier row.
    ResetRegisteredFonts();
    RegisterFont(ftInstruction, row.name, 16, row.color);
    TQVDialog dialog(nullptr);
    EXPECT_EQ(dialog.Instruction().Font().Size(), 16);
    EXPECT_EQ(dialog.Instruction().Font().Name(), row.expected_name);
    EXPECT_EQ(dialog.Instruction().Font().GetColor(), row.expected_color);
  }
}

TEST_F(DialogModelTest, OptionAssignRules) {
  TQVDialog a(nullptr), b(nullptr);
  a.Expando().Animate().SetSpeed(20);
  b.Expando().Animate().SetSpeed(30);
  b.Expando().SetShowText("More");
  a.Expando().Assign(b.Expando());
  EXPECT_EQ(a.Expando().ShowText(), "More");
  EXPECT_EQ(a.Expando().Animate().Speed(), 20);  // keeps its own animation

  int changes = 0;
  // Three properties differ, but one Assign must notify once. The handler is on the target only,
  // so the setters called on the source do not count.
  a.Instruction().OnChange = [&](ui::Object*) { ++changes; };
  b.Instruction().SetText("Title");
  b.Instruction().SetIcon(tdiWarning);
  b.Instruction().SetShowAtTop(true);
  a.Instruction().Assign(b.Instruction());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(a.Instruction().Text(), "Title");

  // The answer depends on the font's values, not on whether it was touched: setting the default
  // size and name explicitly still counts as unmodified.
  a.Header().Font().SetSize(ui::kDefaultFontSize);
  a.Header().Font().SetName(ui::kDefaultFontName);
  EXPECT_FALSE(a.Header().FontModified());
  a.Header().Font().SetSize(14);
  EXPECT_TRUE(a.Header().FontModified());

  // A source of another class is not treated alike everywhere: the expando takes a verification
  // without any effect, while the verification and the dialog itself throw when given a border.
  a.Expando().Assign(a.Verification());  // ignored
  EXPECT_THAT([&] { a.Verification().Assign(a.Border()); }, ::testing::Throws<rtl::ConvertError>());
  EXPECT_THAT([&] { a.Assign(a.Border()); }, ::testing::Throws<rtl::ConvertError>());
}

TEST_F(DialogModelTest, DialogAssignCopiesPropertiesAndCollections) {
  TQVDialog a(nullptr), b(nullptr);
  b.SetTitle("Copy");
  b.SetAllowCancel(false);
  b.Content().SetText("Body");
  b.CustomButtons().Add().SetCaption("Go");
  b.RadioButtons().Add();
  b.ButtonBar().SetButtons({cbYes, cbNo});
  b.SetColor(ui::clYellow);
  a.Assign(b);
  EXPECT_EQ(a.Title(), "Copy");
  EXPECT_FALSE(a.AllowCancel());
  EXPECT_EQ(a.Content().Text(), b.Content().Text());
  ASSERT_EQ(a.CustomButtons().Count(), 1);
  EXPECT_EQ(a.CustomButtons().Items(0).Caption(), "Go");
  // The copied item is the first in its new collection, so its value is 100 there too.
  EXPECT_EQ(a.CustomButtons().Items(0).Value(), 100);
  EXPECT_EQ(a.RadioButtons().Count(), 1);
  EXPECT_EQ(a.ButtonBar().Buttons(), (TCommonButtons{cbYes, cbNo}));
  EXPECT_EQ(a.Color(), ui::clYellow);
  EXPECT_EQ(QVDialogClass, &TQVDialog::StaticClass());
}

// Columns of 0 or below divided the radio layout by zero.
TEST_F(DialogModelTest, RadioButtonColumnsBelowOneCountAsOne) {
  TQVDialog dialog(nullptr);
  for (int columns : {0, -3}) {
    dialog.RadioButton().SetColumns(columns);
    EXPECT_EQ(dialog.RadioButton().Columns(), 1);
  }
  dialog.RadioButton().SetColumns(2);
  EXPECT_EQ(dialog.RadioButton().Columns(), 2);
}

// A dialog whose created controls the test sets, as the control creation will.
class DialogWithControls : public TQVDialog {
 public:
  using TQVDialog::TQVDialog;
  // Controls are appended in the order given and later found by their Tag, so a caller must set
  // the Tags before a lookup.
  void Created(std::vector<ui::Control*> custom) {
    for (ui::Control* c : custom) FCreatedCustomButtons.emplace_back(c);
  }
};

// Custom-button lookups went by position, so after an invisible item they
// reached the next item's control. They go by the value in the control's Tag.
TEST_F(DialogModelTest, CustomButtonLookupsGoByValueNotPosition) {
  // The list of controls is shorter than the list of items: 101 sits at list position 0 and 102 at
  // position 1, while their items have indexes 1 and 2.
  DialogWithControls dialog(nullptr);
  dialog.CustomButtons().Add().SetVisible(false);  // 100: no control
  dialog.CustomButtons().Add();                    // 101
  dialog.CustomButtons().Add();                    // 102
  ui::Form host(nullptr);
  auto* b101 = ui::NewOwned<ui::Button>(host);
  auto* b102 = ui::NewOwned<ui::Button>(host);
  b101->SetTag(101);
  b102->SetTag(102);
  dialog.Created({b101, b102});
  // Item 1 has the value 101 and must reach b101; taking its index as a list position would
  // disable b102.
  dialog.CustomButtons().Items(1).SetEnabled(false);
  EXPECT_FALSE(b101->Enabled());
  EXPECT_TRUE(b102->Enabled());
  dialog.EnableButton(100, false);  // no control: nothing happens
  EXPECT_TRUE(b102->Enabled());
  EXPECT_EQ(dialog.GetControl(ctCommandLink, 101), b101);
  EXPECT_EQ(dialog.GetControl(ctCommandLink, 100), nullptr);
  int clicked = 0;
  // The handler receives the button's value, 102, and not its position among the controls.
  dialog.OnControlClick = [&](ui::Object*, TControlType, ui::Control*, int value, bool& handled) {
    clicked = value;
    handled = true;
  };
  dialog.PerformAction(102);
  EXPECT_EQ(clicked, 102);
  dialog.UpdateCustomButtonDetails(101, "Renamed", "A hint", nullptr);
  EXPECT_EQ(b101->Caption(), "Renamed");
  EXPECT_EQ(b101->Hint(), "A hint");
  EXPECT_EQ(b102->Caption(), "");
}

// Lookups by position read outside the list for values below the first or
// beyond the last; they find nothing instead.
TEST_F(DialogModelTest, PositionLookupsOutsideTheListFindNothing) {
  ui::Form host(nullptr);
  dialogs_internal::ControlList controls{
      ui::ComponentRef<ui::Control>(ui::NewOwned<ui::Button>(host))};
  EXPECT_EQ(dialogs_internal::ControlAt(controls, -1), nullptr);
  EXPECT_EQ(dialogs_internal::ControlAt(controls, 1), nullptr);
  EXPECT_NE(dialogs_internal::ControlAt(controls, 0), nullptr);
  // The button's Tag was never set to 100, so a search by Tag finds nothing although the list is
  // not empty.
  EXPECT_EQ(dialogs_internal::ControlWithTag(controls, 100), nullptr);
  TQVDialog dialog(nullptr);
  dialog.RadioButtons().Add();
  dialog.RadioButtons().Add();
  // The argument is a zero-based index, not a value such as 201.
  dialog.DefaultRadioButton(2);  // one past the last item: nothing changes
  EXPECT_TRUE(dialog.RadioButtons().Items(0).Checked());
  EXPECT_FALSE(dialog.RadioButtons().Items(1).Checked());
  // Choosing one item also unchecks the one checked before, so a single item stays checked.
  dialog.DefaultRadioButton(1);
  EXPECT_FALSE(dialog.RadioButtons().Items(0).Checked());
  EXPECT_TRUE(dialog.RadioButtons().Items(1).Checked());
  EXPECT_EQ(dialog.GetControl(ctCommandLink, 5), nullptr);
  // 150 lies below the first radio value, 200, so subtracting the base would give position -50.
  EXPECT_EQ(dialog.GetControl(ctRadioButton, 150), nullptr);
}

}  // namespace
}  // namespace qz
