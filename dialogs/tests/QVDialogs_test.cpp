// The dialog functions: what dialog each one builds (buttons, default, cancel, icon, title,
// global settings), run through the scripted modal driver; timed messages on a manual clock.
#include "dialogs/QVDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "dialogs/QVCheckBox.h"
#include "dialogs/QVDialog.h"
#include "dialogs/QVEditDialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/list_error.h"
#include "platform/ui/application.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

// What a running dialog was built with.
struct Seen {
  TCommonButtons buttons;
  TCommonButton default_button = cbYes;
  TCommonButton cancel = cbYes;
  bool allow_cancel = false;
  TTaskDialogIcon icon = tdiNone;
  std::string title, instruction, content;
  TDialogPosition position = dpScreenCenter;
  bool top_most = false;
  bool play_sounds = false;
};

class DialogFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  void TearDown() override {
    QVDialogDefaultDialogPosition = dpScreenCenter;
    QVDialogForceWrapperDialogsOnTop = false;
    QVDialogPlaySounds = true;
  }

  static TQVCustomDialog& DialogOf(ui::Form& window) {
    return *dynamic_cast<TQVTaskDialogForm&>(window).Dialog();
  }
  // The next modal dialog is recorded into `seen`, then `finish` ends it.
  void Expect(Seen& seen, std::function<void(ui::Form&)> finish) {
    driver_.Then([&seen, finish](ui::Form& window) {
      TQVCustomDialog& dialog = DialogOf(window);
      seen.buttons = dialog.ButtonBar().Buttons();
      seen.default_button = dialog.ButtonBar().Default();
      seen.cancel = dialog.ButtonBar().Cancel();
      seen.allow_cancel = dialog.AllowCancel();
      seen.icon = dialog.MainIcon();
      seen.title = dialog.Title();
      seen.instruction = dialog.Instruction().Text();
      seen.content = dialog.Content().Text();
      seen.position = dialog.Position();
      seen.top_most = dialog.DialogOptions().Contains(doTopMost);
      seen.play_sounds = dialog.PlaySounds();
      finish(window);
    });
  }
  static std::function<void(ui::Form&)> Press(const char* caption) {
    return [caption](ui::Form& window) { EXPECT_TRUE(ui::testing::PressButton(window, caption)); };
  }

  ui::ManualClock clock_;
  ui::testing::ScriptedModalDriver driver_;
};

