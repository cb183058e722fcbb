// Running task dialogs: modal runs driven by a scripted modal driver, modeless runs and their
// release, results, progress, timer, sounds, the copy text and the close guards. Time is a
// manual clock; nothing sleeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/QVDialog.h"
#include "dialogs/QVLabel.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/help.h"
#include "platform/ui/graphics.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/testing/sound_recorder.h"

namespace qz {
namespace {

// A dialog that opens its protected parts to the tests.
class RunDialog : public TQVDialog {
 public:
  // The owner defaults to null, so a test can keep the dialog on the stack or free it itself with
  // delete.
  explicit RunDialog(ui::Component* owner = nullptr) : TQVDialog(owner) {}
  using TQVDialog::ExpandDialog;
  using TQVDialog::LoadLines;
  ui::Control* DefaultButton() const { return FDefaultButton.get(); }
};

// Googletest builds a new fixture for each test, so clock time and scripted steps do not carry
// over. Dialogs made in a test body are gone before the clock and the driver are destroyed.
class DialogExecutionTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  // Time moves when a test calls Advance, and also while an expand animation sleeps, which is why
  // two tests below can measure an animation by the difference of two Now() values.
  ui::ManualClock clock_;
  // Then() hands over a step that runs inside the modal Execute with the run's window. It has to
  // be scripted before Execute, because Execute does not return until the run has ended.
  ui::testing::ScriptedModalDriver driver_;
};

// Checks that Execute, DialogResult and ModalResult agree, and that the value of the clicked
// control is kept apart from them in CustomButtonResult.
TEST_F(DialogExecutionTest, ModalResultComesFromTheDialogNotFromTheWindow) {
  struct Row {
    const char* name;
    TCommonButtons buttons;
    bool custom_item;
    // Also selects the kind of control to look up: values from 100 are custom items, smaller ones
    // are common buttons found by their modal result.
    int click;  // a button's Tag; 0: the close box
    int result, custom_result;
  };
  // In the last row the item brings no modal result of its own, so the run ends with 0 and only
  // the custom result, 100, tells which button was used. A common button reports the same number,
  // 6, in both places.
  const Row rows[] = {
      {"close box", {cbOK, cbCancel}, false, 0, ui::mrCancel, 0},
      {"common button Yes", {cbYes, cbNo}, false, ui::mrYes, 6, ui::mrYes},
      {"custom item without result", {cbOK}, true, 100, 0, 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RunDialog dialog;
    dialog.ButtonBar().SetButtons(row.buttons);
    if (row.custom_item) dialog.CustomButtons().Add().SetCaption("Go");
    // Capturing by reference works because the step runs within Execute in the same loop pass,
    // while dialog and row still exist.
    driver_.Then([&](ui::Form& window) {
      if (row.click == 0) {
        window.WindowClosing();
      } else {
        // Custom items are looked up as ctCommandLink even when, as here, they are shown as push
        // buttons.
        ui::Control* target = dialog.GetControl(row.click >= 100 ? ctCommandLink : ctButton,
                                                row.click);
        // A failed ASSERT leaves just this lambda, not the test; it keeps the click below from
        // going through a null pointer.
        ASSERT_NE(target, nullptr);
        target->Click();
      }
    });
    EXPECT_EQ(dialog.Execute(), row.result);
    EXPECT_EQ(dialog.DialogResult().ModalResult, row.result);
    EXPECT_EQ(dialog.ModalResult(), row.result);
    EXPECT_EQ(dialog.CustomButtonResult(), row.custom_result);
    EXPECT_EQ(dialog.Form(), nullptr);
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// A handler that sets handled stops the close but not the recording of the clicked value.
TEST_F(DialogExecutionTest, HandledClickKeepsTheDialogOpen) {
  RunDialog dialog;
  dialog.CustomButtons().Add().SetCaption("Stay");
  int clicks = 0;
  dialog.OnControlClick = [&](ui::Object*, TControlType kind, ui::Control*, int value,
                              bool& handled) {
    ++clicks;
    EXPECT_EQ(kind, ctCommandLink);
    EXPECT_EQ(value, 100);
    handled = true;
  };
  driver_.Then([&](ui::Form& window) {
    dialog.GetControl(ctCommandLink, 100)->Click();
    // Lets anything the click may have posted run first, so that a delayed close would show up in
    // the checks below.
    ui::Application::ProcessMessages();
    EXPECT_TRUE(window.Modal());
    EXPECT_EQ(dialog.Form(), &window);
    EXPECT_EQ(dialog.CustomButtonResult(), 100);
    // Zero does not mean closed here: the window is still modal. The result alone cannot tell a
    // caller whether the run has ended.
    EXPECT_EQ(dialog.ModalResult(), 0);
    // The handled click left the dialog open, so the step has to end the run itself.
    dialog.Close(ui::mrOk);
  });
  EXPECT_EQ(dialog.Execute(), ui::mrOk);
  EXPECT_EQ(clicks, 1);
}

// Execute has to return from an object that no longer exists, so after the step it may not read a
// member. The caller gets mrCancel.
TEST_F(DialogExecutionTest, DialogFreedDuringItsModalRunIsNotTouchedAgain) {
  auto* dialog = new RunDialog;
  // The reference turns false when the component is destroyed, which lets the test ask about the
  // dialog without touching the freed pointer.
  ui::ComponentRef<ui::Component> alive(dialog);
  driver_.Then([dialog](ui::Form&) { delete dialog; });
  EXPECT_EQ(dialog->Execute(), ui::mrCancel);
  EXPECT_FALSE(alive);
}

TEST_F(DialogExecutionTest, UpdatedCustomButtonIsMeasuredAgain) {
  RunDialog dialog;
  dialog.CustomButtons().Add().SetCaption("Go");
  driver_.Then([&](ui::Form&) {
    // The pointer stays in use after the update, so the test also requires that the existing
    // control is changed in place and not replaced by a new one.
    ui::Control* button = dialog.GetControl(ctCommandLink, 100);
    const int narrow = button->Width();
    dialog.UpdateCustomButtonDetails(100, "Go on with the whole installation", "Starts it",
                                     nullptr);
    EXPECT_EQ(button->Caption(), "Go on with the whole installation");
    EXPECT_EQ(button->Hint(), "Starts it");
    EXPECT_GT(button->Width(), narrow);
    dialog.Close(ui::mrOk);
  });
  dialog.Execute();
}

// Reaching the maximum ends the run with 0, puts the position back to the 30 set before it, and
// sends no OnProgress for the final step.
TEST_F(DialogExecutionTest, ProgressAtTheMaximumClosesWithZeroAndRestoresThePosition) {
  RunDialog dialog;
  dialog.SetDialogOptions({doModal, doProgressBar});
  dialog.Progress().SetPosition(30);
  std::vector<int> reported;
  dialog.OnProgress = [&](ui::Object*, int position) { reported.push_back(position); };
  driver_.Then([&](ui::Form&) {
    // 50 is below the maximum, so it is stored, reported and returned. Then 99 + 1 reaches 100,
    // the dialog closes, and the call returns the restored 30 instead of 100.
    EXPECT_EQ(dialog.UpdateProgress(50), 50);
    EXPECT_EQ(dialog.UpdateProgress(99, 1), 30);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  EXPECT_EQ(dialog.Progress().Position(), 30);
  EXPECT_EQ(reported, std::vector<int>{50});
  // Without a window the call returns 0, not the stored 30.
  EXPECT_EQ(dialog.UpdateProgress(10), 0);  // no window
}

// The default (native) bar's marquee was never switched on, and the own-drawn one
// showed a blank picture until its first frame.
TEST_F(DialogExecutionTest, MarqueeShowsAtOnceAndMovesOnTheLayersClock) {
  for (const bool native : {true, false}) {
    SCOPED_TRACE(native ? "native bar" : "own-drawn bar");
    RunDialog dialog;
    // Without doModal, Execute returns -1 at once and leaves the bar on screen, so the test itself
    // can move the clock between pictures.
    dialog.SetDialogOptions({doProgressBarMarquee});
    dialog.Progress().SetUseNativeProgressBar(native);
    ASSERT_EQ(dialog.Execute(), -1);
    ui::Control& bar = *dialog.GetControl(ctProgressBar, 0);
    // Pumps messages before the snapshot so that waiting paints are included, then returns the
    // pixels row by row for a plain comparison.
    auto picture = [&bar] {
      ui::Application::ProcessMessages();
      auto shot = ui::SnapshotControl(bar);
      std::vector<TColor> pixels;
      for (int y = 0; y < shot->Height(); ++y) {
        for (int x = 0; x < shot->Width(); ++x) pixels.push_back(shot->GetCanvas().GetPixel(x, y));
      }
      return pixels;
    };
    const std::vector<TColor> first = picture();
    if (!native) {
      // The index falls in the middle row of the picture: with 10 by 4 pixels it is 20, the first
      // pixel of row 2; with 10 by 5 it is 25, the centre of row 2.
      EXPECT_EQ(first[first.size() / 2], ui::ColorToRGB(ui::clBtnFace));
    }
    clock_.Advance(3 * dialog.Progress().Interval());
    const std::vector<TColor> later = picture();
    EXPECT_TRUE(later != first) << "still after three intervals";
    clock_.Advance(3 * dialog.Progress().Interval());
    // Compared with the second picture, not the first: a bar that jumped once and then stood still
    // would pass the check above but not this one.
    EXPECT_TRUE(picture() != later) << "stopped after the first move";
  }
}

// The position and step overflowed when added. The sum saturates: past the top it is
// the maximum (the dialog closes with 0), past the bottom the bar's minimum.
TEST_F(DialogExecutionTest, ProgressSumSaturatesAtTheEndsOfTheRange) {
  struct Row {
    int position, step;
    bool closes;
  };
  // The first row overflows because of the position, the second because of the step: INT_MAX - 1 +
  // 5 would be 4 past the top. The third would fall 5 below INT_MIN and has to leave the dialog
  // open.
  const Row rows[] = {
      {INT_MAX - 1, 5, true},
      {5, INT_MAX, true},
      {INT_MIN, -5, false},
  };
  for (const bool native : {true, false}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::to_string(row.position) + " + " + std::to_string(row.step) +
                   (native ? ", native bar" : ", own-drawn bar"));
      RunDialog dialog;
      dialog.SetDialogOptions({doModal, doProgressBar});
      dialog.Progress().SetUseNativeProgressBar(native);
      driver_.Then([&](ui::Form&) {
        dialog.UpdateProgress(row.position, row.step);
        // Closing with 0 sets the result at once; open, it is still the cancel it started as.
        const bool closed = dialog.ModalResult() == 0;
        EXPECT_EQ(closed, row.closes);
        // A row that does not reach the maximum leaves the run open, so the step ends it; mrCancel
        // is then what Execute returns.
        if (!closed) dialog.Close(ui::mrCancel);
      });
      EXPECT_EQ(dialog.Execute(), row.closes ? 0 : ui::mrCancel);
    }
  }
}

// A preview overrides options, position and cancelling for one run. All of them have to come back
// on both ways out, the normal return and an exception.
TEST_F(DialogExecutionTest, ExecutePreviewRunsModallyAndRestoresAfterAnException) {
  RunDialog dialog;
  // These three settings are the opposite of what a preview runs with, so the checks can tell both
  // the override and the restoring from values that never changed.
  dialog.SetDialogOptions({doTimer});
  dialog.SetPosition(dpDesigned);
  dialog.SetAllowCancel(false);
  bool modal_inside = false;
  // The overrides exist only during the run, so they are read in an event handler and checked
  // after Execute has returned.
  dialog.OnCreated = [&](ui::Object*) {
    modal_inside = dialog.DialogOptions().Contains(doModal) && dialog.AllowCancel() &&
                   dialog.Position() == dpScreenCenter &&
                   dialog.DialogState().Contains(dsPreview);
  };
  driver_.Then([&](ui::Form&) { dialog.Close(ui::mrOk); });
  EXPECT_EQ(dialog.ExecutePreview(), ui::mrOk);
  EXPECT_TRUE(modal_inside);
  dialog.OnDialogConstructed = [](ui::Object*) { throw std::runtime_error("broken handler"); };
  EXPECT_THROW(dialog.ExecutePreview(), std::runtime_error);
  // The restoring has to happen while the exception passes through; code placed after the run
  // would be skipped and leave the dialog modal and cancellable.
  EXPECT_EQ(dialog.DialogOptions(), (TDialogOptions{doTimer}));
  EXPECT_EQ(dialog.Position(), dpDesigned);
  EXPECT_FALSE(dialog.AllowCancel());
  EXPECT_FALSE(dialog.DialogState().Contains(dsPreview));
  EXPECT_EQ(dialog.Form(), nullptr);  // the failed run's window is gone
}

// A modeless run splits the close in two: the result is set during the click, while the window is
// released and OnDestroyed raised when messages are next processed.
TEST_F(DialogExecutionTest, ModelessRunReturnsAtOnceAndReleasesAfterTheClose) {
  RunDialog dialog;
  dialog.SetDialogOptions({});
  int destroyed = 0;
  dialog.OnDestroyed = [&](ui::Object*) { ++destroyed; };
  EXPECT_EQ(dialog.Execute(), -1);
  TQVCustomTaskDialogForm* window = dialog.Form();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(dialog.Execute(), -1);  // already showing: brought to the front
  EXPECT_EQ(dialog.Form(), window);
  // The raw pointer dangles once the window is released, so the later checks ask this reference
  // instead.
  ui::ComponentRef<TQVCustomTaskDialogForm> alive(window);
  dialog.GetControl(ctButton, ui::mrOk)->Click();
  // Destroyed once the click has been handled, not inside it.
  EXPECT_TRUE(alive);
  EXPECT_EQ(dialog.DialogResult().ModalResult, ui::mrOk);
  // Runs the release that the click left pending. A button that was freed inside its own Click
  // would return into a destroyed object.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(alive);
  EXPECT_EQ(dialog.Form(), nullptr);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(dialog.Close(ui::mrOk), -1);  // no window
}

// Each tick reports the time since the one before, so the first reports 0 although 250 ms have
// passed since the start.
TEST_F(DialogExecutionTest, TimerReportsZeroFirstAndOutlivesItsOwnClose) {
  RunDialog dialog;
  dialog.SetDialogOptions({doTimer});
  dialog.Timer().SetInterval(250);
  std::vector<unsigned> ticks;
  // Declared ahead of the handler, which captures it by reference, and filled after Execute, when
  // there is a window to refer to. The clock stands still in between, so no tick comes too early.
  ui::ComponentRef<TQVCustomTaskDialogForm> window;
  dialog.OnTimer = [&](ui::Object*, unsigned since) {
    ticks.push_back(since);
    if (ticks.size() == 3) {
      dialog.Close(ui::mrAbort);
      EXPECT_TRUE(window);  // still there while its timer message is handled
    }
  };
  ASSERT_EQ(dialog.Execute(), -1);
  window = ui::ComponentRef<TQVCustomTaskDialogForm>(dialog.Form());
  // Three separate steps of one interval each give one tick per call. The third tick closes the
  // dialog from within the handler.
  clock_.Advance(250);
  clock_.Advance(250);
  clock_.Advance(250);
  EXPECT_EQ(ticks, (std::vector<unsigned>{0, 250, 250}));
  ui::Application::ProcessMessages();
  EXPECT_FALSE(window);
  // Four more intervals pass; the count stays at 3, so the timer ended together with its window.
  clock_.Advance(1000);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(DialogExecutionTest, OpeningSoundFollowsTheMainIcon) {
  struct Row {
    const char* name;
    TTaskDialogIcon icon;
    bool play_sounds;
    bool custom_handler;
    std::vector<ui::SoundEvent> expected;
  };
  // The flags add up to 0x13, and the rows for system icons expect 0x10013.
  const unsigned kFlags = 0x0001 | 0x0002 | 0x0010;  // async, no default, no stop
  // The last expected event carries just the 7 from the handler: the dialog adds no flags of its
  // own to a custom sound. A custom icon without a handler stays silent instead of falling back to
  // another sound.
  const Row rows[] = {
      {"warning", tdiWarning, true, false, {{false, 0, "SystemExclamation", kFlags | 0x10000}}},
      {"shield", tdiShield, true, false, {{false, 0, "WindowsUAC", kFlags | 0x10000}}},
      {"no icon", tdiNone, true, false, {}},
      {"custom without handler", tdiCustom, true, false, {}},
      {"custom with handler", tdiCustom, true, true, {{false, 0, "Chimes", 7}}},
      {"sounds off", tdiError, false, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Made anew for each row, so that a sound from one row cannot satisfy or spoil the next.
    ui::testing::SoundRecorder sounds;
    RunDialog dialog;
    dialog.SetMainIcon(row.icon);
    dialog.SetPlaySounds(row.play_sounds);
    if (row.custom_handler) {
      dialog.OnGetCustomSound = [](ui::Object*, std::string& sound, unsigned& flags,
                                   bool& handled) {
        EXPECT_TRUE(handled);  // a custom icon starts handled
        sound = "Chimes";
        flags = 7;
      };
    }
    driver_.Then([&](ui::Form&) { dialog.Close(ui::mrOk); });
    dialog.Execute();
    EXPECT_EQ(sounds.Events(), row.expected);
  }
}

TEST_F(DialogExecutionTest, CursorSnapsToTheDefaultButtonWhenTheSystemAsks) {
  // This setting is shared by the whole process, so the test switches it off again at its end.
  ui::SystemSettings::SetSnapToDefaultButton(true);
  RunDialog dialog;
  dialog.ButtonBar().SetButtons({cbYes, cbNo});
  dialog.ButtonBar().SetDefault(cbNo);
  // Starts the cursor away from the button; otherwise a cursor that was never moved could pass.
  ui::Mouse::SetCursorPos({0, 0});
  ui::Point seen{};
  driver_.Then([&](ui::Form&) {
    ui::Control* no = dialog.DefaultButton();
    ASSERT_NE(no, nullptr);
    // The middle of the button in screen coordinates, the same system the cursor position uses. A
    // button 88 by 25 gives the local point (44, 12).
    seen = no->ClientToScreen({no->Width() / 2, no->Height() / 2});
    EXPECT_EQ(ui::Mouse::CursorPos(), seen);
    dialog.Close(ui::mrNo);
  });
  EXPECT_EQ(dialog.Execute(), ui::mrNo);
  // A preview never moves the cursor.
  ui::Mouse::SetCursorPos({0, 0});
  driver_.Then([&](ui::Form&) {
    EXPECT_EQ(ui::Mouse::CursorPos(), (ui::Point{0, 0}));
    dialog.Close(ui::mrNo);
  });
  // The snap setting is still on here, so it is the preview that keeps the cursor at the origin.
  dialog.ExecutePreview();
  ui::SystemSettings::SetSnapToDefaultButton(false);
}

TEST_F(DialogExecutionTest, CtrlCCopiesTheWholeDialogAsText) {
  RunDialog dialog;
  dialog.SetTitle("T");
  dialog.Instruction().SetText("I");
  // Listens from before the run, so it may hold the opening sound as well. The test therefore
  // looks at the last event for the beep of the copy.
  ui::testing::SoundRecorder sounds;
  driver_.Then([&](ui::Form& window) {
    ui::Clipboard::SetText("before");
    std::uint16_t key = 67;
    // Shift together with Ctrl must not copy, so the text placed on the clipboard beforehand has
    // to survive.
    window.KeyDown(key, ui::ssCtrl | ui::ssShift);
    EXPECT_EQ(ui::Clipboard::GetText(), "before");
    // KeyDown takes the key by reference and may clear it, so it is set again before the second
    // press.
    key = 67;
    window.KeyDown(key, ui::ssCtrl);
    EXPECT_EQ(ui::Clipboard::GetText(),
              "[Window Title]\r\nT\r\n\r\n[Main Instruction]\r\nI\r\n\r\n[OK] [Cancel] \r\n\r\n");
    dialog.Close(ui::mrOk);
  });
  dialog.Execute();
  // Stops the test here if nothing was recorded, since back() on an empty vector is undefined.
  ASSERT_FALSE(sounds.Events().empty());
  EXPECT_TRUE(sounds.Events().back().beep);
}

TEST_F(DialogExecutionTest, CopyTextListsCustomPushButtonsInPlaceOfCommonOnes) {
  RunDialog dialog;
  dialog.SetTitle("Files");
  dialog.Content().SetText("Save the file?");
  // OK is set so that its absence from the copied text shows that the custom button took its
  // place.
  dialog.ButtonBar().SetButtons({cbOK});
  dialog.CustomButtons().Add().SetCaption("Save");
  std::string copied;
  driver_.Then([&](ui::Form& window) {
    copied = static_cast<TQVTaskDialogForm&>(window).GetTaskDialogText();
    dialog.Close(ui::mrOk);
  });
  dialog.Execute();
  // The content keeps the line break a string list ends each line with.
  EXPECT_EQ(copied, "[Window Title]\r\nFiles\r\n\r\n[Content]\r\nSave the file?\r\n\r\n\r\n\r\n"
                    "[Save] \r\n");
}

// Refusing to cancel blocks the user's ways out, namely the close box, Alt+F4 and the system menu,
// but not a Close call from the program.
TEST_F(DialogExecutionTest, WithoutCancellingTheWindowManagersCloseIsRefused) {
  RunDialog dialog;
  dialog.SetAllowCancel(false);
  driver_.Then([&](ui::Form& window) {
    window.WindowClosing();  // the close box
    ui::Application::ProcessMessages();
    EXPECT_TRUE(window.Modal());
    std::uint16_t key = 115;  // Alt+F4 is swallowed
    window.KeyDown(key, ui::ssAlt);
    // The key is passed by reference; zero tells the caller that it has been used up and needs no
    // further handling.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(window.GetBorderIcons() & ui::biSystemMenu, 0u);
    dialog.Close(ui::mrRetry);
  });
  EXPECT_EQ(dialog.Execute(), ui::mrRetry);
}

TEST_F(DialogExecutionTest, AltShowsTheCommandLinksHotKeys) {
  // Shared by the whole process, and switched on again after the run. With cues on, the link could
  // show its hot key from the start and the test would prove nothing.
  ui::SystemSettings::SetKeyboardCues(false);
  ui::Form owner(nullptr);
  RunDialog dialog;
  dialog.SetDialogOptions({doModal, doCommandLinks});
  dialog.CustomButtons().Add().SetCaption("&Install");
  driver_.Then([&](ui::Form& window) {
    // The cast relies on doCommandLinks being set above; without it the same lookup yields a push
    // button.
    auto* link = static_cast<TQVCustomCommandLinkButton*>(dialog.GetControl(ctCommandLink, 100));
    EXPECT_FALSE(link->ShowHotKey());  // the owner hides keyboard cues
    std::uint16_t key = 'X';
    window.KeyDown(key, ui::ssAlt | ui::ssShift);
    EXPECT_FALSE(link->ShowHotKey());  // not Alt alone
    window.KeyDown(key, ui::ssAlt);
    EXPECT_TRUE(link->ShowHotKey());
    dialog.Close(ui::mrOk);
  });
  dialog.Execute(&owner);
  ui::SystemSettings::SetKeyboardCues(true);
}

// Click carries no coordinates, so the dialog has to remember where the last mouse-down was and
// test that point against its sections.
TEST_F(DialogExecutionTest, BackgroundClickIsHitTestedWhereTheMouseWent) {
  RunDialog dialog;
  dialog.SetDialogOptions({});
  dialog.Header().SetVisible(true);
  dialog.Header().SetText("Band");
  std::vector<TQVDialogHitTest> hits;
  dialog.OnDialogClick = [&](ui::Object* sender, TQVDialogHitTest hit) {
    EXPECT_EQ(sender, dialog.Form());
    hits.push_back(hit);
  };
  ASSERT_EQ(dialog.Execute(), -1);
  ui::Form& window = *dialog.Form();
  const TRect header = dialog.GetRect(psHeader);
  const TRect bar = dialog.GetRect(psButtonBar);
  // Both points lie 3 pixels inside a section's edge, the first near the header's right end, the
  // second in the button bar's lower left corner.
  window.MouseDown(ui::MouseButton::mbLeft, 0, header.right - 20, header.top + 3);
  window.Click();
  window.MouseDown(ui::MouseButton::mbLeft, 0, 3, bar.bottom - 3);
  window.Click();
  EXPECT_EQ(hits, (std::vector<TQVDialogHitTest>{htHeader, htButtonBar}));
}

// Each change is made while the window is open, and the window has to grow to make room without
// being run again.
TEST_F(DialogExecutionTest, RunningDialogFollowsItsOptions) {
  struct Row {
    const char* name;
    std::function<void(RunDialog&)> change;
  };
  const Row rows[] = {
      {"content", [](RunDialog& d) { d.Content().SetText("one\ntwo\nthree\nfour\nfive"); }},
      {"instruction", [](RunDialog& d) { d.Instruction().SetText("Read this first"); }},
      {"footer",
       [](RunDialog& d) {
         d.Footer().SetText("Small print");
         d.Footer().SetVisible(true);
       }},
      {"header",
       [](RunDialog& d) {
         d.Header().SetText("Band");
         d.Header().SetVisible(true);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RunDialog dialog;
    dialog.SetDialogOptions({});
    dialog.Content().SetText("Body");
    ASSERT_EQ(dialog.Execute(), -1);
    EXPECT_TRUE(dialog.UseDefaultFonts());  // the run's own font set-up changes nothing
    // Measured after Execute, so that the difference comes from the change alone and not from the
    // first layout.
    const int before = dialog.Form()->ClientHeight();
    row.change(dialog);
    EXPECT_GT(dialog.Form()->ClientHeight(), before);
    dialog.Close(ui::mrOk);
    // Lets the posted release run while the dialog still exists, before the next row makes a new
    // one.
    ui::Application::ProcessMessages();
  }
  RunDialog dialog;
  dialog.SetDialogOptions({});
  ASSERT_EQ(dialog.Execute(), -1);
  ui::Form& window = *dialog.Form();
  dialog.SetWidth(500);
  EXPECT_EQ(window.ClientWidth(), 500 + 8);  // the content memo always exists: AFFS(8) more
  dialog.SetTitle("Renamed");
  EXPECT_EQ(window.Caption(), "Renamed");
  dialog.Close(ui::mrOk);
  ui::Application::ProcessMessages();
}

TEST_F(DialogExecutionTest, RadioButtonsReportTheCheckedValue) {
  RunDialog dialog;
  dialog.SetDialogOptions({doModal, doRadioButtons});
  for (int i = 0; i < 3; ++i) dialog.RadioButtons().Add();
  // Takes a position, not a value: item 1 of the values 200 to 202 is the button 201.
  dialog.DefaultRadioButton(1);
  // Asks the control, not the item, so the answer is false before the run even for the preset
  // button.
  EXPECT_FALSE(dialog.IsChecked(201));  // no window
  driver_.Then([&](ui::Form&) {
    EXPECT_EQ(dialog.RadioResult(), 201);
    EXPECT_TRUE(dialog.IsChecked(201));
    EXPECT_FALSE(dialog.IsChecked(200));
    auto* last = static_cast<ui::RadioButton*>(dialog.GetControl(ctRadioButton, 202));
    // Needs the open window, since the buttons exist only during the run. The check mark is set
    // first so that the click reports 202 as the chosen value.
    last->SetChecked(true);
    last->Click();
    EXPECT_EQ(dialog.CustomButtonResult(), 202);  // a radio click is a control click too
    dialog.EnableRadioButton(200, false);
    EXPECT_FALSE(dialog.GetControl(ctRadioButton, 200)->Enabled());
    dialog.Close(ui::mrOk);
  });
  EXPECT_EQ(dialog.Execute(), ui::mrOk);
  EXPECT_EQ(dialog.DialogResult().RadioResult, 202);
  EXPECT_EQ(dialog.RadioResult(), 202);  // the run's, once the controls are gone
}

TEST_F(DialogExecutionTest, HelpLinkNeedsAHelpFileAndShowsItsTopic) {
  std::vector<ui::HelpRequest> shown;
  // The viewer keeps a reference to the local list, so the former one has to be put back before
  // the test returns.
  ui::Help::Viewer previous = ui::Help::SetViewer([&](const ui::HelpRequest& request) {
    shown.push_back(request);
    return true;
  });
  RunDialog dialog;
  dialog.HelpLink().SetHelpContext(42);
  dialog.HelpLink().SetHelpKeyword("printing");
  dialog.SetHelpContext(7);
  ui::Application::SetHelpFile("");
  driver_.Then([&](ui::Form& window) {
    // The exception is caught within the step. The check after it shows that a refused help call
    // does not end the modal run.
    EXPECT_THAT([&] { dialog.HelpLinkClick(nullptr); },
                ::testing::ThrowsMessage<QVNoHelpFileException>(
                    ::testing::StrEq("You must associate a Help File with your application")));
    EXPECT_TRUE(window.Modal());
    ui::Application::SetHelpFile("/usr/share/doc/app.chm");
    dialog.HelpLinkClick(nullptr);
    dialog.HelpLink().SetHelpType(ui::HelpType::htKeyword);
    dialog.HelpLinkClick(nullptr);
    // The help button uses the dialog's own topic, 7, and not the link's 42.
    dialog.DoHelpButtonClick(nullptr);
    dialog.OnHelpButtonClick = [](ui::Object*, bool& handled) { handled = true; };
    // The handler has now taken over the click, so no request reaches the viewer. That leaves
    // three in all: link by context, link by keyword, and help button.
    dialog.DoHelpButtonClick(nullptr);
    dialog.Close(ui::mrOk);
  });
  dialog.Execute();
  ui::Application::SetHelpFile("");
  ui::Help::SetViewer(previous);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].context, 42);
  EXPECT_EQ(shown[1].type, ui::HelpType::htKeyword);
  EXPECT_EQ(shown[1].keyword, "printing");
  EXPECT_EQ(shown[2].context, 7);
}

TEST_F(DialogExecutionTest, OldDialogStyleSwitchesOnTheMessageBoxLook) {
  for (bool setting : {true, false}) {
    SCOPED_TRACE(setting);
    // A global switch that on its own changes nothing: the dialog must also agree through its
    // old-style setting. It is reset in each pass so that other dialogs keep their look.
    UseOldDialogStyle = true;
    RunDialog dialog;
    dialog.SetUseOldStyleSetting(setting);
    driver_.Then([&](ui::Form& window) {
      EXPECT_EQ(dialog.EmulateMessageDlg(), setting);
      EXPECT_EQ(window.GetColor(), setting ? ui::clBtnFace : ui::clWindow);
      EXPECT_EQ(dialog.ButtonBar().ShowDivider(), !setting);
      dialog.Close(ui::mrOk);
    });
    dialog.Execute();
    UseOldDialogStyle = false;
  }
}

// The two refusals are tested in turn: a modeless sheet fails first on its class, and once it is
// modal it fails on its position. With both settled the run goes through.
TEST_F(DialogExecutionTest, SheetsNeedTheSheetClassAndADesignedPosition) {
  RunDialog dialog;
  dialog.SetDialogStyle(dsSheet);
  dialog.SetDialogOptions({});
  int created = 0;
  dialog.OnCreated = [&](ui::Object*) { ++created; };
  EXPECT_THAT([&] { dialog.Execute(); },
              ::testing::ThrowsMessage<EDialogSheet>(::testing::StrEq(
                  "Non-Modal sheets should use the TQVDialogSheet component or a descendant of "
                  "TQVDialogSheet.")));
  EXPECT_EQ(created, 0);  // refused before anything was made
  dialog.SetDialogOptions({doModal});
  EXPECT_THAT([&] { dialog.Execute(); },
              ::testing::ThrowsMessage<EDialogSheet>(::testing::StrEq(
                  "The position property must be set to dpDesigned for the TQVDialogSheet "
                  "class")));
  // Neither refused run may leave a window behind, or the next Execute would find the dialog
  // already showing.
  EXPECT_EQ(dialog.Form(), nullptr);
  // Designed, on the desktop: centred at the top of the monitor.
  dialog.SetPosition(dpDesigned);
  dialog.Sheet().SetLocation(slDesktop);
  // A fixed screen size makes the centred position predictable: a window 400 wide would start at
  // (1024 - 400) / 2 = 312.
  ui::Screen::SetSize(1024, 768);
  driver_.Then([&](ui::Form& window) {
    EXPECT_EQ(window.Top(), 0);
    EXPECT_EQ(window.Left(), (1024 - window.Width()) / 2);
    dialog.Close(ui::mrOk);
  });
  EXPECT_EQ(dialog.Execute(), ui::mrOk);
  ui::Screen::SetSize(0, 0);
}

// The shield goes to the control of the item that asks for it, also after
// an invisible item (which gets no control).
TEST_F(DialogExecutionTest, ShieldGoesToTheElevatedItemsOwnButton) {
  // The hidden item still uses up the value 100, so Plain is 101 and Admin 102. If items were
  // matched to controls by position, the hidden item's shield would land on Plain, the first
  // button made.
  RunDialog dialog;
  TQVCustomButtonItem& hidden = dialog.CustomButtons().Add();
  hidden.SetVisible(false);
  hidden.SetElevationRequired(true);
  dialog.CustomButtons().Add().SetCaption("Plain");
  TQVCustomButtonItem& elevated = dialog.CustomButtons().Add();
  elevated.SetCaption("Admin");
  elevated.SetElevationRequired(true);
  driver_.Then([&](ui::Form&) {
    EXPECT_FALSE(static_cast<ui::Button*>(dialog.GetControl(ctCommandLink, 101))
                     ->ElevationRequired());
    EXPECT_TRUE(static_cast<ui::Button*>(dialog.GetControl(ctCommandLink, 102))
                    ->ElevationRequired());
    dialog.Close(ui::mrOk);
  });
  dialog.Execute();
}

// The click runs the whole animation before it returns, so the height, the clock and the captions
// can be read straight after it.
TEST_F(DialogExecutionTest, ClickedExpanderOpensAndClosesTheDetails) {
  RunDialog dialog;
  dialog.SetDialogOptions({});
  dialog.Content().SetText("Body");
  dialog.Expando().SetVisible(true);
  dialog.Expando().SetShowText("More");
  dialog.Expando().SetHideText("Less");
  dialog.Expando().Lines().SetText("one\ntwo\nthree");
  dialog.Expando().Animate().SetEnabled(true);
  int opened = 0, closed = 0;
  dialog.OnDialogExpand = [&](ui::Object*) { ++opened; };
  dialog.OnDialogCollapse = [&](ui::Object*) { ++closed; };
  ASSERT_EQ(dialog.Execute(), -1);
  ui::Form& window = *dialog.Form();
  const int collapsed_height = window.ClientHeight();
  auto* expander = static_cast<TQVCustomMoreLabel*>(dialog.GetControl(ctMoreButton, 0));
  ASSERT_NE(expander, nullptr);
  EXPECT_EQ(expander->Caption(), "More");
  const std::uint32_t start = clock_.Now();
  expander->Click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(expander->Caption(), "Less");
  // The growth also gives the least duration, at 2 pixels for each 10 ms: 60 pixels take 30 steps,
  // so at least 300 ms.
  const int grown = window.ClientHeight() - collapsed_height;
  EXPECT_GT(grown, 0);
  // Step pixels per Speed milliseconds, on the manual clock.
  EXPECT_GE(clock_.Now() - start, static_cast<std::uint32_t>(grown / 2 * 10));
  EXPECT_GT(dialog.GetRect(psMoreLines).Height(), 0);
  expander->Click();
  EXPECT_EQ(closed, 1);
  // Closing has to give back exactly what opening added; a difference of one pixel would add up
  // with every click.
  EXPECT_EQ(window.ClientHeight(), collapsed_height);
  dialog.Close(ui::mrOk);
  ui::Application::ProcessMessages();
}

// The expand animation pumps messages; a modeless dialog closed meanwhile
// is released only after the animation, a dialog freed meanwhile is not touched again, and a
// height the window refuses ends the animation.
TEST_F(DialogExecutionTest, ExpandAnimationSurvivesCloseFreeAndRefusedHeight) {
  // Four lines of text and a small step of 2 pixels make the animation take many steps, which
  // leaves time for a posted task to run in the middle of it.
  auto prepare = [](RunDialog& dialog) {
    dialog.SetDialogOptions({});
    dialog.Expando().SetVisible(true);
    dialog.Expando().Lines().SetText("first\nsecond\nthird\nfourth");
    dialog.Expando().Animate().SetEnabled(true);
    dialog.Expando().Animate().SetStep(2);
  };
  {
    SCOPED_TRACE("closed while animating");
    RunDialog dialog;
    prepare(dialog);
    int destroyed = 0;
    dialog.OnDestroyed = [&](ui::Object*) { ++destroyed; };
    dialog.OnDialogExpand = [&](ui::Object*) {
      // Posted, not called directly, so that the close arrives through the message pump of the
      // animation and not from inside the event.
      ui::Application::PostTask([&] { dialog.Close(ui::mrOk); });
    };
    ASSERT_EQ(dialog.Execute(), -1);
    dialog.ExpandDialog(true);
    EXPECT_NE(dialog.Form(), nullptr);  // the release waited for the animation's end
    EXPECT_EQ(destroyed, 0);
    ui::Application::ProcessMessages();
    EXPECT_EQ(dialog.Form(), nullptr);
    EXPECT_EQ(destroyed, 1);
  }
  {
    SCOPED_TRACE("freed while animating");
    // On the heap, because the posted task deletes it while ExpandDialog is still on the stack.
    // From then on the test looks only at the reference.
    auto* dialog = new RunDialog;
    prepare(*dialog);
    ui::ComponentRef<ui::Component> alive(dialog);
    dialog->OnDialogExpand = [dialog](ui::Object*) {
      ui::Application::PostTask([dialog] { delete dialog; });
    };
    ASSERT_EQ(dialog->Execute(), -1);
    dialog->ExpandDialog(true);
    EXPECT_FALSE(alive);
  }
  {
    SCOPED_TRACE("height refused");
    RunDialog dialog;
    prepare(dialog);
    ASSERT_EQ(dialog.Execute(), -1);
    ui::Form& window = *dialog.Form();
    const int fixed = window.Height();
    window.OnResize = [&](ui::Object*) {
      // Putting the height back can raise OnResize again; the comparison ends that recursion once
      // the height is right.
      if (window.Height() != fixed) window.SetHeight(fixed);
    };
    const std::uint32_t start = clock_.Now();
    dialog.ExpandDialog(true);
    // Each step sleeps Speed (10 ms); a refused height ends it after the first step.
    EXPECT_LE(clock_.Now() - start, 10u);
    dialog.Close(ui::mrOk);
    // The resize handler refers to locals of this block, so the window is released while they
    // still exist.
    ui::Application::ProcessMessages();
  }
}

// A stream handed back by OnGetMoreStream is the one read and freed; the
// one the dialog made is freed when replaced, never twice.
TEST_F(DialogExecutionTest, MoreStreamHandedBackIsReadAndFreedOnce) {
  // Counts its own destruction in a variable outside, because the stream is gone by the time the
  // test looks. That counter has to outlive the stream.
  struct CountedStream : rtl::MemoryStream {
    explicit CountedStream(int& frees, const std::string& text)
        : rtl::MemoryStream(rtl::Bytes(text.begin(), text.end())), frees_(frees) {}
    ~CountedStream() override { ++frees_; }
    int& frees_;
  };
  RunDialog dialog;
  dialog.Expando().SetMoreSource(msStream);
  int frees = 0;
  dialog.OnGetMoreStream = [&](ui::Object*, std::unique_ptr<rtl::MemoryStream>& stream) {
    ASSERT_NE(stream, nullptr);
    // The assignment frees the stream the dialog passed in and gives it the counted one, which the
    // dialog then owns.
    stream = std::make_unique<CountedStream>(frees, "handed\r\nback");
  };
  ui::Strings lines;
  EXPECT_TRUE(dialog.LoadLines(lines));
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"handed", "back"}));
  EXPECT_EQ(frees, 1);
  // Filling the given stream, or handing back none.
  dialog.OnGetMoreStream = [](ui::Object*, std::unique_ptr<rtl::MemoryStream>& stream) {
    const std::string text = "filled";
    // Writing leaves the stream's position at its end, so the text arrives only if the dialog goes
    // back to the start before reading.
    stream->Write(text.data(), text.size());
  };
  EXPECT_TRUE(dialog.LoadLines(lines));
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"filled"}));
  dialog.OnGetMoreStream = [](ui::Object*, std::unique_ptr<rtl::MemoryStream>& stream) {
    // With no stream handed back, LoadLines still returns true and leaves the lines as the call
    // before filled them.
    stream.reset();
  };
  EXPECT_TRUE(dialog.LoadLines(lines));
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"filled"}));
  // With the default source the lines do not come from a stream, which the caller learns from the
  // false result.
  dialog.Expando().SetMoreSource(msDefault);
  EXPECT_FALSE(dialog.LoadLines(lines));
}

}  // namespace
}  // namespace qz
