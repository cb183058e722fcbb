// The host's collection editor as a user meets it: opened from a window that runs modally (as the
// host's main window does), clicked and typed at through the window system's input path, closed
// by its window's close box.
#include "platform/ide/collection_editor_form.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>

#include "platform/ide/designer.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::ide {
namespace {

class Row : public rtl::CollectionItem {
  QZ_CLASS(Row)
  using rtl::CollectionItem::CollectionItem;
};
QZ_DEFINE_CLASS(Row, rtl::CollectionItem)

class Holder : public rtl::Component {
  QZ_CLASS(Holder)
  using rtl::Component::Component;
  rtl::TypedCollection<Row> rows;
};
QZ_DEFINE_COMPONENT_CLASS(Holder, rtl::Component)

QWidget* WidgetOf(ui::Control& control) { return ui::ui_internal::HandleOf(control).widget; }

// Clicks the middle of `control` through the window system's input of its form's window, which
// a window blocked by a modal one does not receive.
void ClickThroughWindow(ui::Form& form, ui::Control& control) {
  const ui::Point at =
      form.ScreenToClient(control.ClientToScreen({control.Width() / 2, control.Height() / 2}));
  QTest::mouseClick(WidgetOf(form)->windowHandle(), Qt::LeftButton, {}, QPoint(at.x, at.y));
}

void PressThroughWindow(ui::Form& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(WidgetOf(form)->windowHandle(), key, modifiers);
}

class CollectionEditorFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ui::testing::EnsureGuiForTests(); }
  void SetUp() override {
    ui::Screen::SetSize(1280, 800);
    // A long name, as a user may give: the caption outgrows the editor's first width.
    holder_->SetName("HTMLHeaderControlOfTheMainPage1");
    opener_.SetCaption("Host");
    opener_.SetBounds(40, 20, 1200, 760);
  }
  void TearDown() override { ui::Screen::SetSize(0, 0); }

  // Opens the editor while the opener runs modally, then adds, moves and deletes rows with the
  // mouse and keys, and closes it.
  void UseEditorOverModalOpener() {
    TCollectionEditorForm& editor =
        ShowCollectionEditor(designer_, *holder_, holder_->rows, "Rows");
    ui::ComponentRef<TCollectionEditorForm> alive(&editor);
    ui::Application::ProcessMessages();
    EXPECT_EQ(editor.PopupParent(), &opener_);
    EXPECT_EQ(WidgetOf(editor)->parentWidget(), WidgetOf(opener_));
    const ui::Rect work = ui::Screen::PrimaryMonitor().work_area;
    const ui::Rect bounds = editor.BoundsRect();
    EXPECT_TRUE(bounds.left >= work.left && bounds.top >= work.top && bounds.right <= work.right &&
                bounds.bottom <= work.bottom);
    EXPECT_EQ(bounds.left, work.left + (work.Width() - bounds.Width()) / 2);
    ui::Canvas& measure = ui::Screen::MeasureCanvas();
    measure.SetFont(editor.GetFont());
    EXPECT_GT(editor.Width(), measure.TextWidth("Editing HTMLHeaderControlOfTheMainPage1.Rows"));

    const int changes = designer_.ModifiedCount();
    for (int i = 0; i < 4; ++i) ClickThroughWindow(editor, *editor.ToolBar1().Buttons(0));
    EXPECT_EQ(editor.ListView().Count(), 4);
    EXPECT_EQ(editor.ListView().ItemIndex(), 3);
    ASSERT_EQ(holder_->rows.Count(), 4);

    editor.ListView().SetFocus();
    PressThroughWindow(editor, Qt::Key_Insert);
    ASSERT_EQ(holder_->rows.Count(), 5);
    const rtl::CollectionItem* last = &holder_->rows.Items(4);
    PressThroughWindow(editor, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(holder_->rows.IndexOf(*last), 3);
    PressThroughWindow(editor, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(holder_->rows.IndexOf(*last), 4);
    PressThroughWindow(editor, Qt::Key_Delete);
    EXPECT_EQ(holder_->rows.Count(), 4);
    EXPECT_EQ(holder_->rows.IndexOf(*last), -1);
    EXPECT_EQ(editor.ListView().Count(), 4);
    EXPECT_EQ(designer_.ModifiedCount(), changes + 8);

    WidgetOf(editor)->close();  // the close box
    ui::Application::ProcessMessages();
    EXPECT_FALSE(alive);
  }

  Designer designer_;
  rtl::Component& form_ = designer_.CreateDesignForm("Form1");
  Holder* holder_ = static_cast<Holder*>(designer_.CreateComponent(Holder::StaticClass(), form_));
  ui::Form opener_{nullptr};
};

// The editor opened behind the host at (2,40), its caption cut, and neither its "+",
// its keys nor its close box reached it while the host ran modally.
TEST_F(CollectionEditorFormTest, OpensInFrontOfItsModalOpenerAndTakesClicksKeysAndClose) {
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& host) {
    EXPECT_EQ(&host, &opener_);
    UseEditorOverModalOpener();
    host.SetModalResult(ui::mrOk);
  });
  EXPECT_EQ(opener_.ShowModal(), ui::mrOk);
  EXPECT_EQ(driver.Unscripted(), 0);
}

// The editor's window lives inside its opener's; when the opener goes first, the editor stays
// until its component goes and is then freed cleanly.
TEST_F(CollectionEditorFormTest, AnEditorOutlivesItsOpenerUntilItsComponentGoes) {
  auto opener = std::make_unique<ui::Form>(nullptr);
  opener->Show();
  ui::Application::ProcessMessages();
  ui::ComponentRef<TCollectionEditorForm> editor(
      &ShowCollectionEditor(designer_, *holder_, holder_->rows, "Rows"));
  ui::Application::ProcessMessages();
  opener.reset();
  ui::Application::ProcessMessages();
  ASSERT_TRUE(editor);
  editor->AddClick();
  EXPECT_EQ(holder_->rows.Count(), 1);
  delete holder_;
  ui::Application::ProcessMessages();
  EXPECT_FALSE(editor);
}

}  // namespace
}  // namespace qz::ide
