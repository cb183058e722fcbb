// Sheets: the component's defaults, following the active form (modeless only) and forgetting a
// form that goes first, the timed information sheets on a manual clock, and a rendering of a
// sheet on its form. Modal runs are driven by a scripted modal driver; nothing sleeps.
#include "dialogs/QVDialogSheet.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/QVDialogSheets.h"
#include "platform/rtl/saturated.h"
#include "platform/ui/application.h"
#include "platform/ui/application_owner.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

// A sheet that tells the test the caption height it places itself below.
class FollowingSheet : public TQVDialogSheet {
 public:
  FollowingSheet() : TQVDialogSheet(nullptr) {}
  using TQVDialogSheet::GetCaptionHeight;
};

// The newest sheet the application owns (the timed functions leave modeless ones there).
TQVDialogSheet* NewestOwnedSheet() {
  const auto& owned = ui::ApplicationOwner().Components();
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    if (auto* sheet = dynamic_cast<TQVDialogSheet*>(*it)) return sheet;
  }
  return nullptr;
}

// The sheet of a running dialog window.
TQVCustomDialog& SheetOf(ui::Form& window) {
  return *static_cast<TQVTaskDialogForm&>(window).Dialog();
}

class DialogSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    host_ = std::make_unique<ui::Form>(nullptr);
    host_->SetBounds(100, 60, 600, 400);
    host_->Show();
    ui::Application::ProcessMessages();
    ASSERT_EQ(ui::Screen::ActiveForm(), host_.get());
  }
  void TearDown() override { ui::Application::ProcessMessages(); }

  // Where the sheet's window belongs on the host as it is now.
  static void ExpectBelowCaption(FollowingSheet& sheet, ui::Form& host) {
    ui::Form& window = *sheet.Form();
    EXPECT_EQ(window.Left(), host.Left() + (host.Width() - window.Width()) / 2);
    EXPECT_EQ(window.Top(), host.Top() + sheet.GetCaptionHeight(&host));
  }
  static void Modeless(TQVCustomDialog& sheet) {
    TDialogOptions options = sheet.DialogOptions();
    options.Exclude(doModal);
    sheet.SetDialogOptions(options);
  }

  ui::ManualClock clock_;
  ui::testing::ScriptedModalDriver driver_;
  ui::FixedTextMeasurer fixed_{7, 14};
  ui::ScopedTextMeasurer scoped_{fixed_};
  std::unique_ptr<ui::Form> host_;
};

TEST_F(DialogSheetTest, ModelessSheetFollowsItsFormUntilItCloses) {
  FollowingSheet sheet;
  EXPECT_EQ(sheet.BorderStyle(), ui::FormBorderStyle::bsNone);
  EXPECT_EQ(sheet.Position(), dpDesigned);
  EXPECT_EQ(sheet.DialogStyle(), dsSheet);
  EXPECT_TRUE(sheet.Border().Visible());
  Modeless(sheet);
  const std::uint32_t start = clock_.Now();
  EXPECT_EQ(sheet.Execute(), -1);
  EXPECT_EQ(clock_.Now() - start, sheet.Sheet().Interval());  // it slid in
  EXPECT_EQ(sheet.ActiveForm(), host_.get());
  ExpectBelowCaption(sheet, *host_);
  host_->SetBounds(180, 90, 600, 400);  // moved
  ExpectBelowCaption(sheet, *host_);
  host_->SetWidth(800);  // resized
  ExpectBelowCaption(sheet, *host_);
  host_->WindowMoved(20, 30);  // moved by the window manager
  ExpectBelowCaption(sheet, *host_);

  const int left = sheet.Form()->Left();
  sheet.Close(ui::mrOk);
  EXPECT_EQ(sheet.ActiveForm(), nullptr);
  host_->SetLeft(300);
  if (sheet.Form() != nullptr) {
    EXPECT_EQ(sheet.Form()->Left(), left);
  }
}

