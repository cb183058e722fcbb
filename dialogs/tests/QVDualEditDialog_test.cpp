// The dual-input dialog: its frame's captions aligned left or right, the values in and out, and
// the two-value query on OK and Cancel.
#include "dialogs/QVDualEditDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/QVDualEditDialogFrame.h"
#include "dialogs/QVEditDialogs.h"
#include "dialogs/tests/show_modeless.h"
#include "platform/ui/application.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

TfmDualEditDialog* FrameOf(const ui::Form& window) {
  return dynamic_cast<TfmDualEditDialog*>(window.FindComponent("QVEditDialogControl"));
}

class DualEditDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  ui::FixedTextMeasurer fixed_{7, 14};
  ui::testing::ScriptedModalDriver driver_;
};

// A long caption shrank both edits to 65 pixels: the edits keep their designed width and the
// window grows instead.
TEST_F(DualEditDialogTest, CaptionsLineUpByTheirAlignment) {
  struct Row {
    TQVCaptionAlignment alignment;
    const char* second_caption;
  };
  for (const Row& row : {Row{caRight, "Email address:"}, Row{caLeft, "Email address:"},
                         Row{caRight, "The address your reply is sent to, by email:"}}) {
    const TQVCaptionAlignment alignment = row.alignment;
    SCOPED_TRACE(row.second_caption);
    SCOPED_TRACE(alignment == caRight ? "right" : "left");
    TQVDualEditDialog dialog(nullptr);
    dialog.DualEditProperties().SetValue1Caption("Name:");
    dialog.DualEditProperties().SetValue2Caption(row.second_caption);
    dialog.DualEditProperties().SetValue1("Ada");
    dialog.DualEditProperties().SetCaptionAlignment(alignment);
    ui::Form& window = testing::ShowModeless(dialog);
    TfmDualEditDialog* frame = FrameOf(window);
    ASSERT_NE(frame, nullptr);
    const ui::Label& short_label = *frame->Value1Label;
    const ui::Label& long_label = *frame->Value2Label;
    EXPECT_EQ(frame->Height(), 54);
    EXPECT_GE(frame->Width(), 320);
    EXPECT_EQ(frame->eValue1->Text(), "Ada");
    EXPECT_EQ(frame->eValue1->Left(), frame->eValue2->Left());
    EXPECT_EQ(long_label.Left(), 3);
    if (alignment == caRight) {
      EXPECT_EQ(short_label.Left() + short_label.Width(), long_label.Left() + long_label.Width());
      EXPECT_GT(short_label.Left(), 3);
      ASSERT_TRUE(ui::SaveControlToPng(window, ui::testing::ArtefactDir() + "/input_dual.png"));
    } else {
      EXPECT_EQ(short_label.Left(), 3);
    }
    EXPECT_EQ(frame->eValue1->Left(), long_label.Left() + long_label.Width() + 6);
    EXPECT_EQ(frame->eValue1->Left() + frame->eValue1->Width(), frame->Width() - 3);
    EXPECT_GE(frame->eValue1->Width(), 205);
    EXPECT_LE(frame->Left() + frame->Width(), window.ClientWidth());
    EXPECT_EQ(dialog.EditValue1(), "");
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
}

// A caption wider than the work area allows, or of many lines, put the frame and both edits far
// past the window's right edge (or the caption's lines below the window). Such a caption is cut
// on one line with an ellipsis and whole in its hint; the edits keep their width in the window.
TEST_F(DualEditDialogTest, ACaptionTooLongForTheWorkAreaIsCutAndTheEditsStayInside) {
  ui::Screen::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}});
  std::string words, lines;
  while (words.size() < 3000) words += "lorem ipsum dolor ";
  for (int i = 0; i < 40; ++i) lines += "Line " + std::to_string(i) + "\n";
  for (const std::string* caption : {&words, &lines}) {
    SCOPED_TRACE(caption->substr(0, 6));
    TQVDualEditDialog dialog(nullptr);
    dialog.DualEditProperties().SetValue1Caption("Name:");
    dialog.DualEditProperties().SetValue2Caption(*caption);
    ui::Form& window = testing::ShowModeless(dialog);
    TfmDualEditDialog* frame = FrameOf(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_LE(window.FrameRect().Width(), 800);
    EXPECT_LE(frame->Left() + frame->Width(), window.ClientWidth());
    const ui::Label& cut = *frame->Value2Label;
    EXPECT_TRUE(cut.Caption().ends_with("...")) << cut.Caption();
    EXPECT_EQ(cut.Hint(), *caption);
    EXPECT_EQ(cut.Height(), 14);  // one line
    EXPECT_EQ(frame->Value1Label->Caption(), "Name:");
    for (const ui::Edit* edit : {frame->eValue1, frame->eValue2}) {
      EXPECT_GE(edit->Width(), 205);
      EXPECT_GT(edit->Left(), cut.Left() + cut.Width());
      EXPECT_LE(edit->Left() + edit->Width(), frame->Width());
    }
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
  ui::Screen::SetMonitors({});
}

TEST_F(DualEditDialogTest, TwoValueQueryChangesBothOnlyOnOk) {
  for (const char* button : {"OK", "Cancel"}) {
    SCOPED_TRACE(button);
    const bool ok = std::string(button) == "OK";
    std::string first = "a", second = "b";
    driver_.Then([&](ui::Form& window) {
      TfmDualEditDialog* frame = FrameOf(window);
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->eValue2->Text(), "b");
      frame->eValue1->SetText("one");
      frame->eValue2->SetText("two");
      EXPECT_TRUE(ui::testing::PressButton(window, button));
    });
    EXPECT_EQ(InputQuery("T", "First", "Second", first, second, caLeft), ok);
    EXPECT_EQ(first, ok ? "one" : "a");
    EXPECT_EQ(second, ok ? "two" : "b");
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

}  // namespace
}  // namespace qz
