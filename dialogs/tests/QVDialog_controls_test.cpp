// The task dialog's child controls: which are made for which options, their classes, names,
// values and sizes, how an application replaces or configures them, and their freeing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/QVButton.h"
#include "dialogs/QVCheckBox.h"
#include "dialogs/QVDialog.h"
#include "dialogs/QVLabel.h"
#include "dialogs/internal/common_button_widths.h"
#include "platform/ui/application.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

// A dialog with a window of its own (no run), whose controls the test makes and reads.
class ControlsDialog : public TQVDialog {
 public:
  ControlsDialog() : TQVDialog(nullptr), window_(nullptr) {
    FForm = ui::ComponentRef<TQVCustomTaskDialogForm>(&window_);
  }
  ~ControlsDialog() override { CleanUpDialog(); }
  using TQVDialog::CleanUpDialog;
  using TQVDialog::CreateControls;
  using TQVDialog::ReinitialiseControls;
  TQVTaskDialogForm& Window() { return window_; }
  std::vector<ui::Control*> Live(const dialogs_internal::ControlList& list) const {
    std::vector<ui::Control*> live;
    for (const auto& ref : list) {
      if (ui::Control* c = ref.get()) live.push_back(c);
    }
    return live;
  }
  // Makes the controls, sizes the window and places them; returns the client width.
  int LayOut() {
    CreateControls();
    int height = 0, width = 0;
    CalculateAutoSize(height, width, true);
    PositionControls();
    return width;
  }
  std::vector<ui::Control*> CommonButtons() const { return Live(FCreatedButtonBarButtons); }
  std::vector<ui::Control*> CustomControls() const { return Live(FCreatedCustomButtons); }
  std::vector<ui::Control*> RadioControls() const { return Live(FCreatedRadioButtons); }
  ui::Control* RadioGroup() const { return FRadioGroup.get(); }
  ui::Control* CheckBox() const { return FVerificationCheckBox.get(); }
  ui::Control* DefaultButton() const { return FDefaultButton.get(); }
  int ButtonBarHeight() const { return FButtonBarHeight; }

 private:
  TQVTaskDialogForm window_;
};

class DialogControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  ui::FixedTextMeasurer fixed_{7, 14};
  ui::ScopedTextMeasurer scoped_{fixed_};
};

std::vector<std::string> Names(const std::vector<ui::Control*>& controls) {
  std::vector<std::string> names;
  for (const ui::Control* c : controls) names.push_back(c->Name());
  return names;
}

TEST_F(DialogControlsTest, CommonButtonsInOrderWithCloseBeforeHelp) {
  ControlsDialog dialog;
  dialog.ButtonBar().SetButtons({cbYes, cbNo, cbHelp, cbClose});
  dialog.ButtonBar().SetDefault(cbNo);
  dialog.CreateControls();
  const std::vector<ui::Control*> buttons = dialog.CommonButtons();
  EXPECT_EQ(Names(buttons), (std::vector<std::string>{"bYes", "bNo", "bClose", "bHelp"}));
  ASSERT_EQ(buttons.size(), 4u);
  // Tags are the modal results; Help has none.
  EXPECT_EQ(buttons[0]->Tag(), ui::mrYes);
  EXPECT_EQ(buttons[2]->Tag(), ui::mrClose);
  EXPECT_EQ(buttons[3]->Tag(), 0);
  auto* yes = dynamic_cast<ui::Button*>(buttons[0]);
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->Caption(), "&Yes");
  EXPECT_EQ(yes->GetModalResult(), ui::mrYes);
  EXPECT_EQ(dialog.DefaultButton(), buttons[1]);
  // 7 x 14 characters: 50/4 of 7 is 87.5, taken as 88; 11 + 14 high, the bar 18 more.
  for (ui::Control* button : buttons) {
    EXPECT_EQ(button->Width(), 88);
    EXPECT_EQ(button->Height(), 25);
    EXPECT_EQ(button->Parent(), &dialog.Window());
  }
  EXPECT_EQ(dialog.ButtonBarHeight(), 43);
}

