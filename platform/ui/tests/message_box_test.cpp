// The message box (its owner and title, a long text with the query's), the errors of event
// handlers it shows, the memo that leaves Enter to the form, and the speed button's caption.
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/input_query.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::ui {
namespace {

bool HasLabel(const Form& form, const std::string& caption) {
  return form.ForEachDescendant(
      [&](Control& c) { return dynamic_cast<Label*>(&c) != nullptr && c.Caption() == caption; });
}

// A box with only OK (the box of an unhandled exception among them) ignored Escape.
TEST(MessageBoxTest, EscapeClosesABoxWithOneButtonAsEnterDoes) {
  testing::EnsureGuiForTests();
  testing::ScriptedModalDriver driver;
  bool closed_by_escape = true;
  driver.Then([&](Form& form) {
    if (testing::ActivateForm(form)) testing::PressKey(vkEscape);
    Application::PostTask([&, open = ComponentRef<Form>(&form)] {
      if (open && open->Modal() && open->GetModalResult() == mrNone) {
        closed_by_escape = false;
        open->SetModalResult(mrAbort);
      }
    });
  });
  EXPECT_EQ(MessageBox("Search", "Done", MessageBoxIcon::mbiInformation, tcbOk), mrOk);
  EXPECT_TRUE(closed_by_escape);
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST(MessageBoxTest, ShowsTextAndReturnsThePressedButton) {
  testing::EnsureGuiForTests();
  testing::ScriptedModalDriver driver;
  driver.Then([](Form& form) {
    EXPECT_EQ(form.Caption(), "Search");
    EXPECT_TRUE(HasLabel(form, "Invalid search expression"));
    EXPECT_EQ(testing::FindButton(form, "&No"), nullptr);
    EXPECT_TRUE(testing::PressButton(form, "&Yes"));
  });
  driver.Then([](Form& form) { form.Close(); });
  EXPECT_EQ(MessageBox("Search", "Invalid search expression", MessageBoxIcon::mbiError, tcbYes),
            mrYes);
  EXPECT_EQ(MessageBox("", "closed", MessageBoxIcon::mbiInformation, tcbOk), mrCancel);
  EXPECT_EQ(driver.Unscripted(), 0);
}

// The box opened behind a window that stays on top, titled with Qt's name for the
// program ("qz").
TEST(MessageBoxTest, OpensInFrontOfTheActiveWindowUnderTheProgramsName) {
  testing::EnsureGuiForTests();
  Form owner(nullptr);
  owner.SetFormStyle(FormStyle::fsStayOnTop);
  owner.Show();
  ASSERT_TRUE(testing::ActivateForm(owner));
  testing::ScriptedModalDriver driver;
  driver.Then([&](Form& box) {
    EXPECT_EQ(box.Caption(), "ui_layer_test");
    EXPECT_EQ(box.PopupParent(), &owner);
    // The window system sees the box as the owner's dialog (a transient window) and keeps it in
    // front of the owner.
    QWidget* window = ui_internal::HandleOf(box).widget;
    EXPECT_EQ(window->parentWidget(), ui_internal::HandleOf(owner).widget);
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    EXPECT_TRUE(testing::PressButton(box, "OK"));
  });
  EXPECT_EQ(MessageBox("", "Syntax error!", MessageBoxIcon::mbiError, tcbOk), mrOk);
  EXPECT_EQ(driver.Unscripted(), 0);
  EXPECT_EQ(Application::Title(), "ui_layer_test");
  Application::SetTitle("Search Tool");
  EXPECT_EQ(Application::Title(), "Search Tool");
  Application::SetTitle("");
}

// A control's bounds in its form's client area.
Rect InForm(const Form& form, const Control& control) {
  const Point at = control.ClientToScreen({0, 0});
  const Point origin = form.ClientToScreen({0, 0});
  return RectFromBounds(at.x - origin.x, at.y - origin.y, control.Width(), control.Height());
}

// Checks a form showing `text`: it lies in the work area of 800 x 560, and so do its controls
// and `buttons`, below the box in which the text scrolls.
void ExpectTheTextScrollsWithinTheWorkArea(const Form& form, const std::string& text,
                                           const std::vector<std::string>& buttons) {
  const Rect frame = form.FrameRect();
  EXPECT_GE(frame.top, 0);
  EXPECT_LE(frame.bottom, 560);
  EXPECT_LE(frame.Width(), 800);
  const Rect client = form.ClientRect();
  ScrollBox* box = nullptr;
  form.ForEachDescendant([&](Control& c) {
    if (auto* found = dynamic_cast<ScrollBox*>(&c)) box = found;
    if (!c.Showing() || dynamic_cast<ScrollBox*>(c.Parent()) != nullptr) return false;
    const Rect bounds = InForm(form, c);
    EXPECT_TRUE(bounds.left >= 0 && bounds.top >= 0 && bounds.right <= client.right &&
                bounds.bottom <= client.bottom)
        << c.ClassName() << " " << c.Caption().substr(0, 20);
    return false;
  });
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->TabStop());
  EXPECT_GT(box->VertScrollBar().Range(), box->ClientHeight());
  ASSERT_EQ(box->ControlCount(), 1);
  const Control& label = *box->Controls(0);
  EXPECT_EQ(label.Caption(), text);
  EXPECT_LE(label.BoundsRect().right, box->ClientWidth());  // beside the scroll bar
  for (const std::string& caption : buttons) {
    Button* button = testing::FindButton(form, caption);
    ASSERT_NE(button, nullptr) << caption;
    const Rect bounds = InForm(form, *button);
    EXPECT_GE(bounds.top, InForm(form, *box).bottom) << caption;
    EXPECT_LE(bounds.bottom, client.bottom) << caption;
  }
}

// A message of 10,000 characters made the box 2,674 pixels tall, its buttons far below a work area
// of 560; the query put a prompt of 5,000 on one line 28,789 pixels wide. A text too long for
// the work area wraps and scrolls in a box that takes the focus; the window, its edit and buttons
// stay inside the work area.
TEST(MessageBoxTest, ALongTextOfTheBoxOrTheQueryScrollsWithinTheWorkArea) {
  testing::EnsureGuiForTests();
  Screen::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}});
  std::string text;
  while (text.size() < 4000) text += "lorem ipsum dolor ";
  const std::pair<const char*, std::function<void()>> rows[] = {
      {"message box", [&] { MessageBox("", text, MessageBoxIcon::mbiError, tcbOk | tcbCancel); }},
      {"query",
       [&] {
         std::string value;
         InputQuery("", text, value);
       }},
  };
  for (const auto& [name, show] : rows) {
    SCOPED_TRACE(name);
    testing::ScriptedModalDriver driver;
    driver.Then([&](Form& form) {
      ExpectTheTextScrollsWithinTheWorkArea(form, text, {"OK", "Cancel"});
      form.SetModalResult(mrCancel);
    });
    show();
    EXPECT_EQ(driver.Unscripted(), 0);
  }
  Screen::SetMonitors({});
}

