// The class information of the task dialog and its option objects: what they publish, what a
// form would store of them, and that a published value reaches the setting it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/QVDialog.h"
#include "platform/rtl/persistent.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz {
namespace {

// Fixture that prepares the GUI before the body of each test, since the bodies construct dialogs
// and fonts. It keeps no dialog of its own: a test or table row makes the objects it needs.
class DialogPublishedTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
};

// Takes the list by value, so sorting leaves the caller's list alone. Duplicates stay in, so a
// name listed twice on one side and once on the other still makes two lists unequal.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::ranges::sort(names);
  return names;
}

// Copies the names into strings and sorts them, so the order in which a class registers its
// properties has no effect on a comparison.
std::vector<std::string> PublishedNames(const rtl::ClassInfo& info) {
  std::vector<std::string> names;
  for (const rtl::PropertyInfo* property : info.Properties()) names.emplace_back(property->name);
  return Sorted(names);
}

TEST_F(DialogPublishedTest, ClassesPublishTheirOwnSettings) {
  struct Row {
    // A reference, not a copy: the class information has to outlive the table.
    const rtl::ClassInfo& info;
    // May be written in any order, as both sides are sorted before they are compared.
    std::vector<std::string> names;
  };
  const Row rows[] = {
      {TQVDialog::StaticClass(),
       {"ActiveControlType",
        "AllowCancel",
        "AllowMinimize",
        "BiDiMode",
        "BorderStyle",
        "Button",
        "ButtonBar",
        "Border",
        "Color",
        "Content",
        "CustomButtons",
        "DefaultMonitor",
        "DialogOptions",
        "DialogStyle",
        "Expando",
        "Font",
        "Footer",
        "Glyph",
        "Header",
        "HelpContext",
        "HelpKeyword",
        "HelpLink",
        "HelpType",
        "Icon",
        "Instruction",
        "Location",
        "MainIcon",
        "MaxContentHeight",
        "MaxLines",
        "Position",
        "Progress",
        "RadioButton",
        "RadioButtons",
        "Sheet",
        "ShowHint",
        "Timer",
        "Title",
        "UseDefaultFonts",
        "UseOldStyleSetting",
        "Verification",
        "Width",
        "OnCreated",
        "OnDestroyed",
        "OnDialogConstructed",
        "OnDialogShow",
        "OnDialogClose",
        "OnCleanUpDialog",
        "OnDialogClick",
        "OnControlClick",
        "OnGetControlClass",
        "OnInitControl",
        "OnGetMoreFileName",
        "OnGetMoreStream",
        "OnDialogExpand",
        "OnDialogCollapse",
        "OnGetVerificationResult",
        "OnGetRadioButtonChecked",
        "OnHelpButtonClick",
        "OnHelpLinkClick",
        "OnProgress",
        "OnUpdateProgressBar",
        "OnUpdateProgressBarState",
        "OnTimer",
        "OnKeyPress",
        "OnVerificationClick"}},
      {TQVExpando::StaticClass(),
       {"Animate", "Lines", "Font", "Showing", "ShowInFooter", "MoreHeight", "MoreFormat",
        "MoreScrollbars", "MoreSource", "Visible", "ShowText", "HideText"}},
      {TQVAnimate::StaticClass(), {"Enabled", "Speed", "Step"}},
      {TQVInstruction::StaticClass(),
       {"Color", "Font", "Text", "ShowAtTop", "Glyph", "Icon", "ShowGlyph"}},
      {TQVHeader::StaticClass(),
       {"Color", "Text", "Glyph", "Font", "Icon", "Visible", "ImageAlignment", "Gradient",
        "IconSize"}},
      {TQVFooter::StaticClass(),
       {"Color", "Text", "Glyph", "Font", "Icon", "Visible", "ImageAlignment"}},
      {TQVButtonBarOptions::StaticClass(),
       {"Buttons", "Color", "Visible", "Default", "Cancel", "ShowDivider", "UseDefault",
        "UseCancel"}},
      {TQVVerification::StaticClass(), {"InitialState", "Text", "Visible"}},
      {TQVHelpLink::StaticClass(), {"Font", "HelpContext", "HelpType", "HelpKeyword", "Text"}},
      {TQVProgress::StaticClass(),
       {"Interval", "Max", "Min", "Step", "Position", "ShowOnTaskBar", "State",
        "UseNativeProgressBar"}},
      {TQVBorder::StaticClass(), {"Color", "Width", "Visible"}},
      {TQVTimer::StaticClass(), {"Interval"}},
      {TQVRadioButton::StaticClass(), {"Columns", "ShowBorder", "Caption"}},
      {TQVSheetOptions::StaticClass(), {"Location", "Interval"}},
      {TQVButtonOptions::StaticClass(), {"CommandLinkColors"}},
      {TQVLocation::StaticClass(), {"Left", "Top"}},
  };
  // The comparison works in both directions: a listed name that is not published fails, and so
  // does a published name that is not listed. The timer's row, with "Interval" alone, breaks as
  // soon as a second property appears there, so a new published property needs its name added to
  // the row of its class.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.info.Name());
    EXPECT_EQ(PublishedNames(row.info), Sorted(row.names));
  }
}

