#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <climits>
#include <memory>
#include <thread>

#include "platform/rtl/synchronize.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/graphics.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/testing/window_owner.h"
#include "platform/ui/timer.h"

namespace qz::ui {
namespace {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureGuiForTests(); }
};

// A dialog with OK (default, mrOk) and Cancel (cancel, mrCancel) buttons and an edit.
struct Dialog {
  Form* form;
  Button* ok;
  Button* cancel;
  Edit* edit;
  explicit Dialog(Component* owner) {
    form = new Form(owner);
    edit = NewOwned<Edit>(*form);
    edit->SetParent(form);
    ok = NewOwned<Button>(*form);
    ok->SetParent(form);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    ok->SetLeft(100);
    cancel = NewOwned<Button>(*form);
    cancel->SetParent(form);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    cancel->SetLeft(200);
  }
};

QWidget* WidgetOf(Control& control) { return ui_internal::HandleOf(control).widget; }

TEST_F(FormTest, ModalResultOfAClickedButtonEndsTheModalLoop) {
  Component owner(nullptr);
  Dialog dialog(&owner);
  int clicks = 0;
  dialog.ok->OnClick = [&](Object*) { ++clicks; };
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form&) { dialog.ok->Click(); });
  EXPECT_EQ(dialog.form->ShowModal(), mrOk);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(dialog.form->Visible());
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST_F(FormTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
  Component owner(nullptr);
  Dialog dialog(&owner);
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form&) {
    dialog.edit->SetFocus();
    QTest::keyClick(WidgetOf(*dialog.edit), Qt::Key_Return);
  });
  driver.Then([&](Form&) {
    dialog.edit->SetFocus();
    QTest::keyClick(WidgetOf(*dialog.edit), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.form->ShowModal(), mrOk);
  EXPECT_EQ(dialog.form->ShowModal(), mrCancel);
}

TEST_F(FormTest, CloseQueryCanRefuseAndClosingAModalFormCancels) {
  Component owner(nullptr);
  Dialog dialog(&owner);
  int asked = 0;
  dialog.form->OnCloseQuery = [&](Object*, bool& can_close) { can_close = ++asked > 1; };
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form& form) {
    form.SetModalResult(mrYes);  // refused once, the loop goes on
    Application::PostTask([&form] { form.Close(); });
  });
  EXPECT_EQ(dialog.form->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

TEST_F(FormTest, KeyPreviewSeesKeysFirstAndCanSwallowThem) {
  Component owner(nullptr);
  Dialog dialog(&owner);
  dialog.form->SetKeyPreview(true);
  std::vector<std::uint16_t> seen;
  dialog.form->OnKeyDown = [&](Object*, std::uint16_t& key, ShiftState shift) {
    seen.push_back(key);
    if (key == vkReturn && shift == 0) key = 0;
  };
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form& form) {
    dialog.edit->SetFocus();
    QTest::keyClick(WidgetOf(*dialog.edit), Qt::Key_Return);  // swallowed
    QTest::keyClick(WidgetOf(*dialog.edit), Qt::Key_A);
    form.SetModalResult(mrAbort);
  });
  EXPECT_EQ(dialog.form->ShowModal(), mrAbort);
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{vkReturn, 'A'}));
  EXPECT_EQ(dialog.edit->Text(), "a");
}

// A modal form without popup parent opens as the active window's dialog (transient for it, and
// of the kind whose owner X tells the window manager), so the window system shows it in front of
// that window; it lets go when it closes. Qt makes a shown window again when a child needs another
// kind of surface (a browser's): the new window is still the dialog of that window, and modal
// already as it shows (when the window manager learns it).
TEST_F(FormTest, AModalFormIsTheActiveWindowsDialogAlsoWhenItsWindowIsMadeAgain) {
  struct Remake : QWidget {
    // QWidget's protected members, named through this class, work on any widget.
    static void Window(QWidget* widget) {
      const auto destroy = &Remake::destroy;
      const auto create = &Remake::create;
      (widget->*destroy)(true, false);
      (widget->*create)(0, true, true);
      widget->show();
    }
  };
  Form main(nullptr);
  main.SetBounds(0, 0, 300, 200);
  main.Show();
  for (const bool remade : {false, true}) {
    SCOPED_TRACE(remade ? "window made again" : "window as shown");
    ASSERT_TRUE(testing::ActivateForm(main));
    Component owner(nullptr);
    Dialog dialog(&owner);
    bool owned = false;
    bool modal = false;
    int shown = 0;
    int shown_modeless = 0;
    testing::ScriptedModalDriver driver;
    driver.Then([&](Form& form) {
      testing::ShownModality shown_modality(form);
      if (remade) Remake::Window(WidgetOf(form));
      owned = testing::WindowOwnedBy(form, main);
      modal = testing::WindowBlocksApplication(form);
      shown = shown_modality.Shown();
      shown_modeless = shown_modality.ShownModeless();
      form.SetModalResult(mrCancel);
    });
    EXPECT_EQ(dialog.form->ShowModal(), mrCancel);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown, remade ? 1 : 0);
    EXPECT_EQ(shown_modeless, 0);
    EXPECT_FALSE(testing::WindowOwnedBy(*dialog.form, main));
  }
}

// The builder's memo, made its active control, had no focus when the form showed.
TEST_F(FormTest, ActiveControlSetBeforeShowingTakesTheFocus) {
  Component owner(nullptr);
  Dialog dialog(&owner);
  dialog.form->SetActiveControl(dialog.cancel);
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form& form) {
    ASSERT_TRUE(testing::ActivateForm(form));
    EXPECT_TRUE(dialog.cancel->Focused());
    testing::PressKey(vkReturn);  // the focused button, not the default one
  });
  EXPECT_EQ(dialog.form->ShowModal(), mrCancel);
  EXPECT_EQ(driver.Unscripted(), 0);
}