// Custom buttons are found by their value, not their position.
TEST_F(DialogControlsTest, InvisibleCustomItemGetsNoControlAndLaterItemsKeepTheirValues) {
  for (bool links : {false, true}) {
    SCOPED_TRACE(links ? "command links" : "push buttons");
    ControlsDialog dialog;
    if (links) dialog.SetDialogOptions({doModal, doCommandLinks});
    for (const char* caption : {"Save", "Hidden", "Discard the changes"}) {
      dialog.CustomButtons().Add().SetCaption(caption);
    }
    dialog.CustomButtons().Items(1).SetVisible(false);
    dialog.CustomButtons().Items(2).SetElevationRequired(true);
    dialog.CreateControls();
    const std::vector<ui::Control*> controls = dialog.CustomControls();
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0]->Tag(), 100);
    EXPECT_EQ(controls[1]->Tag(), 102);
    EXPECT_EQ(dialog.GetControl(ctCommandLink, 102), controls[1]);
    if (links) {
      auto* link = dynamic_cast<TQVCommandLinkButton*>(controls[1]);
      ASSERT_NE(link, nullptr);
      EXPECT_EQ(link->Caption(), "Discard the changes");
      EXPECT_TRUE(link->ElevationRequired());
    } else {
      auto* button = dynamic_cast<ui::Button*>(controls[1]);
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->ElevationRequired());
      // "Discard the changes": 19 x 7 + 16, and 20 for the shield; 14/8 of 14 high.
      EXPECT_EQ(button->Width(), 19 * 7 + 16 + 20);
      EXPECT_EQ(button->Height(), 25);
      EXPECT_EQ(controls[0]->Width(), 88);  // "Save" is narrower than the minimum
    }
  }
}

TEST_F(DialogControlsTest, NoCustomButtonsWithoutBarOrCommandLinks) {
  ControlsDialog dialog;
  dialog.CustomButtons().Add();
  dialog.ButtonBar().SetVisible(false);
  dialog.CreateControls();
  EXPECT_TRUE(dialog.CustomControls().empty());
  EXPECT_TRUE(dialog.CommonButtons().empty());
}

TEST_F(DialogControlsTest, RadioItemsBecomeButtonsOrGroupEntriesWithTheirValues) {
  for (bool border : {false, true}) {
    SCOPED_TRACE(border ? "group" : "buttons");
    ControlsDialog dialog;
    dialog.SetDialogOptions({doModal, doRadioButtons});
    dialog.RadioButton().SetShowBorder(border);
    dialog.RadioButton().SetCaption("Choose");
    for (int i = 0; i < 3; ++i) dialog.RadioButtons().Add();
    dialog.RadioButtons().Items(0).SetChecked(false);
    dialog.RadioButtons().Items(2).SetChecked(true);
    int clicks = 0;
    dialog.OnControlClick = [&](ui::Object*, TControlType, ui::Control*, int, bool&) { ++clicks; };
    dialog.CreateControls();
    const std::vector<ui::Control*> radios = dialog.RadioControls();
    ASSERT_EQ(radios.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(radios[i]->Tag(), 200 + i);
      EXPECT_EQ(radios[i]->Name(), "rb" + std::to_string(200 + i));
      EXPECT_EQ(radios[i]->Caption(), "Radio Button " + std::to_string(i));
    }
    EXPECT_TRUE(dynamic_cast<ui::RadioButton*>(radios[2])->Checked());
    EXPECT_FALSE(dynamic_cast<ui::RadioButton*>(radios[0])->Checked());
    EXPECT_EQ(clicks, 0);  // making the controls reports no click
    if (border) {
      auto* group = dynamic_cast<ui::RadioGroup*>(dialog.RadioGroup());
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->Name(), "QVDialogRadioGroupControl");
      EXPECT_EQ(group->Caption(), "Choose");
      EXPECT_EQ(group->ItemIndex(), 2);
      EXPECT_EQ(radios[0]->Parent(), group);
    } else {
      EXPECT_EQ(dialog.RadioGroup(), nullptr);
      EXPECT_EQ(radios[0]->Parent(), &dialog.Window());
    }
  }
}