// Whether a form would store the property `name` of `object`.
bool Stored(rtl::Object& object, std::string_view name) {
  // The lookup goes through the object's own class information, so the caller can pass any
  // published object as a plain rtl::Object.
  const rtl::PropertyInfo* property = object.GetClass().FindProperty(name);
  // An ASSERT cannot be used in a function that returns a value. The failure is recorded here, and
  // the null test below then keeps the missing property from being dereferenced. A misspelt name
  // in a row that expects false therefore still fails, although false is returned.
  EXPECT_NE(property, nullptr) << name;
  return property != nullptr && rtl::IsStoredProperty(object, *property);
}

// One case of a stored rule: the dialog as `setup` leaves it, the property `name` of the object
// `of` picks.
struct StoredCase {
  const char* what;
  // Runs on a newly made dialog, before `of` is called.
  std::function<void(TQVDialog&)> setup;
  // Holds either a member function such as &TQVDialog::Header or a lambda. A lambda here has to
  // spell out its rtl::Object& return type, because a deduced one would be a value and not a
  // reference to the dialog's own object.
  std::function<rtl::Object&(TQVDialog&)> of;
  const char* name;
  bool stored;
};

// A new dialog for each case keeps the changes of one row from reaching the next, so rows can be
// added or reordered freely.
void CheckStored(const StoredCase& row) {
  SCOPED_TRACE(row.what);
  TQVDialog dialog(nullptr);
  row.setup(dialog);
  EXPECT_EQ(Stored(row.of(dialog), row.name), row.stored);
}

// For rows that test the state straight after construction.
const auto kAsCreated = [](TQVDialog&) {};
// Flips the switch without touching any font, so a row that uses it shows that the switch alone
// makes the font stored.
const auto kOwnFonts = [](TQVDialog& d) { d.SetUseDefaultFonts(false); };

TEST_F(DialogPublishedTest, OptionFontsAreStoredOnlyWhenTheDialogHasItsOwn) {
  // Adds to the present size, so the font differs from its starting state whatever size the
  // platform gives it.
  auto bigger = [](ui::Font& font) { font.SetSize(font.Size() + 3); };
  // Three rules are told apart. The fonts of the instruction, the expando and the help link follow
  // the switch. The header's font is also stored under default fonts once it differs from the
  // platform's. The footer's is not, even with another size, until the dialog has its own fonts.
  const StoredCase rows[] = {
      {"instruction, default fonts", kAsCreated, &TQVDialog::Instruction, "Font", false},
      {"instruction, own fonts", kOwnFonts, &TQVDialog::Instruction, "Font", true},
      {"expando, default fonts", kAsCreated, &TQVDialog::Expando, "Font", false},
      {"expando, own fonts", kOwnFonts, &TQVDialog::Expando, "Font", true},
      {"help link, default fonts", kAsCreated, &TQVDialog::HelpLink, "Font", false},
      {"help link, own fonts", kOwnFonts, &TQVDialog::HelpLink, "Font", true},
      {"header, default fonts, the platform's font", kAsCreated, &TQVDialog::Header, "Font", false},
      {"header, default fonts, another size", [&](TQVDialog& d) { bigger(d.Header().Font()); },
       &TQVDialog::Header, "Font", true},
      {"header, own fonts", kOwnFonts, &TQVDialog::Header, "Font", true},
      {"footer, default fonts, another size", [&](TQVDialog& d) { bigger(d.Footer().Font()); },
       &TQVDialog::Footer, "Font", false},
      {"footer, own fonts", kOwnFonts, &TQVDialog::Footer, "Font", true},
  };
  for (const StoredCase& row : rows) CheckStored(row);

  // With no dialog behind it there is no default-fonts setting to follow, and the font counts as
  // stored.
  TQVInstruction free_standing(nullptr);
  EXPECT_TRUE(Stored(free_standing, "Font"));
}

