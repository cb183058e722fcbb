// The task dialogs by keyboard, typed through the user-interface layer: Enter and the arrow keys
// on command links, the radio group, slots that scroll, Tab along the button bar, the dual-input
// dialog's accelerators and tab order, and the password dialog's one caption with its
// accelerator.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/QVButton.h"
#include "dialogs/QVDialog.h"
#include "dialogs/QVDialogs.h"
#include "dialogs/QVDualEditDialog.h"
#include "dialogs/QVDualEditDialogFrame.h"
#include "dialogs/QVEditDialogs.h"
#include "dialogs/QVMonthCal.h"
#include "dialogs/QVPasswordDialog.h"
#include "dialogs/QVPasswordDialogFrame.h"
#include "platform/rtl/date_text.h"
#include "platform/rtl/date_time.h"
#include "platform/ui/application.h"
#include "platform/ui/date_time_picker.h"
#include "platform/ui/graphics.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz {
namespace {

using ui::testing::PressKey;
using ui::testing::TabUntil;
using ui::testing::TypeText;

template <class T>
bool Is(ui::Control* control) {
  return dynamic_cast<T*>(control) != nullptr;
}

// Ends a modal dialog that is still open, again after any close its validation refused.
void CloseWhileModal(const ui::ComponentRef<TQVCustomDialog>& dialog) {
  if (!dialog || dialog->Form() == nullptr || !dialog->Form()->Modal()) return;
  dialog->Close(ui::mrAbort);
  ui::Application::PostTask([dialog] { CloseWhileModal(dialog); });
}

// Closes the dialog once the step has ended, also when an assertion cut it short, so that a
// broken keyboard path fails instead of leaving the dialog waiting.
class CloseAfterStep {
 public:
  explicit CloseAfterStep(TQVCustomDialog& dialog) : dialog_(&dialog) {}
  CloseAfterStep(const CloseAfterStep&) = delete;
  CloseAfterStep& operator=(const CloseAfterStep&) = delete;
  ~CloseAfterStep() {
    ui::Application::PostTask([dialog = dialog_] { CloseWhileModal(dialog); });
  }

 private:
  ui::ComponentRef<TQVCustomDialog> dialog_;
};

class DialogKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  ui::testing::ScriptedModalDriver driver_;
};