// With a border one item got a group 24 pixels high, cut through its button, and two
// were cramped. Every button gets a line of text with room, below the group's caption and above
// its frame's bottom, and the group stays inside its section above the button bar.
TEST_F(DialogControlsTest, BorderedRadioGroupHoldsItsCaptionAndEveryItem) {
  for (const int count : {1, 2, 5}) {
    SCOPED_TRACE(std::to_string(count) + " items");
    ControlsDialog dialog;
    dialog.SetDialogOptions({doModal, doRadioButtons});
    dialog.Content().SetText("Body");
    dialog.RadioButton().SetShowBorder(true);
    dialog.RadioButton().SetCaption("Format");
    for (int i = 0; i < count; ++i) dialog.RadioButtons().Add();
    dialog.LayOut();
    ui::Control* group = dialog.RadioGroup();
    ASSERT_NE(group, nullptr);
    const TRect stage = dialog.GetRect(psRadio);
    EXPECT_LE(group->BoundsRect().bottom, stage.bottom);
    EXPECT_LE(stage.bottom, dialog.GetRect(psButtonBar).top);
    ui::Canvas& canvas = ui::Screen::MeasureCanvas();
    canvas.SetFont(group->GetFont());
    const int line = canvas.TextHeight("0");
    ASSERT_EQ(dialog.RadioControls().size(), static_cast<std::size_t>(count));
    for (ui::Control* radio : dialog.RadioControls()) {
      EXPECT_GE(radio->Top(), line);
      EXPECT_GE(radio->Height(), line + 4);
      EXPECT_LE(radio->BoundsRect().bottom, group->Height() - 2);
    }
  }
}

TEST_F(DialogControlsTest, RadioResultPresetChecksTheFirstValue) {
  ControlsDialog dialog;
  dialog.SetDialogOptions({doModal, doRadioButtons});
  for (int i = 0; i < 2; ++i) dialog.RadioButtons().Add();
  dialog.RadioButtons().Items(1).SetChecked(true);
  dialog.SetRadioResult(-1);
  dialog.CreateControls();
  EXPECT_TRUE(dynamic_cast<ui::RadioButton*>(dialog.RadioControls()[0])->Checked());
  EXPECT_FALSE(dynamic_cast<ui::RadioButton*>(dialog.RadioControls()[1])->Checked());
}

// The width table is never reset: a later dialog's buttons are at least as wide as the widest
// caption of the same kinds measured earlier, "&" included. The two entries the test uses are
// emptied before and after it: the other tests of this program neither reach nor see its widths.
TEST_F(DialogControlsTest, CommonButtonWidthsAreMeasuredOncePerProcess) {
  struct Forget {
    Forget() { Empty(); }
    ~Forget() { Empty(); }
    static void Empty() {
      for (const TCommonButton button : {cbAll, cbNoToAll}) {
        dialogs_internal::CommonButtonWidth(button) = 0;
      }
    }
  } forget;
  {
    ui::FixedTextMeasurer wide(30, 14);
    ui::ScopedTextMeasurer scoped(wide);
    ControlsDialog first;
    first.ButtonBar().SetButtons({cbAll, cbNoToAll});
    first.CreateControls();
  }
  EXPECT_EQ(dialogs_internal::CommonButtonWidth(cbNoToAll), 10 * 30 + 8);  // "N&o to All"
  EXPECT_EQ(dialogs_internal::CommonButtonWidth(cbAll), 4 * 30 + 8);
  ControlsDialog second;
  second.ButtonBar().SetButtons({cbAll, cbNoToAll});
  second.CreateControls();
  for (ui::Control* button : second.CommonButtons()) EXPECT_EQ(button->Width(), 308);
}