// Issue #53: keys typed into a child edit, then the focus moved to its parent: the parent gets
// the next key. (Qt's key events live on the stack, so the next one often has the address of the
// one before, which once made it look handed on from the child and dropped.)
TEST_F(FormTest, AKeyAfterOnesTypedIntoAChildReachesTheFocusedParent) {
  Form form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* parent = NewOwned<CustomControl>(form);
  parent->SetParent(&form);
  parent->SetBounds(0, 0, 200, 100);
  parent->SetTabStop(true);
  auto* edit = NewOwned<Edit>(form);
  edit->SetParent(parent);
  edit->SetBounds(10, 10, 100, 23);
  std::vector<std::uint16_t> seen;
  parent->OnKeyDown = [&](Object*, std::uint16_t& key, ShiftState) { seen.push_back(key); };
  edit->OnKeyDown = [&](Object*, std::uint16_t& key, ShiftState) {
    if (key == vkReturn) {
      key = 0;
      parent->SetFocus();
    }
  };
  form.Show();
  ASSERT_TRUE(testing::ActivateForm(form));
  edit->SetFocus();
  testing::TypeText("ab");
  testing::PressKey(vkReturn);
  ASSERT_TRUE(parent->Focused());
  testing::PressKey(vkDown);
  EXPECT_EQ(edit->Text(), "ab");
  EXPECT_EQ(seen, std::vector<std::uint16_t>{vkDown});
}

TEST_F(FormTest, ReleaseFreesTheFormAfterTheCurrentEvent) {
  auto* form = new Form(nullptr);
  ComponentRef<Form> ref(form);
  form->Show();
  form->Release();
  EXPECT_TRUE(ref);
  EXPECT_TRUE(Application::WaitUntil([&] { return !ref; }, 5000));
}

TEST_F(FormTest, PostedTasksAndTimersRunFromTheEventLoop) {
  int posted = 0;
  Application::PostTask([&] { ++posted; });
  EXPECT_EQ(posted, 0);
  Application::ProcessMessages();
  EXPECT_EQ(posted, 1);
  Timer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(5);
  timer.SetOnTimer([&](Object*) {
    if (++ticks == 3) timer.SetEnabled(false);
  });
  EXPECT_TRUE(Application::WaitUntil([&] { return ticks == 3; }, 5000));
}

// An interval past the largest wait of Qt's timers (UINT_MAX, or INT_MAX + 1) started no timer.
TEST_F(FormTest, EveryIntervalOfTheUnsignedRangeGivesATimer) {
  for (const unsigned interval : {1000u, unsigned{INT_MAX}, unsigned{INT_MAX} + 1, UINT_MAX}) {
    SCOPED_TRACE(interval);
    Timer timer(nullptr);
    timer.SetOnTimer([](Object*) {});
    timer.SetInterval(interval);
    EXPECT_TRUE(timer.Scheduled());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Scheduled());
  }
}

TEST_F(FormTest, CallsThatOtherThreadsSynchroniseRunFromTheEventLoop) {
  struct Shared {
    std::thread::id ran_on;
    std::atomic<bool> done{false};
  };
  auto shared = std::make_shared<Shared>();
  std::thread worker([shared] {
    rtl::Synchronize([&] { shared->ran_on = std::this_thread::get_id(); });
    shared->done = true;
  });
  if (!Application::WaitUntil([&] { return shared->done.load(); }, 5000)) {
    worker.detach();  // still waiting for the main thread; it shares nothing on this stack
    FAIL() << "the synchronised call did not run";
  }
  worker.join();
  EXPECT_EQ(shared->ran_on, std::this_thread::get_id());
}

TEST_F(FormTest, ExceptionsFromHandlersReachTheApplicationHandler) {
  std::string message;
  Application::SetExceptionHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& error) {
      message = error.what();
    }
  });
  Application::PostTask([] { throw std::runtime_error("boom"); });
  Application::ProcessMessages();
  Application::SetExceptionHandler(nullptr);
  EXPECT_EQ(message, "boom");
}

TEST_F(FormTest, ClipboardHoldsText) {
  Clipboard::SetText("copied text");
  EXPECT_TRUE(Clipboard::HasText());
  EXPECT_EQ(Clipboard::GetText(), "copied text");
}

TEST_F(FormTest, FormRendersToPngWithItsBounds) {
  Component owner(nullptr);
  Dialog dialog(&owner);
  dialog.form->SetBounds(0, 0, 320, 120);
  std::string path = testing::ArtefactDir() + "/form_test_dialog.png";
  ASSERT_TRUE(SaveControlToPng(*dialog.form, path));
  QImage image(QString::fromStdString(path));
  EXPECT_EQ(image.size(), QSize(320, 120));
}

TEST_F(FormTest, GrabbedFormShowsItsChildren) {
  Component owner(nullptr);
  Dialog dialog(&owner);
  dialog.form->SetBounds(0, 0, 320, 120);
  dialog.form->SetColor(clWhite);
  auto* panel = NewOwned<Panel>(*dialog.form);
  panel->SetParent(dialog.form);
  panel->SetBounds(10, 60, 50, 40);
  panel->SetColor(clRed);
  std::unique_ptr<Bitmap> picture = SnapshotControl(*dialog.form);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 320);
  EXPECT_EQ(picture->Height(), 120);
  EXPECT_EQ(picture->GetCanvas().GetPixel(30, 80), ColorToRGB(clRed));
  EXPECT_EQ(picture->GetCanvas().GetPixel(300, 110), ColorToRGB(clWhite));
}

}  // namespace
}  // namespace qz::ui