// Enter on a focused command link pressed OK; Up and Down did not move among the links.
TEST_F(DialogKeyboardTest, ArrowsGoRoundTheCommandLinksAndEnterGivesTheFocusedOnesResult) {
  TQVDialog dialog(nullptr);
  dialog.SetDialogOptions({doModal, doCommandLinks});
  for (const char* caption : {"&Keep mine", "&Take theirs", "&Merge both"}) {
    dialog.CustomButtons().Add().SetCaption(caption);
  }
  driver_.Then([&](ui::Form& form) {
    ASSERT_TRUE(ui::testing::ActivateForm(form));
    ui::Control* keep = dialog.GetControl(ctCommandLink, 100);
    ui::Control* take = dialog.GetControl(ctCommandLink, 101);
    ui::Control* merge = dialog.GetControl(ctCommandLink, 102);
    ASSERT_TRUE(TabUntil(Is<TQVCustomCommandLinkButton>));
    EXPECT_TRUE(keep->Focused());
    struct Step {
      std::uint16_t key;
      ui::Control* reached;
    };
    for (const Step& step : {Step{ui::vkDown, take}, Step{ui::vkDown, merge},
                             Step{ui::vkDown, keep}, Step{ui::vkUp, merge}}) {
      PressKey(step.key);
      EXPECT_TRUE(step.reached->Focused()) << step.reached->Name();
    }
    PressKey(ui::vkReturn);
  });
  dialog.Execute();
  EXPECT_EQ(dialog.CustomButtonResult(), 102);
  EXPECT_NE(dialog.ModalResult(), ui::mrOk);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// Down moved the focus mark without selecting and then left the group; Tab stopped at
// every radio button.
TEST_F(DialogKeyboardTest, RadioGroupTakesOneTabStopAndArrowsSelectRoundIt) {
  TQVDialog dialog(nullptr);
  dialog.SetDialogOptions({doModal, doRadioButtons});
  for (const char* caption : {"&Small", "M&edium", "&Large"}) {
    dialog.RadioButtons().Add().SetCaption(caption);
  }
  driver_.Then([&](ui::Form& form) {
    ASSERT_TRUE(ui::testing::ActivateForm(form));
    ASSERT_TRUE(TabUntil(Is<ui::RadioButton>));
    EXPECT_TRUE(dialog.GetControl(ctRadioButton, 200)->Focused());
    for (auto [key, value] : {std::pair{ui::vkDown, 201}, std::pair{ui::vkDown, 202},
                              std::pair{ui::vkDown, 200}, std::pair{ui::vkUp, 202}}) {
      PressKey(key);
      auto* radio = dynamic_cast<ui::RadioButton*>(dialog.GetControl(ctRadioButton, value));
      ASSERT_NE(radio, nullptr);
      EXPECT_TRUE(radio->Focused()) << value;
      EXPECT_TRUE(radio->Checked()) << value;
    }
    PressKey(ui::vkTab);
    EXPECT_FALSE(Is<ui::RadioButton>(ui::Screen::ActiveControl()));  // one stop for the group
    PressKey(ui::vkTab, ui::ssShift);
    EXPECT_TRUE(dialog.GetControl(ctRadioButton, 202)->Focused());
    PressKey(ui::vkReturn);  // the default button
  });
  dialog.Execute();
  EXPECT_EQ(dialog.ModalResult(), ui::mrOk);
  EXPECT_EQ(dialog.RadioResult(), 202);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// Forty numbered lines.
std::string FortyLines() {
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += "Line " + std::to_string(i) + "\n";
  return lines;
}

// A slot that outgrows the window: what puts forty lines in it, and whether they go to the
// content's memo (which scrolls by keys of its own) instead of a scroll box.
struct ScrollingSlot {
  const char* name;
  std::function<void(TQVDialog&)> set_up;
  bool in_memo = false;
};

void PrintTo(const ScrollingSlot& row, std::ostream* out) { *out << row.name; }

// One dialog a case: each runs and renders a window of its own.
class DialogSlotKeyboardTest : public DialogKeyboardTest,
                               public ::testing::WithParamInterface<ScrollingSlot> {
 protected:
  void SetUp() override {
    DialogKeyboardTest::SetUp();
    ui::Screen::SetMonitors({{{0, 0, 800, 340}, {0, 0, 800, 300}, true}});
  }
  void TearDown() override { ui::Screen::SetMonitors({}); }
};

// Eighty lines of footer or expanded text scrolled only with the wheel: Tab never stopped there and
// no key scrolled them; the content's memo scrolled by key but showed no focus; one arrow moved
// a quarter of the slot. A slot that scrolls takes the focus in Tab order, shows it and scrolls
// by the page keys and by a line for an arrow (the instruction and the help link as well).
TEST_P(DialogSlotKeyboardTest, TakesTheFocusShowsItAndScrollsByKey) {
  const ScrollingSlot& row = GetParam();
  TQVDialog dialog(nullptr);
  dialog.Content().SetText("Body");
  row.set_up(dialog);
  int unmarked = 0, marked = 0, range = 0;
  std::vector<int> positions;
  driver_.Then([&](ui::Form& form) {
    if (ui::testing::ActivateForm(form) &&
        TabUntil([](ui::Control* c) { return Is<ui::ScrollBox>(c) || Is<ui::Memo>(c); })) {
      auto* focused = dynamic_cast<ui::WinControl*>(ui::Screen::ActiveControl());
      PressKey(ui::vkTab);
      const std::unique_ptr<ui::Bitmap> before = ui::SnapshotControl(*focused);
      PressKey(ui::vkTab, ui::ssShift);
      const std::unique_ptr<ui::Bitmap> after = ui::SnapshotControl(*focused);
      const int width = after->Width(), height = after->Height();
      auto changed = [&](int x, int y) {
        return before->GetCanvas().GetPixel(x, y) != after->GetCanvas().GetPixel(x, y);
      };
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const bool edge = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
          // Inside the band a grid is enough to see a change.
          if (!edge && (x % 4 != 0 || y % 4 != 0)) continue;
          if (changed(x, y)) ++(edge ? marked : unmarked);
        }
      }
      if (auto* box = dynamic_cast<ui::ScrollBox*>(focused)) {
        range = box->VertScrollBar().Range();
        for (const std::uint16_t key : {ui::vkDown, ui::vkNext, ui::vkEnd, ui::vkUp, ui::vkHome}) {
          PressKey(key);
          positions.push_back(box->VertScrollBar().Position());
        }
      }
    }
    PressKey(ui::vkEscape);
  });
  dialog.Execute();
  EXPECT_EQ(driver_.Unscripted(), 0);
  EXPECT_GT(marked, 20);  // the focus mark, round the edge
  EXPECT_EQ(unmarked, 0);
  if (row.in_memo) return;
  ASSERT_EQ(positions.size(), 5u);
  EXPECT_GT(positions[0], 0);             // Down: one step
  EXPECT_GE(range / positions[0], 40);    // of a line: forty lines take forty steps
  EXPECT_GT(positions[1], positions[0]);  // PageDown: a page more
  EXPECT_GT(positions[2], positions[1]);  // End: the last lines
  EXPECT_LT(positions[3], positions[2]);  // Up: one step back
  EXPECT_EQ(positions[4], 0);             // Home
}