TEST_F(DialogSheetTest, ModalSheetStaysWhereItOpened) {
  FollowingSheet sheet;
  driver_.Then([&](ui::Form& window) {
    ExpectBelowCaption(sheet, *host_);
    const int left = window.Left(), top = window.Top();
    EXPECT_EQ(sheet.ActiveForm(), nullptr);
    host_->SetBounds(300, 200, 500, 300);
    EXPECT_EQ(window.Left(), left);
    EXPECT_EQ(window.Top(), top);
    sheet.Close(ui::mrOk);
  });
  EXPECT_EQ(sheet.Execute(), ui::mrOk);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// The followed form is held by a subscription and a component reference,
// never by a bare pointer: a form that closes or goes first is forgotten, and a sheet that goes
// first leaves nothing behind in the form.
TEST_F(DialogSheetTest, FormThatClosesOrGoesFirstIsForgotten) {
  {
    FollowingSheet sheet;
    Modeless(sheet);
    sheet.Execute();
    host_->Close();
    EXPECT_EQ(sheet.ActiveForm(), nullptr);
    const int left = sheet.Form()->Left();
    host_->SetLeft(400);
    EXPECT_EQ(sheet.Form()->Left(), left);
  }
  host_->Show();
  ui::Application::ProcessMessages();
  {
    FollowingSheet sheet;
    Modeless(sheet);
    sheet.Execute();
    ASSERT_EQ(sheet.ActiveForm(), host_.get());
    host_.reset();  // the form is destroyed before the sheet
    EXPECT_EQ(sheet.ActiveForm(), nullptr);
    sheet.Close(ui::mrOk);
    ui::Application::ProcessMessages();
  }
  host_ = std::make_unique<ui::Form>(nullptr);
  host_->Show();
  ui::Application::ProcessMessages();
  auto sheet = std::make_unique<FollowingSheet>();
  Modeless(*sheet);
  sheet->Execute();
  sheet.reset();  // the sheet goes while it follows: the form's moves reach nothing
  host_->SetBounds(10, 10, 300, 300);
  host_->Close();
}

// Ticks of a timed sheet as its callbacks see them.
struct TimedSheetLog {
  std::vector<int> ticks_left;  // the item's count when the timer callback runs
  std::vector<int> closed_with;
  TTimerEvent OnTimer() {
    return [this](ui::Object* sender, unsigned) {
      auto& sheet = *dynamic_cast<TQVCustomDialog*>(sender);
      ticks_left.push_back(QVDialogSheetEvents().Item(static_cast<int>(sheet.Tag()))->Timeout());
    };
  }
  // Records the result and releases the sheet, as a close callback may.
  TDialogCloseEvent OnClose() {
    return [this](TQVCustomDialog* sender) {
      closed_with.push_back(sender->DialogResult().ModalResult);
      delete sender;
    };
  }
};

TEST_F(DialogSheetTest, ModelessTimedSheetClosesAfterItsTicks) {
  TimedSheetLog log;
  const int before = ui::ApplicationOwner().ComponentCount();
  EXPECT_EQ(ShowTimedInfoSheet("Saved", "The file was saved.", slActiveForm, {}, 3, false,
                               log.OnClose(), log.OnTimer()),
            5);
  TQVDialogSheet* sheet = NewestOwnedSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(sheet->ButtonBar().Visible());  // no buttons: no bar
  EXPECT_EQ(sheet->ActiveForm(), host_.get());
  clock_.Advance(1000);
  clock_.Advance(1000);
  EXPECT_TRUE(log.closed_with.empty());
  // The callback runs before the count goes down; the third tick closes with 0 and the close
  // callback frees the sheet from inside its own closing.
  clock_.Advance(1000);
  EXPECT_EQ(log.ticks_left, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(log.closed_with, std::vector<int>{0});
  ui::Application::ProcessMessages();  // the window goes after its closing
  EXPECT_EQ(ui::ApplicationOwner().ComponentCount(), before);
  clock_.Advance(5000);
  EXPECT_EQ(log.ticks_left.size(), 3u);
}

TEST_F(DialogSheetTest, TimeoutOfZeroOrLessNeverClosesTheSheet) {
  // INT_MIN overflowed on its first tick; the count stops at the end of the range.
  for (int timeout : {0, -2, INT_MIN}) {
    SCOPED_TRACE(timeout);
    TimedSheetLog log;
    ShowTimedInfoSheet("Note", "Stays.", slDesktop, {cbClose}, timeout, false, log.OnClose(),
                       log.OnTimer());
    TQVDialogSheet* sheet = NewestOwnedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->ActiveForm(), nullptr);  // on the desktop: nothing to follow
    for (int i = 0; i < 5; ++i) clock_.Advance(1000);
    std::vector<int> counted;
    for (int i = 0; i < 5; ++i) counted.push_back(rtl::SaturatedAdd(timeout, -i));
    EXPECT_EQ(log.ticks_left, counted);
    EXPECT_TRUE(log.closed_with.empty());
    ui::Control* close = sheet->GetControl(ctButton, ui::mrClose);
    ASSERT_NE(close, nullptr);
    close->Click();  // only a button ends it
    EXPECT_EQ(log.closed_with, std::vector<int>{ui::mrClose});
    ui::Application::ProcessMessages();
  }
}

TEST_F(DialogSheetTest, ModalTimedSheetsCloseByTicksOrButtons) {
  // Timeout 3: three ticks end the run with 0.
  driver_.Then([&](ui::Form& window) {
    clock_.Advance(1000);
    clock_.Advance(1000);
    EXPECT_EQ(window.GetModalResult(), ui::mrNone);
    clock_.Advance(1000);
    EXPECT_NE(window.GetModalResult(), ui::mrNone);
  });
  EXPECT_EQ(ShowModalTimedInfoSheet("Saved", "Closing soon.", slActiveForm, {cbOK}, 3), 0);
  // No buttons and no timeout would never close: it gets a Close button.
  for (int timeout : {0, -1}) {
    SCOPED_TRACE(timeout);
    driver_.Then([&](ui::Form& window) {
      TQVCustomDialog& sheet = SheetOf(window);
      EXPECT_TRUE(sheet.ButtonBar().Visible());
      EXPECT_EQ(sheet.ButtonBar().Default(), cbClose);
      for (int i = 0; i < 5; ++i) clock_.Advance(1000);
      EXPECT_EQ(window.GetModalResult(), ui::mrNone);
      ui::Control* close = sheet.GetControl(ctButton, ui::mrClose);
      ASSERT_NE(close, nullptr);
      close->Click();
    });
    EXPECT_EQ(ShowModalTimedInfoSheet("Busy", "No end.", slActiveForm, {}, timeout), ui::mrClose);
  }
  // With a button of its own it keeps just that one.
  driver_.Then([&](ui::Form& window) {
    TQVCustomDialog& sheet = SheetOf(window);
    EXPECT_EQ(sheet.GetControl(ctButton, ui::mrClose), nullptr);
    sheet.GetControl(ctButton, ui::mrOk)->Click();
  });
  EXPECT_EQ(ShowModalTimedInfoSheet("Busy", "No end.", slActiveForm, {cbOK}, 0), ui::mrOk);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(DialogSheetTest, InfoSheetIsModalWithACloseButton) {
  driver_.Then([&](ui::Form& window) {
    TQVCustomDialog& sheet = SheetOf(window);
    EXPECT_TRUE(sheet.DialogOptions().Contains(doModal));
    EXPECT_EQ(sheet.MainIcon(), tdiInformation);
    EXPECT_EQ(sheet.Instruction().Text(), "Done");
    EXPECT_EQ(sheet.ButtonBar().Cancel(), cbClose);
    EXPECT_EQ(window.Top(), 0);  // at the top of the desktop
    sheet.GetControl(ctButton, ui::mrClose)->Click();
  });
  const int before = ui::ApplicationOwner().ComponentCount();
  ShowInfoSheet("Done", "All files were copied.", slDesktop);
  EXPECT_EQ(ui::ApplicationOwner().ComponentCount(), before);  // freed
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// A sheet on its form, rendered with the pinned fonts (ui-artefacts/sheet_on_form.png): the
// form's client area with the sheet's window drawn over it where it stands on the screen.
TEST(DialogSheetRenderingTest, SheetHangsCentredBelowTheFormsCaption) {
  ui::testing::EnsureGuiForTests();
  ui::ManualClock clock;
  ui::Form host(nullptr);
  host.SetBounds(40, 30, 640, 360);
  host.SetColor(ui::clWindow);
  auto* text = ui::NewOwned<ui::Label>(host);
  text->SetParent(&host);
  text->SetBounds(16, 300, 400, 20);
  text->SetCaption("The document under the sheet");
  host.Show();
  ui::Application::ProcessMessages();
  FollowingSheet sheet;
  sheet.Instruction().SetText("Document saved");
  sheet.Content().SetText("The changes were written to report.txt.");
  sheet.SetMainIcon(tdiInformation);
  sheet.ButtonBar().SetButtons({cbOK});
  TDialogOptions options = sheet.DialogOptions();
  options.Exclude(doModal);
  sheet.SetDialogOptions(options);
  sheet.Execute();
  ui::Application::ProcessMessages();
  ui::Form& window = *sheet.Form();

  const int dx = window.Left() - host.Left(), dy = window.Top() - host.Top();
  EXPECT_EQ(dx, (host.Width() - window.Width()) / 2);
  EXPECT_EQ(dy, sheet.GetCaptionHeight(&host));
  ASSERT_GT(dy, 0);
  ASSERT_LT(window.Width(), host.Width());
  ASSERT_LT(dy + window.Height(), host.Height());
  ui::Bitmap shot(host.Width(), host.Height());
  shot.GetCanvas().Draw(0, 0, *ui::SnapshotControl(host));
  shot.GetCanvas().Draw(dx, dy, *ui::SnapshotControl(window));
  EXPECT_TRUE(shot.SaveToPngFile(ui::testing::ArtefactDir() + "/sheet_on_form.png"));
  auto pixel = [&](int x, int y) { return shot.GetCanvas().GetPixel(x, y); };
  const TColor border = ui::ColorToRGB(sheet.Border().Color());
  const TColor form = ui::ColorToRGB(ui::clWindow);
  // The sheet's border frames it; the form shows around it.
  EXPECT_EQ(pixel(dx, dy), border);
  EXPECT_EQ(pixel(dx + window.Width() - 1, dy + window.Height() - 1), border);
  EXPECT_EQ(pixel(dx - 1, dy + 10), form);
  EXPECT_EQ(pixel(dx + window.Width(), dy + 10), form);
  EXPECT_EQ(pixel(dx + 10, dy - 1), form);
  sheet.Close(ui::mrOk);
  ui::Application::ProcessMessages();
}

}  // namespace
}  // namespace qz
