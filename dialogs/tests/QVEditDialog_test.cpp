// The input dialog: the control's place and size, validation at close, the value read back,
// the list queries, the event registry and the one-call input functions on OK and Cancel.
// Modal runs are answered by a scripted modal driver; nothing sleeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "dialogs/QVCheckBox.h"
#include "dialogs/QVEditDialog.h"
#include "dialogs/QVGraphics.h"
#include "dialogs/QVEditDialogs.h"
#include "dialogs/QVEditEvents.h"
#include "dialogs/QVMonthCal.h"
#include "dialogs/internal/html_input.h"
#include "platform/rtl/date_text.h"
#include "platform/rtl/date_time.h"
#include "platform/ui/date_time_picker.h"
#include "dialogs/tests/show_modeless.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/check_list_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/mask_edit.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/fake_browser.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

// A composite input that records what the dialog asks of it.
class CompositeEdit : public ui::Edit, public IQVEditDialogControl {
  // The test passes CompositeEdit::StaticClass() to the dialog, a class and not an object, so the
  // dialog creates the control itself.
  QZ_UI_CLASS(CompositeEdit)
  explicit CompositeEdit(ui::Component* owner) : ui::Edit(owner) {}
  ui::WinControl* ActiveControl() override { return this; }
  ui::WinControl* ActiveControlInError() override { return this; }
  void AdjustControlLayout(int) override {}
  void SetActiveControlInError(ui::WinControl*) override {}
  int GetRequiredWidth() override { return 0; }
  void SetDialog(TQVCustomEditDialog* dialog) override { dialog_ = dialog; }
  // Accepts whatever is typed and notes the modal result it was asked with, so that a test can
  // tell from the list which buttons led to a question and in what order.
  bool ValidateInput(std::string&, ui::ModalResult result) override {
    asked_with.push_back(result);
    return true;
  }
  // Static because the dialog creates the control and the test reads the answers after the window
  // has closed. It keeps its entries from run to run, so a test clears it before its first dialog.
  static inline std::vector<ui::ModalResult> asked_with;
  // Null until the dialog introduces itself through SetDialog; the test compares it with the
  // address of the dialog it runs.
  TQVCustomEditDialog* dialog_ = nullptr;
};
QZ_UI_DEFINE_COMPONENT_CLASS(CompositeEdit, ui::Edit)

class ShownEditDialog : public TQVEditDialog {
 public:
  ShownEditDialog() : TQVEditDialog(nullptr) {}
  // The margins are protected in the dialog. Reading them here lets the tests work out the
  // expected positions from the dialog's own numbers instead of repeating them as literals.
  int LeftMargin() const { return FLeftMargin; }
  int RightMargin() const { return FRightMargin; }
};

// Null when the window has no component of that name or when it is not a control, so callers check
// the result before they use it. The dialog gives its input this one name whatever the edit type,
// so the same lookup serves an edit, a list or a calendar.
ui::Control* EditControl(const ui::Form& window) {
  return dynamic_cast<ui::Control*>(window.FindComponent("QVEditDialogControl"));
}

// A child of the window by name (the dialog's labels have no owner).
ui::Control* ChildNamed(const ui::Form& window, const std::string& name) {
  // Looks at the window's direct children only and returns the first of that name. A control that
  // sits inside a panel or a scroll box is not found this way.
  for (int i = 0; i < window.ControlCount(); ++i) {
    if (window.Controls(i)->Name() == name) return window.Controls(i);
  }
  return nullptr;
}

class EditDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  // Runs `dialog` modeless and lets the window settle.
  static ui::Form& Show(TQVCustomEditDialog& dialog) { return testing::ShowModeless(dialog); }
  // The calendar input of `dialog`, shown at `size` points.
  static TQVMonthCalendar* ShowCalendarAt(ShownEditDialog& dialog, int size) {
    // Font and edit type are set before Show, so the first layout already measures the calendar at
    // this size. The result is null if the dialog made some other control.
    dialog.Font().SetSize(size);
    dialog.EditProperties().SetEditType(etCalendar);
    return dynamic_cast<TQVMonthCalendar*>(EditControl(Show(dialog)));
  }
  // Fixed text sizes keep the expected pixels independent of the fonts installed: a label of one
  // line is 14 high, as the renderings test at the end expects.
  ui::FixedTextMeasurer fixed_{7, 14};
  // Holds the steps for modal runs in the order they were queued with Then, so a step is queued
  // before the call that opens its dialog. Tests that use it end by expecting Unscripted() to be
  // 0.
  ui::testing::ScriptedModalDriver driver_;
};