TEST_F(DialogControlsTest, VerificationCheckBoxAndExpanderFollowTheirOptions) {
  ControlsDialog dialog;
  dialog.Verification().SetVisible(true);
  dialog.Verification().SetText("Do not ask again");
  dialog.Verification().SetInitialState(true);
  dialog.Expando().SetVisible(true);
  dialog.Expando().SetShowText("More");
  dialog.Expando().SetHideText("Less");
  dialog.Expando().SetShowing(true);
  int expands = 0;
  dialog.OnDialogExpand = [&](ui::Object*) { ++expands; };
  dialog.CreateControls();
  auto* box = dynamic_cast<TQVCheckBox*>(dialog.CheckBox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Name(), "QVDialogVerificationControl");
  EXPECT_EQ(box->Caption(), "  Do not ask again");
  EXPECT_EQ(box->Width(), 20 + 18 * 7);
  EXPECT_TRUE(box->Checked());
  auto* expander = dynamic_cast<TQVMoreLabel*>(dialog.GetControl(ctMoreButton, 0));
  ASSERT_NE(expander, nullptr);
  EXPECT_EQ(expander->Caption(), "Less");
  EXPECT_TRUE(expander->Expanded());
  EXPECT_EQ(expands, 0);  // made expanded, not expanded by a click
  // A rebuild keeps the box's state as the initial state.
  box->SetChecked(false);
  dialog.ReinitialiseControls();
  EXPECT_EQ(dialog.CheckBox(), nullptr);
  EXPECT_FALSE(dialog.Verification().InitialState());
}

TEST_F(DialogControlsTest, ApplicationReplacesClassesAndConfiguration) {
  ControlsDialog dialog;
  dialog.OnGetControlClass = [](ui::Object*, TControlType kind, TControlClass& control_class) {
    if (kind == ctCheckBox) control_class = &ui::CheckBox::StaticClass();
    if (kind == ctButton) control_class = &ui::Label::StaticClass();  // no button: refused
    if (kind == ctProgressBar) control_class = nullptr;               // none: the default
  };
  std::vector<TControlType> configured;
  dialog.OnInitControl = [&](ui::Object*, TControlType kind, ui::Control*, ui::Persistent*,
                             bool& handled) {
    configured.push_back(kind);
    handled = kind == ctButton;
  };
  dialog.Verification().SetVisible(true);  // a running dialog makes its check box at once
  dialog.CreateControls();
  // A check box of another class gets only its click handler.
  auto* box = dynamic_cast<ui::CheckBox*>(dialog.CheckBox());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(static_cast<bool>(box->OnClick));
  EXPECT_EQ(box->Caption(), "");
  // A label is a control class: it is taken, and OnInitControl handled its configuration.
  ASSERT_EQ(dialog.CommonButtons().size(), 2u);
  EXPECT_NE(dynamic_cast<ui::Label*>(dialog.CommonButtons()[0]), nullptr);
  EXPECT_EQ(dialog.CommonButtons()[0]->Caption(), "");
  // The check box is configured on every making call: when it became visible and again now.
  EXPECT_EQ(configured, (std::vector<TControlType>{ctCheckBox, ctButton, ctButton, ctCheckBox}));
}