INSTANTIATE_TEST_SUITE_P(
    ASlotThatScrolls, DialogSlotKeyboardTest,
    ::testing::Values(
        ScrollingSlot{"FooterText",
                      [](TQVDialog& d) {
                        d.Footer().SetVisible(true);
                        d.Footer().SetText(FortyLines());
                      }},
        ScrollingSlot{"ExpandedTextBelowTheContent",
                      [](TQVDialog& d) {
                        d.Expando().SetVisible(true);
                        d.Expando().Lines().Add(FortyLines());
                        d.Expando().SetShowing(true);
                      }},
        ScrollingSlot{"ExpandedTextInTheFooter",
                      [](TQVDialog& d) {
                        d.Expando().SetVisible(true);
                        d.Expando().SetShowInFooter(true);
                        d.Expando().Lines().Add(FortyLines());
                        d.Expando().SetShowing(true);
                      }},
        ScrollingSlot{"Instruction", [](TQVDialog& d) { d.Instruction().SetText(FortyLines()); }},
        ScrollingSlot{"HelpLink",
                      [](TQVDialog& d) {
                        d.SetDialogOptions({doModal, doShowHelpLink});
                        d.HelpLink().SetText(FortyLines());
                      }},
        ScrollingSlot{"Content", [](TQVDialog& d) { d.Content().SetText(FortyLines()); }, true}),
    [](const ::testing::TestParamInfo<ScrollingSlot>& info) {
      return std::string(info.param.name);
    });