// Issue #38: the class information says when a form would store the dialog's font, colour and
// button collections.
TEST_F(DialogPublishedTest, StoredRulesOfTheDialogsFontColourAndButtons) {
  // One dialog goes through all the steps, so their order matters: the checks for false have to
  // come before the changes that turn them true.
  TQVDialog dialog(nullptr);
  EXPECT_FALSE(Stored(dialog, "Font"));
  EXPECT_FALSE(Stored(dialog, "CustomButtons"));
  EXPECT_FALSE(Stored(dialog, "RadioButtons"));
  EXPECT_FALSE(Stored(dialog, "Color"));  // the default
  // Asserted, because the checks that follow mean nothing if the write is refused.
  ASSERT_TRUE(rtl::SetPublishedProperty(dialog, "UseDefaultFonts", false));
  EXPECT_TRUE(Stored(dialog, "Font"));
  // One item is enough to make a collection stored. The radio buttons stay unstored here, which
  // shows that the two collections are judged separately.
  dialog.CustomButtons().Add();
  EXPECT_TRUE(Stored(dialog, "CustomButtons"));
  EXPECT_FALSE(Stored(dialog, "RadioButtons"));
  dialog.RadioButtons().Add();
  EXPECT_TRUE(Stored(dialog, "RadioButtons"));

  // The colour is given as text and has to arrive as the constant of that name.
  ASSERT_TRUE(rtl::SetPublishedProperty(dialog, "Color", std::string("clInfoBk")));
  EXPECT_EQ(dialog.Color(), ui::clInfoBk);
  EXPECT_TRUE(Stored(dialog, "Color"));  // styles are off
  ui::StyleServices& styles = VclStyleServices();
  styles.SetEnabled(true);
  // With styles on, the changed colour is stored under the system style and not under another one,
  // though its value is still clInfoBk. Comparing with IsSystemStyle() lets the check hold for
  // whichever style is active.
  EXPECT_EQ(Stored(dialog, "Color"), styles.IsSystemStyle());
  // Puts back the state in which the colour was checked above. The check before it is an EXPECT,
  // so this line runs even if that check fails.
  styles.SetEnabled(false);
  // Compares addresses: the published object has to be the dialog's own font, not an equal copy.
  EXPECT_EQ(rtl::GetPublishedObject(dialog, "Font"), &dialog.Font());
}