TEST_F(DialogControlsTest, HelpLinkLabelCarriesTheHelpLinksTopic) {
  ControlsDialog dialog;
  dialog.SetDialogOptions({doModal, doShowHelpLink});
  dialog.HelpLink().SetText("More about this");
  dialog.HelpLink().SetHelpContext(42);
  dialog.HelpLink().SetHelpKeyword("printing");
  dialog.HelpLink().SetHelpType(ui::HelpType::htKeyword);
  dialog.SetHelpContext(7);  // the dialog's own topic belongs to the help button
  dialog.CreateControls();
  ui::Control* label = dialog.GetControl(ctLinkLabel, 0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->HelpContext(), 42);
  EXPECT_EQ(label->HelpKeyword(), "printing");
  EXPECT_EQ(label->HelpType(), ui::HelpType::htKeyword);
  // Every making call brings the label up to date.
  dialog.HelpLink().SetHelpContext(43);
  dialog.HelpLink().SetHelpType(ui::HelpType::htContext);
  dialog.CreateControls();
  EXPECT_EQ(dialog.GetControl(ctLinkLabel, 0), label);
  EXPECT_EQ(label->HelpContext(), 43);
  EXPECT_EQ(label->HelpType(), ui::HelpType::htContext);
}

// A group of the application's own class is configured by the application but placed by the
// dialog, exactly where the built-in radio group goes.
TEST_F(DialogControlsTest, ReplacedRadioGroupIsPlacedLikeTheBuiltInOne) {
  TRect placed[2];
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "built-in");
    ControlsDialog dialog;
    dialog.SetDialogOptions({doModal, doRadioButtons});
    dialog.Content().SetText("Body");
    dialog.RadioButton().SetShowBorder(true);
    dialog.RadioButton().SetColumns(2);
    for (int i = 0; i < 3; ++i) dialog.RadioButtons().Add();
    if (replaced) {
      dialog.OnGetControlClass = [](ui::Object*, TControlType kind, TControlClass& control_class) {
        if (kind == ctRadioGroup) control_class = &ui::Panel::StaticClass();
      };
    }
    std::vector<TControlType> configured;
    dialog.OnInitControl = [&](ui::Object*, TControlType kind, ui::Control*, ui::Persistent* item,
                               bool&) {
      if (kind == ctRadioGroup) {
        EXPECT_EQ(item, nullptr);
      }
      configured.push_back(kind);
    };
    const int width = dialog.LayOut();
    ui::Control* group = dialog.RadioGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(dynamic_cast<ui::Panel*>(group) != nullptr, replaced);
    EXPECT_EQ(dialog.RadioControls().empty(), replaced);
    EXPECT_EQ(std::count(configured.begin(), configured.end(), ctRadioGroup), replaced ? 1 : 0);
    const TRect stage = dialog.GetRect(psRadio);
    // Between the side margins (12 and 10 with content) and the vertical margins 8.
    EXPECT_EQ(group->BoundsRect(), (TRect{12, stage.top + 8, width - 10, stage.bottom - 8}));
    placed[replaced ? 1 : 0] = group->BoundsRect();
  }
  EXPECT_EQ(placed[0], placed[1]);
}

TEST_F(DialogControlsTest, CleanUpFreesEveryControl) {
  ControlsDialog dialog;
  dialog.SetDialogOptions({doModal, doRadioButtons, doProgressBar, doShowHelpLink});
  dialog.RadioButtons().Add();
  dialog.CustomButtons().Add();
  dialog.Instruction().SetText("Instruction");
  dialog.Footer().SetText("Footer");
  dialog.Verification().SetVisible(true);
  dialog.Expando().SetVisible(true);
  dialog.Expando().SetShowInFooter(true);
  dialog.Expando().SetMoreFormat(mfRTF);
  dialog.CreateControls();
  EXPECT_GT(dialog.Window().ControlCount(), 10);
  EXPECT_NE(dialog.GetControl(ctRichEdit, 0), nullptr);
  dialog.CleanUpDialog();
  EXPECT_EQ(dialog.Window().ControlCount(), 0);
  EXPECT_EQ(dialog.ComponentCount(), 0);  // the help link, expander and rich text are gone too
  EXPECT_TRUE(dialog.CommonButtons().empty());
  EXPECT_EQ(dialog.GetControl(ctProgressBar, 0), nullptr);
}

}  // namespace
}  // namespace qz