// The help link was no Tab stop, so the keyboard never reached it. It takes the focus in Tab
// order (the box it scrolls in, when it outgrew the window), marks it, and Enter or Space opens
// it (Enter presses no button there).
TEST_F(DialogKeyboardTest, HelpLinkIsATabStopThatEnterAndSpaceOpen) {
  ui::Screen::SetMonitors({{{0, 0, 800, 340}, {0, 0, 800, 300}, true}});
  for (const std::string& text : {std::string("Tell me more"), FortyLines()}) {
    const bool scrolls = text.size() > 20;
    SCOPED_TRACE(scrolls ? "scrolling" : "short");
    TQVDialog dialog(nullptr);
    dialog.SetDialogOptions({doModal, doShowHelpLink});
    dialog.Content().SetText("Body");
    dialog.HelpLink().SetText(text);
    int opened = 0, marked = 0;
    bool reached = false, still_open = false;
    dialog.OnHelpLinkClick = [&](ui::Object*, bool& handled) {
      ++opened;
      handled = true;
    };
    driver_.Then([&](ui::Form& form) {
      const CloseAfterStep close_after(dialog);
      ASSERT_TRUE(ui::testing::ActivateForm(form));
      ui::Control* link = dialog.GetControl(ctLinkLabel, 0);
      ASSERT_NE(link, nullptr);
      ui::Control* stop = scrolls ? link->Parent() : link;
      ASSERT_EQ(Is<ui::ScrollBox>(stop), scrolls);
      reached = TabUntil([&](ui::Control* c) { return c == stop; });
      if (!reached) return;
      const std::unique_ptr<ui::Bitmap> focused = ui::SnapshotControl(*stop);
      PressKey(ui::vkTab);
      const std::unique_ptr<ui::Bitmap> unfocused = ui::SnapshotControl(*stop);
      PressKey(ui::vkTab, ui::ssShift);
      for (int y = 0; y < focused->Height(); ++y) {
        for (int x = 0; x < focused->Width(); ++x) {
          marked += focused->GetCanvas().GetPixel(x, y) != unfocused->GetCanvas().GetPixel(x, y);
        }
      }
      PressKey(ui::vkReturn);
      PressKey(ui::vkSpace);
      still_open = form.GetModalResult() == ui::mrNone;
    });
    dialog.Execute();
    EXPECT_TRUE(reached);
    EXPECT_GT(marked, 20);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(still_open);
  }
  ui::Screen::SetMonitors({});
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// The content's memo took no Home, End, Ctrl+Home or Ctrl+End. As in a memo, Ctrl+Home and
// Ctrl+End go to the first and the last line (scrolling there), Home and End to the ends of the
// caret's line.
TEST_F(DialogKeyboardTest, ContentMemoTakesHomeAndEnd) {
  ui::Screen::SetMonitors({{{0, 0, 800, 340}, {0, 0, 800, 300}, true}});
  TQVDialog dialog(nullptr);
  dialog.Content().SetText(FortyLines());
  struct Step {
    std::uint16_t key;
    ui::ShiftState shift;
    int caret;      // where the caret stands after the key
    bool at_top;    // whether the memo then shows its first lines
  };
  // The last line's break starts no empty line.
  const int length = static_cast<int>(FortyLines().size()) - 1;
  const Step steps[] = {{ui::vkEnd, ui::ssCtrl, length, false},
                        {ui::vkHome, ui::ssCtrl, 0, true},
                        {ui::vkEnd, 0, 6, true},
                        {ui::vkHome, 0, 0, true}};
  std::vector<int> carets;
  std::vector<bool> tops;
  driver_.Then([&](ui::Form& form) {
    if (ui::testing::ActivateForm(form) && TabUntil(Is<ui::Memo>)) {
      auto* memo = dynamic_cast<ui::Memo*>(ui::Screen::ActiveControl());
      const std::unique_ptr<ui::Bitmap> top = ui::SnapshotControl(*memo);
      for (const Step& step : steps) {
        PressKey(step.key, step.shift);
        carets.push_back(memo->SelStart());
        const std::unique_ptr<ui::Bitmap> now = ui::SnapshotControl(*memo);
        int differ = 0;
        for (int y = 0; y < now->Height(); y += 2) {
          for (int x = 0; x < now->Width(); x += 2) {
            differ += now->GetCanvas().GetPixel(x, y) != top->GetCanvas().GetPixel(x, y);
          }
        }
        tops.push_back(differ == 0);
      }
    }
    PressKey(ui::vkEscape);
  });
  dialog.Execute();
  ui::Screen::SetMonitors({});
  EXPECT_EQ(driver_.Unscripted(), 0);
  ASSERT_EQ(carets.size(), std::size(steps));
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(carets[i], steps[i].caret);
    EXPECT_EQ(tops[i], steps[i].at_top);
  }
}