TEST_F(EditDialogTest, CoverageSizesAndPlacesTheControl) {
  struct Row {
    const char* name;
    int coverage;
    TCoverageType type;
  };
  const Row rows[] = {{"full width", 100, ctPercent},
                      {"half width", 50, ctPercent},
                      {"120 pixels", 120, ctPixels}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShownEditDialog dialog;
    dialog.EditProperties().SetCoverage(row.coverage);
    dialog.EditProperties().SetCoverageType(row.type);
    ui::Form& window = Show(dialog);
    ui::Control* edit = EditControl(window);
    ASSERT_NE(edit, nullptr);
    // The room between the two margins, which is what a percentage of coverage is taken of.
    const int available = window.ClientWidth() - dialog.LeftMargin() - dialog.RightMargin();
    const int right = window.ClientWidth() - dialog.RightMargin();
    if (row.coverage == 100) {
      // At full coverage the edit starts one pixel inside the left margin but keeps the whole
      // width. Its right edge is then one pixel past `right`, so the right edge is compared only
      // for the narrower rows.
      EXPECT_EQ(edit->Left(), dialog.LeftMargin() + 1);
      EXPECT_EQ(edit->Width(), available);
    } else if (row.type == ctPercent) {
      // Rounded to the nearest pixel, with an exact half going to the even number in the usual
      // rounding mode: 331 gives 165.5 and so 166, and 333 gives 166.5 and also 166. Plain
      // truncation would miss by one on some odd widths.
      EXPECT_EQ(edit->Width(), static_cast<int>(std::lrint(available * 0.5)));
      // A control that covers part of the row is set against the right margin, and the free room
      // stays at its left.
      EXPECT_EQ(edit->Left() + edit->Width(), right);
    } else {
      EXPECT_EQ(edit->Width(), 120);
      EXPECT_EQ(edit->Left() + edit->Width(), right);
    }
    // The dialog is shown modeless, so no modal loop ends with Close. Running the pending messages
    // lets the window finish closing before `dialog` goes out of scope at the end of the round.
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
}

TEST_F(EditDialogTest, AnsweredControlHeightIsNotScaled) {
  // The screen resolution is shared by the whole test program, so it is put back at the end. The
  // checks in between are EXPECTs, which go on after a failure; an ASSERT would return from the
  // test before the restore.
  const int saved = ui::Screen::PixelsPerInch();
  ui::Screen::SetPixelsPerInch(144);
  {
    ShownEditDialog dialog;
    dialog.EditProperties().SetEditType(etMemo);
    // A height answered by the handler is taken as device pixels. Were it scaled like the Height
    // property, 40 at 144 dpi would become 40 * 144 / 96 = 60. The dialog has one input, so the
    // index is 0.
    dialog.OnGetControlHeight = [](ui::Object*, ui::Control*, int index, int& height) {
      EXPECT_EQ(index, 0);
      height = 40;
    };
    ui::Form& window = Show(dialog);
    EXPECT_EQ(EditControl(window)->Height(), 40);
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
  {
    // Without an answer a memo takes Height (100) scaled: 150 at 144 dpi.
    ShownEditDialog dialog;
    dialog.EditProperties().SetEditType(etMemo);
    ui::Form& window = Show(dialog);
    EXPECT_EQ(EditControl(window)->Height(), 150);
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
  ui::Screen::SetPixelsPerInch(saved);
}

TEST_F(EditDialogTest, CaptionSitsLeftOrAboveTheControl) {
  for (TQVCaptionPosition position : {cpLeft, cpTop}) {
    SCOPED_TRACE(position == cpLeft ? "left" : "top");
    ShownEditDialog dialog;
    dialog.EditProperties().SetCaption("Name:");
    dialog.EditProperties().SetCaptionPosition(position);
    ui::Form& window = Show(dialog);
    auto* label = dynamic_cast<ui::Label*>(window.FindComponent("QVEditDialogCaption"));
    ui::Control* edit = EditControl(window);
    ASSERT_NE(label, nullptr);
    // The label is tied to the input in both positions, so the caption's shortcut leads to the
    // control it describes.
    EXPECT_EQ(label->FocusControl(), edit);
    if (position == cpLeft) {
      // With the caption at the left the edit gives up the label's width and a gap of 8 pixels,
      // while its right edge stays at the margin. The next check holds that edge.
      EXPECT_EQ(edit->Left(), label->Left() + label->Width() + 8);
      EXPECT_EQ(edit->Left() + edit->Width(), window.ClientWidth() - dialog.RightMargin());
    } else {
      EXPECT_EQ(edit->Left(), label->Left());
      EXPECT_EQ(edit->Top(), label->Top() + label->Height() + 3);
    }
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
}

TEST_F(EditDialogTest, MaskedEditTakesTheMaskAndHeightButNoValue) {
  ShownEditDialog dialog;
  dialog.EditProperties().SetEditType(etMaskEdit);
  // The mask has three parts: the pattern, a 1 that keeps literal characters in the text, and the
  // character shown for an empty place. Because of the 1, the value read back at the end contains
  // the hyphen.
  dialog.EditProperties().SetMask("000-0000;1;_");
  dialog.EditProperties().SetValue("5551234");
  ui::Form& window = Show(dialog);
  auto* masked = dynamic_cast<ui::MaskEdit*>(EditControl(window));
  ASSERT_NE(masked, nullptr);
  EXPECT_EQ(masked->EditMask(), "000-0000;1;_");
  EXPECT_EQ(masked->Height(), 100);
  // The Value set above does not reach a masked edit. The test therefore enters the digits itself
  // before it closes with OK.
  EXPECT_NE(masked->Text(), "555-1234");
  masked->SetText("5551234");
  dialog.Close(ui::mrOk);
  ui::Application::ProcessMessages();
  // The value is collected while the dialog closes, so it is read only after Close and the pending
  // messages. The window itself is no longer needed for it.
  EXPECT_EQ(dialog.EditValue(), "555-1234");
}

// The dialog knows its control by the published properties only: "MaxLength" limits every
// text control, memo and rich edit included; the value is read from "Text" where the control
// publishes it, from a memo's lines, and otherwise from OnGetEditValue alone.
TEST_F(EditDialogTest, MaxLengthReachesEveryTextControlAndTextPicksTheValue) {
  struct Row {
    TQVEditType type;
    const char* name;
    // Whether the control publishes MaxLength. Only then is the property read below and compared
    // with 4.
    bool limited;
    // What EditValue gives after OK. A plain "ab" means the handler added nothing, "ab|handler"
    // that it ran after the text had been read, and "|handler" alone that it started from an empty
    // value.
    const char* value;
  };
  const Row rows[] = {
      {etEdit, "edit", true, "ab"},
      {etMaskEdit, "masked edit", true, "ab"},
      {etMemo, "memo", true, "ab\r\ncd\r\n"},
      {etEditComboBox, "editable combo", true, "ab|handler"},
      {etRTF, "rich edit", true, "|handler"},
      {etListBox, "list box", false, "|handler"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShownEditDialog dialog;
    dialog.EditProperties().SetEditType(row.type);
    dialog.EditProperties().SetMaxLength(4);
    // The handler appends and does not assign, so the result still shows what the dialog had read
    // before it called the handler.
    dialog.OnGetEditValue = [](ui::Object*, ui::Control*, int, std::string& value) {
      value += "|handler";
    };
    ui::Form& window = Show(dialog);
    ui::Control* control = EditControl(window);
    ASSERT_NE(control, nullptr);
    ui::PropertyValue max_length;
    EXPECT_EQ(ui::GetPublishedProperty(*control, "MaxLength", max_length), row.limited);
    if (row.limited) {
      // std::get throws when the property holds another type than a 64-bit integer, so this line
      // also checks the type of what the control publishes.
      EXPECT_EQ(std::get<std::int64_t>(max_length), 4);
    }
    if (auto* memo = dynamic_cast<ui::Memo*>(control)) {
      // Lines set by the program are not cut to the limit: with their line breaks the two lines
      // come to 8 characters against a MaxLength of 4, and they are read back whole.
      memo->SetLines({"ab", "cd"});
    } else {
      // The list box takes this text too, but does not publish it as its value, so its row expects
      // only what the handler adds.
      control->SetText("ab");
    }
    dialog.Close(ui::mrOk);
    ui::Application::ProcessMessages();
    EXPECT_EQ(dialog.EditValue(), row.value);
  }
}

TEST_F(EditDialogTest, CancelSkipsOnValidateButAsksTheComposite) {
  // Clears what earlier runs may have recorded, since the list is shared by all instances of the
  // class.
  CompositeEdit::asked_with.clear();
  for (int button : {ui::mrCancel, ui::mrOk}) {
    TQVEditDialog dialog(nullptr);
    int validated = 0;
    // The dialog asks this handler for the class of its control before it builds one, so the
    // handler must be in place before Execute.
    dialog.OnGetEditControlClass = [](ui::Object*, int, TControlClass& c) {
      c = &CompositeEdit::StaticClass();
    };
    dialog.OnValidate = [&](ui::Object*, ui::Control*, bool& valid) {
      ++validated;
      valid = true;
    };
    driver_.Then([&](ui::Form& window) {
      EXPECT_EQ(dynamic_cast<CompositeEdit*>(EditControl(window))->dialog_, &dialog);
      // Buttons are found by their modal result, so the same step serves Cancel and OK without
      // knowing their captions.
      dialog.GetControl(ctButton, button)->Click();
    });
    EXPECT_EQ(dialog.Execute(), button);
    // `validated` is local to the round, so each button is counted by itself: 0 for Cancel and 1
    // for OK.
    EXPECT_EQ(validated, button == ui::mrOk ? 1 : 0);
  }
  // One question for each round in the order of the loop. The composite hears of Cancel as well,
  // though OnValidate does not.
  EXPECT_EQ(CompositeEdit::asked_with, (std::vector<ui::ModalResult>{ui::mrCancel, ui::mrOk}));
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(EditDialogTest, RefusedValidationKeepsTheDialogOpen) {
  TQVEditDialog dialog(nullptr);
  int asked = 0;
  bool open_after_refusal = false;
  dialog.OnValidate = [&](ui::Object*, ui::Control*, bool& valid) {
    // The first question is answered with no and the second with yes, so a dialog that closes at
    // the first click leaves `asked` at 1 and fails the check at the end.
    valid = ++asked > 1;
    if (valid) return;
    // The refusal lets the modal loop run on; OK is pressed again from there.
    ui::Application::PostTask([&] {
      // Form() is null once the window is gone. The button is then not looked up, and the test
      // fails on the flag instead of on a missing control.
      open_after_refusal = dialog.Form() != nullptr;
      if (open_after_refusal) dialog.GetControl(ctButton, ui::mrOk)->Click();
    });
  };
  driver_.Then([&](ui::Form&) { dialog.GetControl(ctButton, ui::mrOk)->Click(); });
  // Execute returns only after the second click has been accepted, so the locals that the handlers
  // capture by reference outlive every use of them.
  EXPECT_EQ(dialog.Execute(), ui::mrOk);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(open_after_refusal);
}

TEST_F(EditDialogTest, ARefusedCloseForgetsTheClickThatAskedForIt) {
  TQVEditDialog dialog(nullptr);
  int asked = 0;
  // Any second question would be answered with yes. If the refused OK were still remembered, the
  // close box would ask again, `asked` would reach 2 and Execute would return mrOk instead of
  // mrCancel.
  dialog.OnValidate = [&](ui::Object*, ui::Control*, bool& valid) { valid = ++asked > 1; };
  driver_.Then([&](ui::Form& window) {
    dialog.GetControl(ctButton, ui::mrOk)->Click();
    // Refused, the OK click is forgotten: the close box cancels without asking again.
    ui::Application::PostTask([&window] { window.WindowClosing(); });
  });
  EXPECT_EQ(dialog.Execute(), ui::mrCancel);
  EXPECT_EQ(asked, 1);
}

TEST_F(EditDialogTest, CheckListQueriesStayInsideTheItems) {
  ShownEditDialog dialog;
  dialog.EditProperties().SetEditType(etCheckListBox);
  // The line break after the last item adds no fourth, empty item: the count below is 3.
  dialog.EditProperties().Items().SetText("a\r\nb\r\nc\r\n");
  ui::Form& window = Show(dialog);
  auto* list = dynamic_cast<ui::CheckListBox*>(EditControl(window));
  ASSERT_NE(list, nullptr);
  list->SetChecked(0, true);
  list->SetChecked(2, true);
  EXPECT_EQ(dialog.ItemCount(), 3);
  // The valid indexes are 0 to 2. The ones just outside at either end count as not checked and
  // raise nothing.
  EXPECT_FALSE(dialog.ItemChecked(-1));
  EXPECT_FALSE(dialog.ItemChecked(3));
  // Given a text instead of an index, the query looks for the item with that text.
  EXPECT_TRUE(dialog.ItemChecked(std::string("c")));
  EXPECT_FALSE(dialog.ItemChecked(std::string("b")));
  ui::Strings checked;
  EXPECT_TRUE(dialog.GetCheckedItems(checked));
  // The checked items come back in the order of the list, without the unchecked "b" between them.
  EXPECT_EQ(checked.Lines(), (std::vector<std::string>{"a", "c"}));
  dialog.Close(ui::mrCancel);
  ui::Application::ProcessMessages();
}

// ---------------------------------------------------------------------------------------------
// The web browser input (a fake browser on a manual clock)

class HtmlInputTest : public EditDialogTest {
 protected:
  // Shows an etHTML dialog with `value` and `items`; its browser, or null.
  ui::testing::FakeBrowser* ShowHtml(ShownEditDialog& dialog, const std::string& value,
                                     const char* items = "") {
    // Value and items must be set before Show, because the first layout already decides whether to
    // navigate or to write a document.
    dialog.EditProperties().SetEditType(etHTML);
    dialog.EditProperties().SetValue(value);
    dialog.EditProperties().Items().SetText(items);
    // Null for any control other than a FakeBrowser, so a test declares its ScopedFakeBrowser
    // before it calls this.
    return dynamic_cast<ui::testing::FakeBrowser*>(EditControl(Show(dialog)));
  }
  static void CloseDialog(ShownEditDialog& dialog) {
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
  // The wait for the browser is measured on this clock, so a timeout of many seconds passes
  // without the test waiting for it.
  ui::ManualClock clock_;
};

TEST_F(HtmlInputTest, AnAddressIsNavigatedToAndAnyOtherTextBecomesTheDocument) {
  ui::testing::ScopedFakeBrowser fake;
  struct Row {
    const char* value;
    const char* items;
    std::vector<std::string> shown;  // after the empty page of the first layout
  };
  // The rows fix the rule: the scheme is recognised in any case, items take precedence over Value,
  // and a text of several lines is a document even when its first line is an address. An empty
  // Value with items follows the items alone.
  const Row rows[] = {
      {"HTTPS://example.org/a", "", {"navigate HTTPS://example.org/a"}},
      {"File:///tmp/page.html", "", {"navigate File:///tmp/page.html"}},
      {"<b>bold</b>", "", {"navigate about:blank", "document <b>bold</b>\r\n"}},
      {"ignored", "http://example.org/list", {"navigate http://example.org/list"}},
      {"", "http://example.org\r\n<p>two</p>",
       {"navigate about:blank", "document http://example.org\r\n<p>two</p>\r\n"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    ShownEditDialog dialog;
    ui::testing::FakeBrowser* browser = ShowHtml(dialog, row.value, row.items);
    ASSERT_NE(browser, nullptr);
    // The first layout opens the empty page once for every row. A document row then has a second
    // about:blank before the document is written, so "<b>bold</b>" expects three calls, while an
    // address row expects two.
    std::vector<std::string> expected{"navigate about:blank"};
    expected.insert(expected.end(), row.shown.begin(), row.shown.end());
    EXPECT_EQ(browser->Calls(), expected);
    CloseDialog(dialog);
  }
  // A value set later follows the same rule.
  ShownEditDialog dialog;
  ui::testing::FakeBrowser* browser = ShowHtml(dialog, "http://example.org");
  ASSERT_NE(browser, nullptr);
  dialog.SetEditValue("<i>later</i>");
  // The text passes through a list of lines, so the document ends with a line break that the value
  // did not have. An address is navigated to without one.
  EXPECT_EQ(browser->Document(), "<i>later</i>\r\n");
  dialog.SetEditValue("http://example.org/later");
  EXPECT_EQ(browser->Calls().back(), "navigate http://example.org/later");
  CloseDialog(dialog);
}

// Every layout used to open an empty page, wiping the document shown.
TEST_F(HtmlInputTest, RelayoutKeepsTheDocument) {
  ui::testing::ScopedFakeBrowser fake;
  ShownEditDialog dialog;
  ui::testing::FakeBrowser* browser = ShowHtml(dialog, "<p>kept</p>");
  ASSERT_NE(browser, nullptr);
  // A copy of the calls made so far. After the new layouts the browser's list must still equal it,
  // which shows that neither a navigation nor a new document was added.
  const std::vector<std::string> calls = browser->Calls();
  dialog.PositionControls();
  // A wider window makes the second layout move and size controls, so the test does not rest on a
  // layout that changes nothing.
  dialog.Form()->SetWidth(dialog.Form()->Width() + 40);
  dialog.PositionControls();
  ui::Application::ProcessMessages();
  EXPECT_EQ(browser->Calls(), calls);
  EXPECT_EQ(browser->Document(), "<p>kept</p>\r\n");
  CloseDialog(dialog);
}

TEST_F(HtmlInputTest, TheWaitForTheEmptyPageIsBoundedAndFailsClearly) {
  {
    // Ready just inside the bound: the document is shown.
    ui::testing::ScopedFakeBrowser fake(dialogs_internal::kBrowserReadyTimeoutMs - 10);
    ShownEditDialog dialog;
    // The clock counts in unsigned 32-bit milliseconds. Only differences are compared, and these
    // stay right even if the count wraps round between the two readings.
    const std::uint32_t start = clock_.Now();
    ui::testing::FakeBrowser* browser = ShowHtml(dialog, "<p>slow</p>");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->Document(), "<p>slow</p>\r\n");
    // The elapsed time shows that the dialog did wait for the page. Without this check a document
    // written too early would also pass.
    EXPECT_GE(clock_.Now() - start, dialogs_internal::kBrowserReadyTimeoutMs - 10);
    CloseDialog(dialog);
  }
  {
    // Never ready: the run fails once the bound has passed, and the window is gone.
    ui::testing::ScopedFakeBrowser fake(-1);
    ShownEditDialog dialog;
    const std::uint32_t start = clock_.Now();
    // The call is wrapped in a lambda so that the matcher runs it and catches the exception. The
    // whole message is compared, so a change of the time limit or of the wording has to be made
    // here too.
    EXPECT_THAT([&] { ShowHtml(dialog, "<p>never</p>"); },
                ::testing::ThrowsMessage<rtl::Exception>(::testing::StrEq(
                    "The input dialog's web browser did not get ready to show the document "
                    "within 30 seconds.")));
    EXPECT_GE(clock_.Now() - start, dialogs_internal::kBrowserReadyTimeoutMs);
    // The two bounds together say that the run gives up neither early nor more than 100
    // milliseconds after the limit.
    EXPECT_LT(clock_.Now() - start, dialogs_internal::kBrowserReadyTimeoutMs + 100);
    // After the exception the dialog holds no window, so a failed run leaves nothing on the screen
    // to be closed by the caller.
    EXPECT_EQ(dialog.Form(), nullptr);
  }
}

TEST_F(HtmlInputTest, WithoutABrowserControlTheRunFailsClearly) {
  // The browser class is set for the whole program, and the call returns the one it replaces. It
  // is put back at the end, or later tests in the program would find no browser either.
  const ui::ClassInfo* saved = ui::SetBrowserControlClass(nullptr);
  ShownEditDialog dialog;
  EXPECT_THAT([&] { ShowHtml(dialog, "<p>none</p>"); },
              ::testing::ThrowsMessage<rtl::Exception>(::testing::StrEq(
                  "The HTML input needs a web browser control: the program links no browser "
                  "library.")));
  EXPECT_EQ(dialog.Form(), nullptr);
  ui::SetBrowserControlClass(saved);
}

TEST(EditEventsTest, RegistryAnswersPerEditTypeAndCanBeChanged) {
  EXPECT_EQ(GetEventClass(etEdit), &TQVEditEvents::StaticClass());
  EXPECT_EQ(GetEventClass(etMemo), &TQVMemoEvents::StaticClass());
  EXPECT_EQ(GetEventClass(etEditComboBox), &TQVComboEvents::StaticClass());
  EXPECT_EQ(GetEventClass(etListBox), &TQVListEvents::StaticClass());
  EXPECT_EQ(GetEventClass(etDate), &TQVDateEvents::StaticClass());
  EXPECT_EQ(GetEventClass(etCalendar), &TQVCalendarEvents::StaticClass());
  // No event class is registered for rich text, so null is a regular answer that callers must
  // expect.
  EXPECT_EQ(GetEventClass(etRTF), nullptr);
  // A type outside the known ones falls back to the events of a plain edit and not to null.
  EXPECT_EQ(GetEventClass(static_cast<TQVEditType>(40)), &TQVEditEvents::StaticClass());
  RegisterEventClass(etCustom, &TQVMemoEvents::StaticClass());
  EXPECT_EQ(GetEventClass(etCustom), &TQVMemoEvents::StaticClass());
  // The registry outlives the test, so etCustom does not stay on the memo events for the tests
  // that follow.
  RegisterEventClass(etCustom, &TQVEditEvents::StaticClass());
}

TEST(EditPropertiesTest, AssignCopiesAllButValueAndMaxLengthAndNotifiesOnce) {
  TQVEditProperties source, target;
  source.SetCaption("Prompt");
  source.SetValue("v");
  source.SetMaxLength(5);
  source.SetEditType(etMemo);
  source.SetCoverage(40);
  int changes = 0;
  // Attached only now, so that just the changes made by Assign are counted. Several properties
  // change there, yet the handler hears of them once.
  target.OnChange = [&](ui::Object*) { ++changes; };
  target.Assign(source);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(target.Caption(), "Prompt");
  EXPECT_EQ(target.EditType(), etMemo);
  EXPECT_EQ(target.Coverage(), 40);
  // Value and MaxLength belong to the target: "v" and 5 in the source do not replace its own ""
  // and 0.
  EXPECT_EQ(target.Value(), "");
  EXPECT_EQ(target.MaxLength(), 0);
  EXPECT_FALSE(TQVEditProperties().CaptionVisible());
  // A caption of blanks alone counts as none, like the empty caption of new properties, so it
  // takes no room in the dialog.
  source.SetCaption("   ");
  EXPECT_FALSE(source.CaptionVisible());
}

// ---------------------------------------------------------------------------------------------
// The one-call functions

// A driver step that edits the input control, then presses a button by caption.
ui::testing::ScriptedModalDriver::Step Answer(std::function<void(ui::Control&)> edit,
                                              const char* button) {
  // The step runs later, when the dialog opens, so the edit function is moved into it. Only the
  // pointer to the caption is kept; the text must live until the step has run, as string literals
  // do.
  return [edit = std::move(edit), button](ui::Form& window) {
    ui::Control* control = EditControl(window);
    ASSERT_NE(control, nullptr);
    // With a null function the step presses the button and leaves the input as the dialog opened
    // it.
    if (edit) edit(*control);
    EXPECT_TRUE(ui::testing::PressButton(window, button));
  };
}

ui::Strings Lines(const char* text) {
  ui::Strings lines;
  lines.SetText(text);
  return lines;
}

TEST_F(EditDialogTest, InputBoxReturnsTheTextEvenOnCancel) {
  // InputBox has no result that tells OK from Cancel. A caller that needs to know which one was
  // pressed uses InputQuery.
  driver_.Then(Answer([](ui::Control& c) { c.SetText("typed"); }, "Cancel"));
  EXPECT_EQ(InputBox("Title", "Prompt", "start"), "typed");
  driver_.Then(Answer(nullptr, "OK"));
  EXPECT_EQ(InputBox("Title", "Prompt", "start"), "start");
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(EditDialogTest, QueriesChangeTheValueOnlyOnOk) {
  for (const char* button : {"OK", "Cancel"}) {
    SCOPED_TRACE(button);
    // The caption is compared as a string, since comparing two character pointers would compare
    // addresses.
    const bool ok = std::string(button) == "OK";
    std::string value = "old";
    driver_.Then(Answer([](ui::Control& c) { c.SetText("new"); }, button));
    EXPECT_EQ(InputQuery("T", "P", value), ok);
    EXPECT_EQ(value, ok ? "new" : "old");

    // The OK round has just changed the value, so it is set back before the second function opens
    // on it.
    value = "old";
    bool verified = false;
    driver_.Then([&](ui::Form& window) {
      EXPECT_EQ(EditControl(window)->Text(), "old");
      EditControl(window)->SetText("checked");
      auto* box =
          dynamic_cast<TQVCustomCheckBox*>(window.FindComponent("QVDialogVerificationControl"));
      ASSERT_NE(box, nullptr);
      box->SetChecked(true);
      EXPECT_TRUE(ui::testing::PressButton(window, button));
    });
    EXPECT_EQ(InputQueryVerification("T", "P", "Remember", value, verified), ok);
    EXPECT_EQ(value, ok ? "checked" : "old");
    // The box is ticked in both rounds, but the tick reaches the caller only with OK, like the
    // text.
    EXPECT_EQ(verified, ok);
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// A long unbreakable prompt was cut at the right edge; it wraps, the word breaking
// where it stops fitting, and the edit stays below it.
TEST_F(EditDialogTest, LongUnbreakablePromptWrapsAboveTheEdit) {
  const std::string prompt = "Path: " + std::string(150, 'x');
  std::string value;
  driver_.Then([&](ui::Form& window) {
    auto* label = dynamic_cast<ui::Label*>(window.FindComponent("QVEditDialogCaption"));
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->BoundsRect().right, window.ClientWidth());
    ui::Canvas& canvas = ui::Screen::MeasureCanvas();
    // The canvas measures with whatever font was set last, so it takes the label's font before the
    // prompt is measured.
    canvas.SetFont(label->GetFont());
    // The fewest lines that can hold the prompt. Its 156 characters at 7 pixels take 1092 pixels;
    // in a label 300 wide that makes 1092 / 300 + 1 = 4 lines, or 56 pixels. Breaking at words may
    // need more, hence "at least" in the next check.
    const int lines_needed = canvas.TextWidth(prompt) / label->Width() + 1;
    EXPECT_GE(label->Height(), lines_needed * canvas.TextHeight("x"));
    EXPECT_LE(label->BoundsRect().bottom, EditControl(window)->Top());
    EXPECT_TRUE(ui::testing::PressButton(window, "Cancel"));
  });
  EXPECT_FALSE(InputQuery("Title", prompt, value));
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// A prompt too long for the work area ran above the window (3,000 characters put its top at
// y = -329 in a 531-pixel window), and one left of the edit stood on one line 18,000 pixels wide.
// The prompt wraps, beside the control in at most half the row, and what the window cannot hold
// scrolls in its slot; the control and the bar stay inside the window.
TEST_F(EditDialogTest, ALongPromptScrollsInItsSlotAboveOrBesideTheControl) {
  // One monitor of 800 by 600 with a work area 560 high gives the window a known limit on any
  // machine. The empty list at the end of the test takes this setting away again.
  ui::Screen::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}});
  std::string words;
  while (words.size() < 3000) words += "lorem ipsum dolor ";
  // The other kind of long prompt is high because of its line breaks and not its width: 80 lines
  // of 14 pixels need 1120, twice the work area.
  std::string lines;
  for (int i = 0; i < 80; ++i) lines += "Line " + std::to_string(i) + "\n";
  struct Row {
    const char* name;
    // A reference to one of the two strings above, which outlive the rows.
    const std::string& prompt;
    TQVCaptionPosition position;
    TQVEditType type;
  };
  const Row rows[] = {
      {"words above an edit", words, cpTop, etEdit},
      {"lines above a list", lines, cpTop, etListBox},
      {"words beside an edit", words, cpLeft, etEdit},
      {"lines beside a memo", lines, cpLeft, etMemo},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShownEditDialog dialog;
    dialog.Instruction().SetText("Pick one");
    dialog.EditProperties().SetEditType(row.type);
    dialog.EditProperties().SetCaption(row.prompt);
    dialog.EditProperties().SetCaptionPosition(row.position);
    ui::Form& window = Show(dialog);
    // The whole frame with its title bar has to fit the work area, not just the client area.
    EXPECT_LE(window.FrameRect().Height(), 560);
    const TRect client = window.ClientRect();
    auto* label = dynamic_cast<ui::Label*>(window.FindComponent("QVEditDialogCaption"));
    ASSERT_NE(label, nullptr);
    ui::Control* control = EditControl(window);
    EXPECT_EQ(label->FocusControl(), control);
    // A prompt that does not fit has a scroll box as its parent instead of the window. The cast
    // gives null if the label was placed directly.
    auto* box = dynamic_cast<ui::ScrollBox*>(label->Parent());
    ASSERT_NE(box, nullptr);
    // The box takes the focus by Tab, so the hidden part of the prompt can also be reached from
    // the keyboard.
    EXPECT_TRUE(box->TabStop());
    // A range larger than the visible height means that there is something to scroll; without it
    // the rest of the prompt would be cut off.
    EXPECT_GT(box->VertScrollBar().Range(), box->ClientHeight());
    // The box and the input are both placed in the window, so their rectangles can be compared
    // directly.
    const TRect slot = box->BoundsRect();
    const TRect edit = control->BoundsRect();
    EXPECT_GE(slot.top, dialog.GetRect(psInstruction).bottom);
    EXPECT_LE(slot.right, client.right);
    EXPECT_GE(edit.left, 0);
    EXPECT_LE(edit.right, client.right);
    EXPECT_LE(edit.bottom, dialog.GetRect(psButtonBar).top);
    if (row.position == cpTop) {
      EXPECT_LE(slot.bottom, edit.top);
    } else {
      EXPECT_LT(slot.right, edit.left);
      // A third and not a half, because the margins and the gap beside the caption also come out
      // of the row.
      EXPECT_GE(edit.Width(), client.Width() / 3);  // the caption takes half the row at most
    }
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
  ui::Screen::SetMonitors({});
}

TEST_F(EditDialogTest, ComboAndListFunctionsOnOkAndCancel) {
  // The last line has no line break and still counts, so "blue" is the item with index 2.
  const ui::Strings items = Lines("red\r\ngreen\r\nblue");
  for (const char* button : {"OK", "Cancel"}) {
    SCOPED_TRACE(button);
    const bool ok = std::string(button) == "OK";

    std::string colour = "green";
    driver_.Then(Answer(
        [](ui::Control& c) {
          auto& combo = dynamic_cast<ui::ComboBox&>(c);
          // The fourth argument of InputCombo picks the style: true gives a list to choose from,
          // false a box that also takes typed text.
          EXPECT_EQ(combo.Style(), ui::ComboBoxStyle::csDropDownList);
          EXPECT_EQ(combo.ItemIndex(), 1);
          combo.Choose(2);
        },
        button));
    EXPECT_EQ(InputCombo("T", "P", colour, true, items), ok);
    EXPECT_EQ(colour, ok ? "blue" : "green");

    std::string typed = "purple";
    driver_.Then(Answer(
        [](ui::Control& c) {
          auto& combo = dynamic_cast<ui::ComboBox&>(c);
          EXPECT_EQ(combo.Style(), ui::ComboBoxStyle::csDropDown);
          EXPECT_EQ(combo.Text(), "");  // not among the items
          combo.TypeText("cyan");
        },
        button));
    EXPECT_EQ(InputCombo("T", "P", typed, false, items), ok);
    // A typed text that is no item is accepted and returned as it stands. On Cancel "purple"
    // survives, although the box opened empty.
    EXPECT_EQ(typed, ok ? "cyan" : "purple");

    std::string listed = "green";
    driver_.Then(Answer(
        [](ui::Control& c) {
          auto& list = dynamic_cast<ui::ListBox&>(c);
          EXPECT_EQ(list.ItemIndex(), 1);
          list.SetItemIndex(0);
        },
        button));
    EXPECT_EQ(InputList("T", "P", listed, items), ok);
    EXPECT_EQ(listed, ok ? "red" : "green");

    int index = 2;
    driver_.Then(Answer(
        [](ui::Control& c) {
          auto& list = dynamic_cast<ui::ListBox&>(c);
          EXPECT_EQ(list.ItemIndex(), 2);
          // Taking the selection away is a valid answer. With OK the index overload returns -1,
          // and the text overload returns an empty string in the last part of this test.
          list.SetItemIndex(-1);
        },
        button));
    EXPECT_EQ(InputList("T", "P", index, items), ok);
    EXPECT_EQ(index, ok ? -1 : 2);
  }
  std::string none = "green";
  driver_.Then(Answer([](ui::Control& c) { dynamic_cast<ui::ListBox&>(c).SetItemIndex(-1); },
                      "OK"));
  EXPECT_TRUE(InputList("T", "P", none, items));
  EXPECT_EQ(none, "");
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(EditDialogTest, ComboWithInstructionContentAndFooter) {
  std::string value = "green";
  driver_.Then([&](ui::Form& window) {
    auto* footer =
        dynamic_cast<TQVCaptionControl*>(ChildNamed(window, "QVDialogFooterControl"));
    auto* instruction =
        dynamic_cast<TQVCaptionControl*>(ChildNamed(window, "QVDialogInstructionControl"));
    ASSERT_NE(footer, nullptr);
    ASSERT_NE(instruction, nullptr);
    // The footer and the instruction are compared line by line, so a text that was broken into two
    // lines would fail here.
    EXPECT_EQ(footer->Text().Lines(), std::vector<std::string>{"Pick wisely"});
    EXPECT_EQ(instruction->Text().Lines(), std::vector<std::string>{"Colour"});
    EXPECT_NE(ChildNamed(window, "QVDialogContentControl"), nullptr);
    EXPECT_TRUE(ui::testing::PressButton(window, "OK"));
  });
  EXPECT_TRUE(InputComboEx("T", "P", value, true, Lines("red\r\ngreen"),
                           TQVFooterRec{"Pick wisely", tdiInformation}, cpLeft, "Colour",
                           "Choose one of the colours.", nullptr));
  // Nothing was chosen, so OK returns the value that the box opened on.
  EXPECT_EQ(value, "green");
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// A combo box is read through its text, yet its value handler must still hear the close: the
// index chosen by the user comes back, not the one it opened on.
TEST_F(EditDialogTest, ComboIndexIsTheOneChosenAtClose) {
  const ui::Strings items = Lines("red\r\ngreen\r\nblue");
  // Both styles are run because the text of the box is read in the same way for each, while the
  // caller wants the index.
  for (bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "list" : "editable");
    int index = 2;
    driver_.Then(Answer(
        [](ui::Control& c) {
          auto& combo = dynamic_cast<ui::ComboBox&>(c);
          EXPECT_EQ(combo.ItemIndex(), 2);
          combo.Choose(0);
        },
        "OK"));
    EXPECT_TRUE(InputCombo("T", "P", index, fixed, items));
    EXPECT_EQ(index, 0);
    driver_.Then(Answer([](ui::Control& c) { dynamic_cast<ui::ComboBox&>(c).Choose(1); },
                        "Cancel"));
    // This run opens on the 0 that the OK run returned. The choice of item 1 is dropped, so the
    // index is still 0 afterwards.
    EXPECT_FALSE(InputCombo("T", "P", index, fixed, items));
    EXPECT_EQ(index, 0);
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// The first point of the calendar (on a grid of 2 pixels) that hits `code`, or (-1, -1).
ui::Point FirstPointHitting(const ui::MonthCalendar& calendar, int code) {
  // Goes row by row from the top, so the result is the topmost hit and, in that row, the leftmost.
  // An area less than 2 pixels wide or high can fall between the points.
  for (int y = 0; y < calendar.Height(); y += 2) {
    for (int x = 0; x < calendar.Width(); x += 2) {
      if (calendar.HitTest({x, y}) == code) return {x, y};
    }
  }
  // No point of the calendar has a negative coordinate, so callers check for a hit with x >= 0.
  return {-1, -1};
}

// Dates in a fixed format for the tests, restored afterwards.
class DateInputTest : public EditDialogTest {
 protected:
  void SetUp() override {
    // This override replaces the base class's SetUp, so it calls it first; otherwise the user
    // interface would not be ready for the dialogs.
    EditDialogTest::SetUp();
    saved_ = rtl::FormatSettings::Current();
    rtl::FormatSettings settings;
    // The "/" in the date format stands for the date separator, so 29 February 2024 is written
    // 29.02.2024.
    settings.date_separator = '.';
    settings.short_date_format = "dd/mm/yyyy";
    settings.long_time_format = "hh:nn:ss";
    rtl::FormatSettings::SetCurrent(settings);
  }
  // TearDown also runs after a failed ASSERT, so the formats of the whole program are put back in
  // any case.
  void TearDown() override { rtl::FormatSettings::SetCurrent(saved_); }
  rtl::FormatSettings saved_;
};

TEST_F(DateInputTest, DateAndTimeInputsOpenOnTheValueAndChangeItOnlyOnOk) {
  const double start = rtl::EncodeDate(2024, 2, 29);
  const double chosen = rtl::EncodeDate(2025, 1, 31);
  for (const char* button : {"OK", "Cancel"}) {
    SCOPED_TRACE(button);
    const bool ok = std::string(button) == "OK";
    double date = start;
    driver_.Then(Answer(
        [&](ui::Control& c) {
          auto& picker = dynamic_cast<ui::DateTimePicker&>(c);
          EXPECT_EQ(picker.Kind(), ui::DateTimeKind::dtkDate);
          // Dates are doubles that count days. Without a time of day they are whole numbers, so
          // they can be compared exactly.
          EXPECT_EQ(picker.Date(), start);
          picker.UserChange(chosen);
        },
        button));
    EXPECT_EQ(InputDate("T", "P", date), ok);
    EXPECT_EQ(date, ok ? chosen : start);

    // The day is the whole part and the time the fraction: 9:30 adds 9.5 / 24, about 0.396. The
    // picker shows only the time.
    double time = rtl::EncodeDate(2024, 2, 29) + rtl::EncodeTime(9, 30, 0, 0);
    const double before = time;
    driver_.Then(Answer(
        [&](ui::Control& c) {
          auto& picker = dynamic_cast<ui::DateTimePicker&>(c);
          EXPECT_EQ(picker.Kind(), ui::DateTimeKind::dtkTime);
          EXPECT_EQ(rtl::TimeToStr(picker.Time()), "09:30:00");
          picker.SetTime(rtl::EncodeTime(17, 5, 0, 0));
        },
        button));
    // On Cancel the variable keeps its date part as well, which is why it is compared with the
    // full value saved before the call.
    EXPECT_EQ(InputTime("T", "P", time), ok);
    // A time alone comes back with date part 0.
    EXPECT_EQ(time, ok ? rtl::EncodeTime(17, 5, 0, 0) : before);
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(DateInputTest, CalendarShowsTheFooterAndADoubleClickOnADateChoosesIt) {
  double date = rtl::EncodeDate(2024, 3, 15);
  driver_.Then([&](ui::Form& window) {
    auto* calendar = dynamic_cast<TQVMonthCalendar*>(EditControl(window));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Date(), rtl::EncodeDate(2024, 3, 15));
    EXPECT_EQ(calendar->Height(), 164);
    auto* footer = dynamic_cast<TQVCaptionControl*>(ChildNamed(window, "QVDialogFooterControl"));
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->Visible());
    // This text comes from InputCalendar itself; the caller passes only the title, the prompt and
    // the date.
    EXPECT_EQ(footer->Text().Lines(),
              std::vector<std::string>{"You can also double click the date to select it"});
    ASSERT_TRUE(ui::SaveControlToPng(window, ui::testing::ArtefactDir() + "/input_calendar.png"));
    // The footer lies below the calendar, the calendar above the buttons.
    EXPECT_GE(footer->Top(), calendar->Top() + calendar->Height());
    // The double click needs a point that lies on a date, because one on the title does not count.
    const ui::Point day = FirstPointHitting(*calendar, ui::mchtCalendarDate);
    ASSERT_GE(day.x, 0);
    // The date returned is the one chosen here. The point of the double click is just the first
    // date found in the grid, and the click only closes the dialog.
    calendar->UserChoose(rtl::EncodeDate(2024, 3, 20));
    calendar->DoubleClicked(day);
  });
  // True without any button pressed: the double click answers the dialog like OK.
  EXPECT_TRUE(InputCalendar("T", "P", date));
  EXPECT_EQ(date, rtl::EncodeDate(2024, 3, 20));
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// The calendar's last week was cut at the bottom of the calendar when its font needed more room
// than the calendar's least height gave it. The calendar is as high as its month needs: below its
// title, the day names and six weeks of dates, the last ending above the calendar's bottom edge.
TEST_F(EditDialogTest, CalendarShowsItsWholeLastWeek) {
  for (const int size : {9, 12, 16}) {
    SCOPED_TRACE(size);
    ShownEditDialog dialog;
    TQVMonthCalendar* calendar = ShowCalendarAt(dialog, size);
    ASSERT_NE(calendar, nullptr);
    if (size == 9) {
      EXPECT_EQ(calendar->Height(), 164);  // the look at the usual font is kept
    }
    const auto picture = ui::SnapshotControl(*calendar);
    // The lines of dates and names: rows holding grey, black or red text (the title is white on
    // blue, its arrows green), apart by rows without.
    auto text = [](ui::Color c) {
      const int r = ui::GetRValue(c), g = ui::GetGValue(c), b = ui::GetBValue(c);
      // Text is grey when its three channels lie close together and it is darker than the
      // background: (128, 128, 128) counts, while white at (255, 255, 255) fails r < 200. Red text
      // such as (200, 30, 30) is taken by the next line.
      const bool grey = std::abs(r - g) < 24 && std::abs(g - b) < 24 && r < 200;
      return grey || (r > 160 && g < 90 && b < 90);
    };
    int lines = 0, last_bottom = -1;
    bool in_line = false;
    for (int y = 0; y < picture->Height(); ++y) {
      bool ink = false;
      for (int x = 0; x < picture->Width() && !ink; ++x) {
        ink = text(picture->GetCanvas().GetPixel(x, y));
      }
      // A line is counted when a row with ink follows one without, so the many pixel rows of one
      // line of text count once.
      if (ink && !in_line) ++lines;
      if (ink) last_bottom = y;
      in_line = ink;
    }
    // One line of day names and six weeks of dates. A week that is missing, or that runs into the
    // one above, gives another number.
    EXPECT_EQ(lines, 7);
    // At least the two lowest rows must be free of text. In a calendar 164 high the last ink is
    // then in row 161 or above; digits cut by the edge would reach further down.
    EXPECT_LT(last_bottom, picture->Height() - 2);
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
}

// At a larger font the calendar kept the dialog's width, narrower than its month needs: the day
// names were cut short ("M..."). A caption at the left took its column from that width, which cut
// the weekend's days off, also at the usual font. Each of the seven columns holds the widest day
// name in its font with a few pixels on either side, and the calendar stays in the window; at the
// usual font without a caption it keeps its width.
TEST_F(EditDialogTest, CalendarHoldsItsDayNames) {
  struct Row {
    const char* name;
    const char* caption;
    TQVCaptionPosition position;
  };
  const Row rows[] = {
      {"no caption", "", cpLeft},
      {"a short caption at the left", "Date:", cpLeft},
      {"a long caption at the left", "Choose the date of your journey:", cpLeft},
      {"a long caption on top", "Choose the date of your journey:", cpTop},
  };
  for (const Row& row : rows) {
    for (const int size : {9, 12, 14, 16}) {
      SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(size) + " pt");
      ShownEditDialog dialog;
      dialog.EditProperties().SetCaption(row.caption);
      dialog.EditProperties().SetCaptionPosition(row.position);
      TQVMonthCalendar* calendar = ShowCalendarAt(dialog, size);
      ASSERT_NE(calendar, nullptr);
      // Only the row without a caption at the usual size has a fixed width; a caption or a larger
      // font may change it.
      if (size == 9 && *row.caption == 0) {
        EXPECT_EQ(calendar->Width(), 348);
      }
      // One pixel is enough, as the bitmap is never drawn on. It only lends a canvas that measures
      // with the calendar's font.
      ui::Bitmap surface(1, 1);
      surface.GetCanvas().SetFont(calendar->GetFont());
      int widest = 0;
      for (const char* name : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
        widest = std::max(widest, surface.GetCanvas().TextWidth(name));
      }
      // The width is shared by seven columns, and a name needs 3 pixels on either side. At a width
      // of 348 a column has 49, which leaves room for names up to 43 wide.
      EXPECT_GE(calendar->Width() / 7, widest + 2 * 3);
      EXPECT_LE(calendar->BoundsRect().right, calendar->Parent()->ClientWidth());
      dialog.Close(ui::mrCancel);
      ui::Application::ProcessMessages();
    }
  }
}

TEST_F(EditDialogTest, CalendarTakesDoubleClicksOnDatesOnly) {
  ShownEditDialog dialog;
  dialog.EditProperties().SetEditType(etCalendar);
  ui::Form& window = Show(dialog);
  auto* calendar = dynamic_cast<TQVMonthCalendar*>(EditControl(window));
  ASSERT_NE(calendar, nullptr);
  int double_clicks = 0;
  // Set after the window is shown, so the click is only counted and this handler is the one in
  // force for both clicks below.
  calendar->OnDblClick = [&](ui::Object*) { ++double_clicks; };
  const ui::Point title = FirstPointHitting(*calendar, ui::mchtTitle);
  const ui::Point day = FirstPointHitting(*calendar, ui::mchtCalendarDate);
  ASSERT_GE(title.x, 0);
  ASSERT_GE(day.x, 0);
  calendar->DoubleClicked(title);
  EXPECT_EQ(double_clicks, 0);
  calendar->DoubleClicked(day);
  EXPECT_EQ(double_clicks, 1);
  dialog.Close(ui::mrCancel);
  ui::Application::ProcessMessages();
}

TEST_F(DateInputTest, ReturnedTextThatDoesNotParseRaisesAndKeepsTheValue) {
  // Without the date handlers the picker's value is read as empty text.
  RegisterEventClass(etDate, &TQVEditEvents::StaticClass());
  double date = rtl::EncodeDate(2024, 3, 15);
  driver_.Then(Answer(nullptr, "OK"));
  EXPECT_THROW(InputDate("T", "P", date), rtl::ConvertError);
  // The text is turned into a date before the caller's variable is changed, so the exception
  // leaves the variable as it was.
  EXPECT_EQ(date, rtl::EncodeDate(2024, 3, 15));
  // The registry is shared with the other tests, so the date events go back in. EXPECT_THROW does
  // not end the test when it fails, so this line is still reached.
  RegisterEventClass(etDate, &TQVDateEvents::StaticClass());
}

// ---------------------------------------------------------------------------------------------
// Renderings

TEST_F(EditDialogTest, RenderingsOfAnInputBoxAndACombo) {
  {
    ShownEditDialog dialog;
    dialog.SetTitle("Input");
    dialog.EditProperties().SetCaption("Your name:");
    dialog.EditProperties().SetCaptionPosition(cpTop);
    dialog.EditProperties().SetValue("Ada");
    ui::Form& window = Show(dialog);
    ASSERT_TRUE(ui::SaveControlToPng(window, ui::testing::ArtefactDir() + "/input_box.png"));
    ui::Control* edit = EditControl(window);
    const TRect bar = dialog.GetRect(psButtonBar);
    // The input ends 8 pixels above the button bar, and the caption is then placed upward from the
    // input.
    EXPECT_EQ(edit->Top() + edit->Height(), bar.top - 8);
    EXPECT_EQ(edit->Text(), "Ada");
    auto* label = dynamic_cast<ui::Label*>(window.FindComponent("QVEditDialogCaption"));
    EXPECT_EQ(label->Height(), 14);
    EXPECT_EQ(edit->Top(), label->Top() + label->Height() + 3);
    // As the caption is stacked above the input, a window that is too low would push the label's
    // top below zero.
    EXPECT_GE(label->Top(), 0);
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
  {
    ShownEditDialog dialog;
    dialog.SetTitle("Colour");
    dialog.Instruction().SetText("Pick a colour");
    dialog.EditProperties().SetEditType(etComboBox);
    dialog.EditProperties().SetCaption("Colour:");
    dialog.EditProperties().Items().SetText("red\r\ngreen\r\nblue");
    dialog.EditProperties().SetValue("green");
    ui::Form& window = Show(dialog);
    ASSERT_TRUE(ui::SaveControlToPng(window, ui::testing::ArtefactDir() + "/input_combo.png"));
    auto* combo = dynamic_cast<ui::ComboBox*>(EditControl(window));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Text(), "green");
    auto* label = dynamic_cast<ui::Label*>(window.FindComponent("QVEditDialogCaption"));
    // No caption position was set here, so the caption stands at the left by default, with the
    // same gap of 8 pixels as in the caption test.
    EXPECT_EQ(combo->Left(), label->Left() + label->Width() + 8);
    EXPECT_LE(combo->Top() + combo->Height(), dialog.GetRect(psButtonBar).top);
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
}

}  // namespace
}  // namespace qz