TEST_F(DialogPublishedTest, ValuesEqualToTheirDefaultsAreNotStored) {
  // Where a setting has two rows, the first shows the default unstored and the second shows that a
  // change is noticed. The timer's 999 is one below its default of 1000, so a near value counts as
  // changed too.
  const StoredCase rows[] = {
      {"header colour", kAsCreated, &TQVDialog::Header, "Color", false},
      {"header colour changed", [](TQVDialog& d) { d.Header().SetColor(ui::clBtnFace); },
       &TQVDialog::Header, "Color", true},
      {"footer colour", kAsCreated, &TQVDialog::Footer, "Color", false},
      {"footer colour changed", [](TQVDialog& d) { d.Footer().SetColor(ui::clWindow); },
       &TQVDialog::Footer, "Color", true},
      {"instruction colour", kAsCreated, &TQVDialog::Instruction, "Color", false},
      {"button bar colour", kAsCreated, &TQVDialog::ButtonBar, "Color", false},
      {"button bar colour changed", [](TQVDialog& d) { d.ButtonBar().SetColor(ui::clRed); },
       &TQVDialog::ButtonBar, "Color", true},
      {"buttons", kAsCreated, &TQVDialog::ButtonBar, "Buttons", false},
      {"buttons changed", [](TQVDialog& d) { d.ButtonBar().SetButtons({cbOK}); },
       &TQVDialog::ButtonBar, "Buttons", true},
      {"expanded lines", kAsCreated, &TQVDialog::Expando, "Lines", false},
      {"expanded lines set", [](TQVDialog& d) { d.Expando().Lines().Add("more"); },
       &TQVDialog::Expando, "Lines", true},
      {"animation speed", kAsCreated,
       [](TQVDialog& d) -> rtl::Object& { return d.Expando().Animate(); }, "Speed", false},
      {"timer interval", kAsCreated, &TQVDialog::Timer, "Interval", false},
      {"timer interval changed", [](TQVDialog& d) { d.Timer().SetInterval(999); },
       &TQVDialog::Timer, "Interval", true},
      {"designed left", kAsCreated, &TQVDialog::Location, "Left", false},
      {"progress maximum", kAsCreated, &TQVDialog::Progress, "Max", false},
      {"help type", kAsCreated, &TQVDialog::HelpLink, "HelpType", false},
      {"default monitor", kAsCreated, [](TQVDialog& d) -> rtl::Object& { return d; },
       "DefaultMonitor", false},
      {"default monitor changed",
       [](TQVDialog& d) { d.SetDefaultMonitor(ui::DefaultMonitor::dmPrimary); },
       [](TQVDialog& d) -> rtl::Object& { return d; }, "DefaultMonitor", true},
      {"dialog options", kAsCreated, [](TQVDialog& d) -> rtl::Object& { return d; },
       "DialogOptions", false},
      {"dialog colour", kAsCreated, [](TQVDialog& d) -> rtl::Object& { return d; }, "Color", false},
      {"dialog content", [](TQVDialog& d) { d.Content().Add("text"); },
       [](TQVDialog& d) -> rtl::Object& { return d; }, "Content", true},
  };
  for (const StoredCase& row : rows) CheckStored(row);
}