// Help stood after Close but came before it in Tab order. Tab goes along the bar as its buttons
// stand, left to right.
TEST_F(DialogKeyboardTest, TabGoesAlongTheButtonBarAsItsButtonsStand) {
  TQVDialog dialog(nullptr);
  dialog.Content().SetText("Body");
  dialog.CustomButtons().Add().SetCaption("&Save");
  dialog.ButtonBar().SetButtons({cbYes, cbNo, cbHelp, cbClose});
  dialog.ButtonBar().SetCancel(cbClose);  // Escape
  struct Reached {
    std::string caption;
    int left;
  };
  std::vector<Reached> reached;
  driver_.Then([&](ui::Form& form) {
    if (ui::testing::ActivateForm(form) && TabUntil(Is<ui::Button>)) {
      // Round the bar once, from the first button Tab reaches back to it.
      for (ui::Control* at = ui::Screen::ActiveControl(); Is<ui::Button>(at) && reached.size() < 9;
           at = ui::Screen::ActiveControl()) {
        if (!reached.empty() && at->Caption() == reached.front().caption) break;
        reached.push_back({at->Caption(), at->Left()});
        PressKey(ui::vkTab);
      }
    }
    PressKey(ui::vkEscape);
  });
  dialog.Execute();
  ASSERT_EQ(reached.size(), 5u);
  for (std::size_t i = 1; i < reached.size(); ++i) {
    EXPECT_GT(reached[i].left, reached[i - 1].left) << reached[i].caption;
  }
  EXPECT_EQ(reached.back().caption, "&Help");  // at the right end, after Close
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// Alt+E typed "e" into the first edit; Tab went Name -> OK -> Cancel -> Email address.
TEST_F(DialogKeyboardTest, DualInputAcceleratorsAndTabOrder) {
  TQVDualEditDialog dialog(nullptr);
  dialog.DualEditProperties().SetValue1Caption("&Name");
  dialog.DualEditProperties().SetValue2Caption("&Email address");
  driver_.Then([&](ui::Form& form) {
    ASSERT_TRUE(ui::testing::ActivateForm(form));
    auto* frame = dynamic_cast<TfmDualEditDialog*>(form.FindComponent("QVEditDialogControl"));
    ASSERT_NE(frame, nullptr);
    ui::Button* ok = ui::testing::FindButton(form, "OK");
    ui::Button* cancel = ui::testing::FindButton(form, "Cancel");
    EXPECT_TRUE(frame->eValue1->Focused());
    TypeText("Ann");
    PressKey('E', ui::ssAlt);
    EXPECT_TRUE(frame->eValue2->Focused());
    TypeText("a@b");
    PressKey('N', ui::ssAlt);
    EXPECT_TRUE(frame->eValue1->Focused());
    for (ui::Control* next : {static_cast<ui::Control*>(frame->eValue2),
                              static_cast<ui::Control*>(ok), static_cast<ui::Control*>(cancel)}) {
      PressKey(ui::vkTab);
      EXPECT_TRUE(next->Focused()) << next->Name() << next->Caption();
    }
    PressKey(ui::vkTab, ui::ssShift);
    PressKey(ui::vkReturn);
  });
  dialog.Execute();
  EXPECT_EQ(dialog.ModalResult(), ui::mrOk);
  EXPECT_EQ(dialog.EditValue1(), "Ann");
  EXPECT_EQ(dialog.EditValue2(), "a@b");
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// A prompt given to the password dialog stood beside the frame's own caption, and its
// accelerator focused the frame, where typed text went nowhere.
TEST_F(DialogKeyboardTest, PasswordPromptIsTheOneCaptionBeforeTheEditAndFocusesIt) {
  struct Row {
    const char* prompt;
    const char* caption;
    char accelerator;
  };
  for (const Row& row : {Row{"&Password:", "&Password:", 'P'}, Row{"", "&Enter Password", 'E'}}) {
    SCOPED_TRACE(row.caption);
    TQVPasswordDialog dialog(nullptr);
    dialog.EditProperties().SetCaption(row.prompt);
    driver_.Then([&](ui::Form& form) {
      ASSERT_TRUE(ui::testing::ActivateForm(form));
      auto* frame = dynamic_cast<TfmQVPasswordDialog*>(form.FindComponent("QVEditDialogControl"));
      ASSERT_NE(frame, nullptr);
      int labels = 0;
      form.ForEachDescendant([&](ui::Control& c) {
        if (dynamic_cast<ui::Label*>(&c) != nullptr && c.Visible()) ++labels;
        return false;
      });
      EXPECT_EQ(labels, 1);
      EXPECT_EQ(frame->lNewPasswordLabel->Caption(), row.caption);
      EXPECT_LT(frame->lNewPasswordLabel->Left(), frame->eNewPassword->Left());
      PressKey(ui::vkTab);
      EXPECT_FALSE(frame->eNewPassword->Focused());
      PressKey(static_cast<std::uint16_t>(row.accelerator), ui::ssAlt);
      EXPECT_TRUE(frame->eNewPassword->Focused());
      TypeText("pw");
      PressKey('Q', ui::ssAlt);  // no accelerator: types nothing
      PressKey(ui::vkReturn);
    });
    dialog.Execute();
    EXPECT_EQ(dialog.ModalResult(), ui::mrOk);
    EXPECT_EQ(dialog.Password(), "pw");
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// The change-password dialog's Tab went Old -> OK -> Cancel -> "Show passwords" -> New -> Confirm,
// so the new password typed after one Tab landed nowhere and Enter returned OK with an empty new
// password; a letter that is a caption's accelerator ("n" of "&New Password") moved the focus
// instead of being typed. Tab follows the edits top to bottom, then the check box and the
// buttons; OK waits for a new password; letters in an edit are text.
TEST_F(DialogKeyboardTest, ChangePasswordTabsTopToBottomAndWaitsForANewPassword) {
  TQVChangePasswordDialog dialog(nullptr);
  std::vector<std::string> order;
  bool ok_enabled_before = true, ok_enabled_after = false;
  driver_.Then([&](ui::Form& form) {
    const CloseAfterStep close_after(dialog);
    ASSERT_TRUE(ui::testing::ActivateForm(form));
    auto* frame =
        dynamic_cast<TfmQVChangePasswordDialog*>(form.FindComponent("QVEditDialogControl"));
    ASSERT_NE(frame, nullptr);
    ui::Button* ok = ui::testing::FindButton(form, "OK");
    ASSERT_NE(ok, nullptr);
    for (int i = 0; i < 6; ++i) {
      ui::Control* at = ui::Screen::ActiveControl();
      order.push_back(at == nullptr ? "" : at->Name().empty() ? at->Caption() : at->Name());
      PressKey(ui::vkTab);
    }
    ASSERT_TRUE(TabUntil([&](ui::Control* c) { return c == frame->eOldPassword; }));
    TypeText("old");
    PressKey(ui::vkTab);
    ok_enabled_before = ok->Enabled();
    PressKey(ui::vkReturn);  // OK is not pressed while there is no new password
    TypeText("new1");
    PressKey(ui::vkTab);
    TypeText("new1");
    ok_enabled_after = ok->Enabled();
    PressKey(ui::vkReturn);
  });
  dialog.Execute();
  // OK is no Tab stop while it is disabled.
  EXPECT_EQ(order, (std::vector<std::string>{"eOldPassword", "eNewPassword", "eConfirmPassword",
                                             "QVDialogVerificationControl", "bCancel",
                                             "eOldPassword"}));
  EXPECT_FALSE(ok_enabled_before);
  EXPECT_TRUE(ok_enabled_after);
  EXPECT_EQ(dialog.ModalResult(), ui::mrOk);
  EXPECT_EQ(dialog.OldPassword(), "old");
  EXPECT_EQ(dialog.Password(), "new1");
  EXPECT_EQ(dialog.ConfirmedPassword(), "new1");
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// A dialog with one button ignored Escape (the error box, the information and warning title
// messages); MessageDlg with OK alone closed on it. Escape presses the one button.
TEST_F(DialogKeyboardTest, EscapeClosesADialogWithOneButtonAsEnterDoes) {
  struct Row {
    const char* name;
    std::function<int()> show;
    int result;  // what the function returns, -1 for none
  };
  const Row rows[] = {
      {"ShowErrorMessage", [] { return ShowErrorMessage("Failed"); }, ui::mrClose},
      {"ShowInfoTitleMessage", [] { ShowInfoTitleMessage("Title", "Text"); return -1; }, -1},
      {"ShowErrorTitleMessage", [] { ShowErrorTitleMessage("Title", "Text"); return -1; }, -1},
      {"ShowMessage", [] { ShowMessage("Text"); return -1; }, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    bool closed_by_escape = true;
    driver_.Then([&](ui::Form& form) {
      if (ui::testing::ActivateForm(form)) PressKey(ui::vkEscape);
      ui::Application::PostTask([&, open = ui::ComponentRef<ui::Form>(&form)] {
        if (open && open->Modal() && open->GetModalResult() == ui::mrNone) {
          closed_by_escape = false;
          open->SetModalResult(ui::mrAbort);
        }
      });
    });
    const int result = row.show();
    EXPECT_TRUE(closed_by_escape);
    if (row.result >= 0) {
      EXPECT_EQ(result, row.result);
    }
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// Dates and times in the forms the tests type, restored afterwards.
class DateKeyboardTest : public DialogKeyboardTest {
 protected:
  void SetUp() override {
    DialogKeyboardTest::SetUp();
    saved_ = rtl::FormatSettings::Current();
    rtl::FormatSettings settings;
    settings.short_date_format = "mm/dd/yyyy";
    settings.long_time_format = "hh:nn:ss";
    rtl::FormatSettings::SetCurrent(settings);
  }
  void TearDown() override { rtl::FormatSettings::SetCurrent(saved_); }
  // Runs the next modal form: `keys` once `reached` has the focus, then Enter.
  void ScriptKeys(const std::function<bool(ui::Control*)>& reached,
                  const std::function<void()>& keys) {
    driver_.Then([reached, keys](ui::Form& form) {
      if (ui::testing::ActivateForm(form) && TabUntil(reached)) keys();
      PressKey(ui::vkReturn);
      // An Enter that did not end the form fails the case instead of leaving it waiting.
      ui::Application::PostTask([open = ui::ComponentRef<ui::Form>(&form)] {
        if (open && open->Modal() && open->GetModalResult() == ui::mrNone) {
          open->SetModalResult(ui::mrAbort);
        }
      });
    });
  }
  rtl::FormatSettings saved_;
};

// The arrows and PageDown moved the calendar's highlight but OK returned the first date (only a
// click counted), and Enter on the calendar did nothing.
TEST_F(DateKeyboardTest, CalendarReturnsTheDateChosenByKeysAndTakesEnterAsOk) {
  double date = rtl::EncodeDate(2024, 3, 15);
  ScriptKeys(Is<TQVMonthCalendar>, [] {
    for (const std::uint16_t key : {ui::vkRight, ui::vkDown, ui::vkNext}) PressKey(key);
  });
  EXPECT_TRUE(InputCalendar("T", "P", date));
  EXPECT_EQ(rtl::DecodeDateTime(date).year, 2024);
  EXPECT_EQ(date, rtl::EncodeDate(2024, 4, 23));
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// "01/02/2030" came back as 2002-01-09 and "09:05" as 09:00:05: after a full section moved the
// entry on, the separator typed next skipped a section. Digits fill the sections in order; a
// section is left at a separator or when it is full, as it is after a first digit that no second
// one can follow ("9" for an hour, "2" for a month).
TEST_F(DateKeyboardTest, TypedDatesAndTimesAreWhatTheInputsReturn) {
  struct Row {
    const char* typed;
    int year, month, day;
  };
  for (const Row& row :
       {Row{"01/02/2030", 2030, 1, 2}, Row{"1/2/30", 2030, 1, 2}, Row{"1/2/2030", 2030, 1, 2},
        Row{"01022030", 2030, 1, 2}, Row{"10/5/2031", 2031, 10, 5}, Row{"2/9/2031", 2031, 2, 9},
        Row{"12/31/1999", 1999, 12, 31}, Row{"292031", 2031, 2, 9}}) {
    SCOPED_TRACE(row.typed);
    double date = rtl::EncodeDate(2024, 3, 15);
    ScriptKeys(Is<ui::DateTimePicker>, [&] { TypeText(row.typed); });
    EXPECT_TRUE(InputDate("T", "P", date));
    EXPECT_EQ(rtl::DateToStr(date), rtl::DateToStr(rtl::EncodeDate(row.year, row.month, row.day)));
  }
  struct TimeRow {
    const char* typed;
    int hour, minute, second;
  };
  for (const TimeRow& row :
       {TimeRow{"09:05", 9, 5, 0}, TimeRow{"9:5", 9, 5, 0}, TimeRow{"0905", 9, 5, 0},
        TimeRow{"9:05:30", 9, 5, 30}, TimeRow{"23:59:59", 23, 59, 59}, TimeRow{"12:30", 12, 30, 0},
        TimeRow{"95", 9, 5, 0}}) {
    SCOPED_TRACE(row.typed);
    double time = rtl::EncodeTime(14, 23, 47, 0);
    ScriptKeys(Is<ui::DateTimePicker>, [&] { TypeText(row.typed); });
    EXPECT_TRUE(InputTime("T", "P", time));
    EXPECT_EQ(rtl::TimeToStr(time),
              rtl::TimeToStr(rtl::EncodeTime(row.hour, row.minute, row.second, 0)));
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

}  // namespace
}  // namespace qz