TEST_F(DialogFunctionsTest, TaskDialogFlagsGiveButtonsDefaultAndCancel) {
  struct Row {
    const char* name;
    int flags, default_flag;
    TCommonButtons buttons;
    TCommonButton default_button;  // when the row has buttons
    bool allow_cancel;
    const char* press;  // null: the close box
    int result;
  };
  const Row rows[] = {
      // Without a button the close box must end the dialog.
      {"no buttons", 0, 0, {}, cbYes, true, nullptr, ui::mrCancel},
      {"unknown bits only", 64 | 128, 0, {}, cbYes, true, nullptr, ui::mrCancel},
      {"ok cancel", 1 | 8, 0, {cbOK, cbCancel}, cbOK, true, "Cancel", ui::mrCancel},
      {"yes no", 2 | 4, 0, {cbYes, cbNo}, cbYes, false, "&No", ui::mrNo},
      {"yes no, default no", 2 | 4, 4, {cbYes, cbNo}, cbNo, false, "&Yes", ui::mrYes},
      {"retry close", 16 | 32, 0, {cbRetry, cbClose}, cbRetry, false, "&Close", 8},
      {"default flag not shown", 1, 32, {cbOK}, cbClose, false, "OK", ui::mrOk},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Seen seen;
    Expect(
        seen,
        row.press != nullptr ? Press(row.press) : [](ui::Form& window) { window.WindowClosing(); });
    EXPECT_EQ(TaskDialog(0, "Title", "Instruction", "Content", 81, row.flags, row.default_flag),
              row.result);
    EXPECT_EQ(seen.buttons, row.buttons);
    if (!row.buttons.Empty()) {
      EXPECT_EQ(seen.default_button, row.default_button);
    }
    EXPECT_EQ(seen.allow_cancel, row.allow_cancel);
    if (row.buttons.Contains(cbCancel)) {
      EXPECT_EQ(seen.cancel, cbCancel);
    }
    EXPECT_EQ(seen.title, "Title");
    EXPECT_EQ(seen.instruction, "Instruction");
    EXPECT_EQ(seen.icon, tdiInformation);
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(DialogFunctionsTest, IconNumbersAndIconConversions) {
  const std::pair<int, TTaskDialogIcon> icons[] = {
      {0, tdiNone},          {84, tdiWarning}, {98, tdiError},   {81, tdiInformation},
      {99, tdiConfirmation}, {106, tdiShield}, {105, tdiCustom}, {-1, tdiCustom}};
  for (auto [number, icon] : icons) EXPECT_EQ(TaskIconOfNumber(number), icon) << number;

  const std::pair<int, int> to_task[] = {{101, 84},  {102, 99}, {103, 98}, {104, 81},
                                         {106, 106}, {105, 0},  {0, 0}};
  for (auto [box, task] : to_task) {
    int message_box = box, task_icon = -5;
    ConvertIconValue(true, message_box, task_icon);
    EXPECT_EQ(task_icon, task) << box;
    EXPECT_EQ(message_box, box);
  }
  // Back; -5 marks "left unchanged".
  const std::pair<int, int> back[] = {{0, 0},    {81, 104}, {84, 101}, {98, 103}, {105, 103},
                                      {99, 102}, {104, 0},  {106, 0},  {107, 0},  {55, -5}};
  for (auto [task, box] : back) {
    int message_box = -5, task_icon = task;
    ConvertIconValue(false, message_box, task_icon);
    EXPECT_EQ(message_box, box) << task;
  }
  EXPECT_EQ(NativeButtonFlags({cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose}), 63);
  EXPECT_EQ(NativeButtonFlags({cbAbort, cbIgnore, cbAll, cbNoToAll, cbYesToAll, cbHelp}), 0);
}

TEST_F(DialogFunctionsTest, MessageDialogsByTypeAndButtons) {
  const std::string exe = std::filesystem::path(ui::Application::ExeName()).filename().string();
  struct Row {
    const char* name;
    std::function<int()> run;
    TCommonButtons buttons;
    TCommonButton default_button, cancel;
    TTaskDialogIcon icon;
    std::string title;
    const char* press;
    int result;
  };
  const Row rows[] = {
      {"warning",
       [] { return ShowWarningMessage("m"); },
       {cbYes, cbNo},
       cbYes,
       cbNo,
       tdiWarning,
       "Warning",
       "&No",
       ui::mrNo},
      // Neither OK nor Yes: the default is Retry, which is not shown.
      {"error",
       [] { return ShowErrorMessage("m"); },
       {cbClose},
       cbRetry,
       cbOK,
       tdiError,
       "Error",
       "&Close",
       8},
      {"information",
       [] { return ShowInfoMessage("m"); },
       {cbOK},
       cbOK,
       cbOK,
       tdiInformation,
       "Information",
       "OK",
       ui::mrOk},
      // Without OK or Yes the default is Retry, even when not shown.
      {"confirmation no/cancel",
       [] { return ShowConfirmMessage("m", mbNo, mbCancel); },
       {cbNo, cbCancel},
       cbRetry,
       cbCancel,
       tdiConfirmation,
       "Confirmation",
       "Cancel",
       ui::mrCancel},
      {"custom",
       [] {
         return MessageDlg("m", mtCustom, {mbOK, mbHelp}, 0);
       },
       {cbOK, cbHelp},
       cbOK,
       cbOK,
       tdiCustom,
       exe,
       "OK",
       ui::mrOk},
      // The message-box captions: "Confirm" is no key of the translation table.
      {"positioned confirmation",
       [] { return MessageDlgPos("m", mtConfirmation, {mbYes}, 0, 1, 2); },
       {cbYes},
       cbYes,
       cbOK,
       tdiConfirmation,
       "Confirm",
       "&Yes",
       ui::mrYes},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Seen seen;
    Expect(seen, Press(row.press));
    EXPECT_EQ(row.run(), row.result);
    EXPECT_EQ(seen.buttons, row.buttons);
    EXPECT_EQ(seen.default_button, row.default_button);
    EXPECT_EQ(seen.cancel, row.cancel);
    EXPECT_EQ(seen.icon, row.icon);
    EXPECT_EQ(seen.title, row.title);
    EXPECT_EQ(seen.content, "m\r\n");
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(DialogFunctionsTest, TitledFunctionsGoThroughTheTaskDialog) {
  ui::Application::SetTitle("The App");
  struct Row {
    const char* name;
    std::function<void()> run;
    TCommonButtons buttons;
    TTaskDialogIcon icon;
    const char* title;
    const char* instruction;
    bool allow_cancel;
  };
  const Row rows[] = {
      {"error title",
       [] { ShowErrorTitleMessage("t", "m"); },
       {cbClose},
       tdiError,
       "Error",
       "t",
       false},
      {"warning title",
       [] { ShowWarningTitleMessage("t", "m"); },
       {cbYes, cbNo},
       tdiWarning,
       "Warning",
       "t",
       false},
      {"confirm title",
       [] { ShowConfirmTitleMessage("t", "m", mbOK, mbCancel); },
       {cbOK, cbCancel},
       tdiConfirmation,
       "Confirmation",
       "t",
       true},
      {"info title",
       [] { ShowInfoTitleMessage("t", "m"); },
       {cbClose},
       tdiInformation,
       "Information",
       "t",
       false},
      {"info with OK",
       [] { ShowInfoMessage("m", cbOK); },
       {cbOK},
       tdiInformation,
       "Information",
       "",
       false},
      // A button without a native flag leaves no button: the close box must still work.
      {"info with Abort",
       [] { ShowInfoMessage("m", cbAbort); },
       {},
       tdiInformation,
       "Information",
       "",
       true},
      {"message with Ignore", [] { ShowMessage("m", cbIgnore); }, {}, tdiNone, "The App", "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Seen seen;
    Expect(seen, [](ui::Form& window) { DialogOf(window).Close(ui::mrOk); });
    row.run();
    EXPECT_EQ(seen.buttons, row.buttons);
    EXPECT_EQ(seen.icon, row.icon);
    EXPECT_EQ(seen.title, row.title);
    EXPECT_EQ(seen.instruction, row.instruction);
    EXPECT_EQ(seen.allow_cancel, row.allow_cancel);
  }
  // The buttonless one ends by its close box.
  Seen seen;
  Expect(seen, [](ui::Form& window) { window.WindowClosing(); });
  ShowInfoMessage("m", cbAbort);
  EXPECT_EQ(driver_.Shown(), 8);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(DialogFunctionsTest, GlobalSettingsReachTheFunctionsThatTakeThem) {
  QVDialogDefaultDialogPosition = dpMainFormCenter;
  QVDialogForceWrapperDialogsOnTop = true;
  QVDialogPlaySounds = false;
  struct Row {
    const char* name;
    std::function<void()> run;
    TDialogPosition position;
    bool globals;  // top-most and sounds
  };
  const Row rows[] = {
      {"task dialog", [] { TaskDialog(0, "", "", "m", 0, 1); }, dpMainFormCenter, true},
      {"task dialog ex", [] { TaskDialogEx(nullptr, "", "", "m", 0, {cbOK}); }, dpScreenCenter,
       true},
      {"message", [] { MessageDlg("m", mtInformation, {mbOK}, 0); }, dpMainFormCenter, true},
      {"message at -1", [] { MessageDlgPos("m", mtInformation, {mbOK}, 0, 100, -1); },
       dpMainFormCenter, true},
      {"message at a place", [] { MessageDlgPos("m", mtInformation, {mbOK}, 0, 100, 200); },
       dpDesigned, true},
      {"verify",
       [] {
         bool v = false;
         VerifyMessage("m", tdiNone, {cbOK}, 0, mtContent, "v", v);
       },
       dpMainFormCenter, true},
      {"expandable",
       [] {
         ShowExpandableMessage("", "i", "c", "e", "s", "h", tdiError, {cbOK}, 0, false, false);
       },
       dpMainFormCenter, true},
      {"error with details", [] { ShowErrorTitleMessageWithError("t", "m", "e"); }, dpScreenCenter,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Seen seen;
    Expect(seen, [](ui::Form& window) { DialogOf(window).Close(ui::mrOk); });
    row.run();
    EXPECT_EQ(seen.position, row.position);
    EXPECT_EQ(seen.top_most, row.globals);
    EXPECT_EQ(seen.play_sounds, !row.globals);
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(DialogFunctionsTest, VerifyMessageHandsTheCheckBoxStateBothWays) {
  bool verified = true;
  Seen seen;
  driver_.Then([&](ui::Form& window) {
    TQVCustomDialog& dialog = DialogOf(window);
    EXPECT_EQ(dialog.Title(), "Error");
    EXPECT_EQ(dialog.ButtonBar().Cancel(), cbNo);    // no Cancel: No cancels
    EXPECT_EQ(dialog.ButtonBar().Default(), cbYes);  // no OK: Yes is the default
    EXPECT_TRUE(dialog.VerificationResult());
    EXPECT_TRUE(dialog.Footer().Visible());
    auto* box = dynamic_cast<TQVCustomCheckBox*>(dialog.GetControl(ctCheckBox, 0));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Checked());
    box->SetChecked(false);
    EXPECT_TRUE(ui::testing::PressButton(window, "&Yes"));
  });
  EXPECT_EQ(
      VerifyMessage("i", "c", tdiError, {cbYes, cbNo}, 0, "Don't ask", verified, "foot", tdiNone),
      ui::mrYes);
  EXPECT_FALSE(verified);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(DialogFunctionsTest, FormattedTextIsCheckedBeforeAnythingShows) {
  Seen seen;
  Expect(seen, Press("OK"));
  ShowMessageFmt("%d files in %s", {3, "inbox"});
  EXPECT_EQ(seen.content, "3 files in inbox\r\n");
  EXPECT_THROW(ShowMessageFmt("%s files", {3}), rtl::ConvertError);
  EXPECT_THROW(ShowTimedInfoMessage("t", "m", 3000, true, "%s left"), rtl::ConvertError);
  EXPECT_EQ(OpenTimedInfoMessages(), 0);
  EXPECT_EQ(driver_.Shown(), 1);
}

// What `call` raised on a worker thread ("returned" when it raised nothing); a call that does not
// come back within ten seconds fails the test and its worker is left behind.
std::string RaisedOnWorker(const std::function<void()>& call) {
  // The worker only touches what it shares through this.
  auto raised = std::make_shared<std::promise<std::string>>();
  std::thread worker([raised, call] {
    try {
      call();
      raised->set_value("returned");
    } catch (const std::exception& error) {
      raised->set_value(error.what());
    }
  });
  std::future<std::string> message = raised->get_future();
  if (message.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    worker.detach();
    ADD_FAILURE() << "the call did not come back";
    return "stuck";
  }
  worker.join();
  return message.get();
}

// MessageDlg called from a worker thread showed a window that never answered and never returned.
// Every dialog, and the platform's own message box and query, raises the error at once there,
// before any window is made (a timed message was made there and held in the list of open ones).
TEST_F(DialogFunctionsTest, DialogsCalledFromAnotherThreadRaiseTheErrorAtOnce) {
  const std::string dialogs =
      "Dialogs belong to the main thread: Execute was called from another thread";
  const std::string windows =
      "Windows belong to the main thread: ShowModal was called from another thread";
  struct Row {
    const char* name;
    std::function<void()> call;
    const std::string& message;
  };
  const Row rows[] = {
      {"MessageDlg", [] { MessageDlg("Saved.", mtInformation, {mbOK}, 0); }, dialogs},
      {"ShowInfoTitleMessage", [] { ShowInfoTitleMessage("Saved", "The file."); }, dialogs},
      {"ShowTimedInfoMessage", [] { ShowTimedInfoMessage("Saved", "The file.", 1000); }, dialogs},
      {"ShowErrorTitleMessageWithError",
       [] { ShowErrorTitleMessageWithError("Failed", "Not saved.", "disk full"); }, dialogs},
      {"InputQuery",
       [] {
         std::string value;
         InputQuery("Name", "Your name", value);
       },
       dialogs},
      {"the platform's message box",
       [] { ui::MessageBox("", "Saved.", ui::MessageBoxIcon::mbiInformation, ui::tcbOk); },
       windows},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RaisedOnWorker(row.call), row.message);
  }
  EXPECT_EQ(driver_.Shown(), 0);
  EXPECT_EQ(OpenTimedInfoMessages(), 0);  // a timed message the worker asked for is not held
}

// UpdateProgress and Close from a worker ran there without an error, on a window of the main
// thread. They raise at once and leave the dialog as it was.
TEST_F(DialogFunctionsTest, ProgressAndCloseFromAnotherThreadRaise) {
  TQVDialog dialog(nullptr);
  dialog.SetDialogOptions({doProgressBar});
  dialog.Execute();  // modeless
  ASSERT_NE(dialog.Form(), nullptr);
  EXPECT_EQ(RaisedOnWorker([&] { dialog.UpdateProgress(40); }),
            "Dialogs belong to the main thread: UpdateProgress was called from another thread");
  EXPECT_EQ(RaisedOnWorker([&] { dialog.UpdateProgress(); }),
            "Dialogs belong to the main thread: UpdateProgress was called from another thread");
  EXPECT_EQ(RaisedOnWorker([&] { dialog.Close(ui::mrOk); }),
            "Dialogs belong to the main thread: Close was called from another thread");
  EXPECT_EQ(dialog.Progress().Position(), 0);
  EXPECT_NE(dialog.Form(), nullptr);
  dialog.Close(ui::mrCancel);
  ui::Application::ProcessMessages();
}

// A timed message's window had no caption. It has the caption of the information message whose
// title and text it shows the same way (ShowInfoTitleMessage's).
TEST_F(DialogFunctionsTest, TimedMessageWindowHasTheInformationCaption) {
  ShowTimedInfoMessage("Saved", "All saved.", 1000);
  ASSERT_EQ(OpenTimedInfoMessages(), 1);
  TQVCustomDialog* dialog = OpenTimedInfoMessage(0);
  ASSERT_NE(dialog->Form(), nullptr);
  EXPECT_EQ(dialog->Form()->Caption(), "Information");
  EXPECT_EQ(dialog->Instruction().Text(), "Saved");
  clock_.Advance(1000);
  EXPECT_EQ(OpenTimedInfoMessages(), 0);
  ui::Application::ProcessMessages();
}

TEST_F(DialogFunctionsTest, TimedMessageCountsDownAndClosesItself) {
  ShowTimedInfoMessage("Saved", "All saved.", 500, true, "Closing in %d");
  ASSERT_EQ(OpenTimedInfoMessages(), 1);
  TQVCustomDialog* dialog = OpenTimedInfoMessage(0);
  ui::ComponentRef<TQVCustomDialog> alive(dialog);
  EXPECT_FALSE(dialog->DialogOptions().Contains(doModal));
  EXPECT_EQ(dialog->Footer().Text(), "Closing in 0");
  EXPECT_TRUE(dialog->Footer().Visible());
  clock_.Advance(1000);
  ASSERT_TRUE(alive);
  EXPECT_EQ(dialog->Footer().Text(), "Closing in -1");
  EXPECT_EQ(OpenTimedInfoMessages(), 0);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(alive);

  // An index outside the list is refused as the platform's lists refuse it.
  for (int index : {-1, 0}) {
    EXPECT_THAT([&] { OpenTimedInfoMessage(index); },
                ::testing::ThrowsMessage<rtl::ListError>(
                    ::testing::StrEq("List index out of bounds (" + std::to_string(index) + ")")));
  }

  // Without a countdown it closes at the end of the timeout.
  ShowTimedInfoMessage("Saved", "All saved.", 700);
  EXPECT_EQ(OpenTimedInfoMessages(), 1);
  clock_.Advance(699);
  EXPECT_EQ(OpenTimedInfoMessages(), 1);
  clock_.Advance(1);
  EXPECT_EQ(OpenTimedInfoMessages(), 0);
  ui::Application::ProcessMessages();
  EXPECT_EQ(driver_.Shown(), 0);
}

// Each message type rendered with a fixed text measure (message_<type>.png): the icon takes
// room on the left of the text only for the four types that have one, and the buttons sit in
// the bar at the bottom right, inside the window.
TEST_F(DialogFunctionsTest, MessagesOfEveryTypeRender) {
  ui::FixedTextMeasurer fixed(7, 14);
  ui::ScopedTextMeasurer scoped(fixed);
  struct Row {
    const char* name;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char* last_button;
  };
  const Row rows[] = {{"warning", mtWarning, {mbYes, mbNo}, "&No"},
                      {"error", mtError, {mbClose}, "&Close"},
                      {"information", mtInformation, {mbOK}, "OK"},
                      {"confirmation", mtConfirmation, {mbYes, mbNo, mbCancel}, "Cancel"},
                      {"custom", mtCustom, {mbOK}, "OK"}};
  int text_left_with_icon = -1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    driver_.Then([&](ui::Form& window) {
      ui::Application::ProcessMessages();
      EXPECT_TRUE(ui::SaveControlToPng(
          window, ui::testing::ArtefactDir() + "/message_" + row.name + ".png"));
      const TRect client = window.ClientRect();
      EXPECT_GE(client.Width(), 360);
      ui::Button* last = ui::testing::FindButton(window, row.last_button);
      ASSERT_NE(last, nullptr);
      const TRect button = last->BoundsRect();
      EXPECT_GT(button.left, client.Width() / 2);
      EXPECT_LT(client.right - button.right, 20);
      EXPECT_LE(button.bottom, client.bottom);
      EXPECT_GT(button.top, client.Height() / 2);
      // The content label: the one caption control above the bar.
      int text_left = -1;
      for (int i = 0; i < window.ControlCount(); ++i) {
        auto* caption = dynamic_cast<TQVCaptionControl*>(window.Controls(i));
        if (caption != nullptr && caption->Visible() && caption->Top() < button.top) {
          text_left = caption->Left();
        }
      }
      ASSERT_GT(text_left, 0);
      if (row.type == mtCustom) {
        EXPECT_LT(text_left, text_left_with_icon);
      } else {
        if (text_left_with_icon >= 0) {
          EXPECT_EQ(text_left, text_left_with_icon);
        }
        text_left_with_icon = text_left;
      }
      EXPECT_TRUE(ui::testing::PressButton(window, row.last_button));
    });
    MessageDlg("The file could not be saved.", row.type, row.buttons, 0);
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

}  // namespace
}  // namespace qz