// A value written through the class information, by the dialog's object properties, changes the
// setting it names; a text the property does not know changes nothing.
TEST_F(DialogPublishedTest, PublishedValuesReachTheirSettings) {
  struct Row {
    const char* object;  // a published object of the dialog; empty for the dialog itself
    const char* name;
    // Carries text for enumerations, sets, colours and string lists, and a 64-bit integer for the
    // interval.
    rtl::PropertyValue value;
    // Tells from the dialog's ordinary getters whether the setting has the expected value. For a
    // refused value, that is the default.
    std::function<bool(TQVDialog&)> took;
  };
  // "dmNowhere" is unknown, so the monitor stays at dmActiveForm. The interval of -1 is likewise
  // refused and leaves 1000.
  const Row rows[] = {
      {"", "DefaultMonitor", std::string("dmPrimary"),
       [](TQVDialog& d) { return d.DefaultMonitor() == ui::DefaultMonitor::dmPrimary; }},
      {"", "DefaultMonitor", std::string("dmNowhere"),
       [](TQVDialog& d) { return d.DefaultMonitor() == ui::DefaultMonitor::dmActiveForm; }},
      {"", "DialogOptions", std::string("[doTimer, DOMODAL]"),
       [](TQVDialog& d) {
         // The text was "[doTimer, DOMODAL]": neither the case of a name nor the blank after the
         // comma matters.
         return d.DialogOptions() == TDialogOptions{doTimer, doModal};
       }},
      {"", "Content", std::string("one\r\ntwo"),
       [](TQVDialog& d) { return d.Content().Count() == 2; }},
      {"ButtonBar", "Buttons", std::string("[cbYes,cbNo,cbClose]"),
       [](TQVDialog& d) {
         // The written set replaces the default of OK and Cancel; it is not added to it.
         return d.ButtonBar().Buttons() == TCommonButtons{cbYes, cbNo, cbClose};
       }},
      {"ButtonBar", "Buttons", std::string("[cbYes,cbMaybe]"),
       [](TQVDialog& d) {
         // One unknown name refuses the whole set: cbYes is not taken either, and the default of
         // OK and Cancel stays.
         return d.ButtonBar().Buttons() == TCommonButtons{cbOK, cbCancel};
       }},
      {"ButtonBar", "Cancel", std::string("cbClose"),
       [](TQVDialog& d) { return d.ButtonBar().Cancel() == cbClose; }},
      {"ButtonBar", "Color", std::string("clInfoBk"),
       [](TQVDialog& d) { return d.ButtonBar().Color() == ui::clInfoBk; }},
      {"Header", "IconSize", std::string("isSmall"),
       [](TQVDialog& d) { return d.Header().IconSize() == isSmall; }},
      {"Footer", "Icon", std::string("tdiShield"),
       [](TQVDialog& d) { return d.Footer().Icon() == tdiShield; }},
      {"Expando", "MoreScrollbars", std::string("ssVertical"),
       [](TQVDialog& d) { return d.Expando().MoreScrollbars() == ui::ScrollStyle::ssVertical; }},
      {"HelpLink", "HelpType", std::string("htKeyword"),
       [](TQVDialog& d) { return d.HelpLink().HelpType() == ui::HelpType::htKeyword; }},
      {"Sheet", "Location", std::string("slDesktop"),
       [](TQVDialog& d) { return d.Sheet().Location() == slDesktop; }},
      {"Progress", "State", std::string("pbstPaused"),
       [](TQVDialog& d) { return d.Progress().State() == pbstPaused; }},
      {"Timer", "Interval", std::int64_t{-1},
       [](TQVDialog& d) { return d.Timer().Interval() == 1000; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.object) + "." + row.name);
    TQVDialog dialog(nullptr);
    // An empty object name selects the dialog itself; any other name is looked up among its
    // published objects.
    rtl::Object* target =
        *row.object == '\0' ? &dialog : rtl::GetPublishedObject(dialog, row.object);
    ASSERT_NE(target, nullptr);
    // The result is left unchecked because the table mixes accepted and refused values; `took`
    // decides below.
    rtl::SetPublishedProperty(*target, row.name, row.value);
    EXPECT_TRUE(row.took(dialog));
  }
}

// The animation's speed and step are subranges: a value outside them changes nothing.
TEST_F(DialogPublishedTest, AnimationValuesOutsideTheirRangesAreRefused) {
  struct Row {
    const char* name;
    std::int64_t value;
    // The value read back after the write: the new one if accepted, otherwise the default, 10 for
    // the speed and 2 for the step.
    int expected;
  };
  // The upper ends, 50 and 10, are accepted and one past them is refused. 302 has to be judged at
  // full width: cut to eight bits it would be 302 - 256 = 46, which is below the upper limit.
  const Row rows[] = {{"Speed", 1, 10}, {"Speed", 51, 10}, {"Speed", 302, 10}, {"Speed", 50, 50},
                      {"Step", 0, 2},   {"Step", 11, 2},   {"Step", 10, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.value));
    // Made anew for each row; otherwise the accepted 50 or 10 would remain and a later refusal
    // could not be told by the default.
    TQVAnimate animate;
    rtl::SetPublishedProperty(animate, row.name, row.value);
    // The string_view compares characters, where two const char pointers would compare addresses.
    // Any name other than "Speed" reads the step, so a row for a third property needs its own
    // branch.
    EXPECT_EQ(std::string_view(row.name) == "Speed" ? animate.Speed() : animate.Step(),
              row.expected);
  }
}

}  // namespace
}  // namespace qz