// Issue #53: an exception that escapes an event handler is shown to the user in an error box
// titled with the application's title, and still written to stderr; the silent abort is not.
TEST(MessageBoxTest, AnErrorOfAnEventHandlerIsShownAndWrittenToStderr) {
  testing::EnsureGuiForTests();
  const std::string title = Application::Title();
  Application::SetTitle("Handler test");
  Form form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* button = NewOwned<Button>(form);
  button->SetParent(&form);
  button->SetBounds(10, 10, 80, 24);
  bool abort = false;
  button->OnClick = [&](Object*) {
    if (abort) throw rtl::Abort();
    throw rtl::ConvertError("'abc' is not a valid integer value");
  };
  form.Show();
  testing::ScriptedModalDriver driver;
  driver.Then([](Form& box) {
    EXPECT_EQ(box.Caption(), "Handler test");
    EXPECT_TRUE(HasLabel(box, "'abc' is not a valid integer value"));
    EXPECT_TRUE(testing::PressButton(box, "OK"));
  });
  ::testing::internal::CaptureStderr();
  testing::ClickAt(*button, {40, 12});
  abort = true;
  testing::ClickAt(*button, {40, 12});
  const std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(driver.Unscripted(), 0);
  EXPECT_NE(written.find("unhandled exception in an event handler: 'abc' is not a valid integer "
                         "value\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("Operation aborted"), std::string::npos) << written;
  Application::SetTitle(title);
}

TEST(MessageBoxTest, MemoWithoutReturnsLeavesEnterToTheDefaultButton) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  auto* memo = NewOwned<Memo>(form);
  memo->SetParent(&form);
  auto* ok = NewOwned<Button>(form);
  ok->SetParent(&form);
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&](Object*) { ++clicks; };
  form.Show();
  std::uint16_t key = vkReturn;
  memo->KeyDown(key, 0);
  EXPECT_EQ(key, vkReturn);  // a memo that wants returns keeps the key
  EXPECT_EQ(clicks, 0);
  memo->SetWantReturns(false);
  memo->KeyDown(key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(clicks, 1);
}

TEST(MessageBoxTest, SpeedButtonDrawsItsCaptionInItsFontColour) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  form.SetClientSize(60, 30);
  auto* button = NewOwned<SpeedButton>(form);
  button->SetParent(&form);
  button->SetBounds(0, 0, 60, 30);
  button->SetFlat(true);
  button->SetCaption("Near");
  button->SetParentFont(false);
  button->GetFont().SetColor(clRed);
  button->GetFont().SetStyle(fsBold);
  const std::string path = testing::ArtefactDir() + "/speed_button_caption.png";
  ASSERT_TRUE(SaveControlToPng(form, path));
  const QImage image(QString::fromStdString(path));
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++red;
    }
  }
  EXPECT_GT(red, 20);
}

}  // namespace
}  // namespace qz::ui
