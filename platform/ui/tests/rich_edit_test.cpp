// The rich edit's plain and rich text: loading, plain-text mode, lines and the formatting shown.
#include "platform/ui/rich_edit.h"

#include <gtest/gtest.h>

#include <QTextBrowser>
#include <QTextCursor>

#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// The fixture hosts one rich edit on a form. SetUp never asks for the handle, so a test decides
// whether text is loaded before or after the Qt widget is there.
class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    edit_ = NewOwned<RichEdit>(form_);
    edit_->SetParent(&form_);
  }
  // Creates the handle if there is none yet, so the first call also fixes the moment the widget
  // comes to exist. The cast is unchecked and relies on the edit's widget being a QTextBrowser.
  QTextBrowser& Browser() {
    edit_->HandleNeeded();
    return *static_cast<QTextBrowser*>(ui_internal::HandleOf(*edit_).widget.data());
  }
  // The character format after the character at `position` of the shown text.
  QTextCharFormat FormatAt(int position) {
    QTextCursor cursor(Browser().document());
    // QTextCursor::charFormat() describes the character before the cursor, hence the step past it:
    // FormatAt(0) sets the cursor to 1 and reads the first character. The position must lie within
    // the shown text.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
  }

  Form form_{nullptr};
  RichEdit* edit_ = nullptr;
};

TEST_F(RichEditTest, LoadsRichTextAsFormattedAndPlainTextAsIs) {
  struct Row {
    bool plain_mode;
    const char* data;
    const char* text;
    std::vector<std::string> lines;
  };
  // The last \par of rich text adds no line end, while a plain text keeps its final one in Text()
  // but gains no empty entry in Lines(). A single leading blank is enough to make the data plain
  // text.
  const Row rows[] = {
      {false, "{\\rtf1 one\\par {\\b two}\\par}", "one\ntwo", {"one", "two"}},
      {false, "one\r\ntwo\rthree\n", "one\ntwo\nthree\n", {"one", "two", "three"}},
      {false, " {\\rtf1 x}", " {\\rtf1 x}", {" {\\rtf1 x}"}},
      {true, "{\\rtf1 {\\b x}}", "{\\rtf1 {\\b x}}", {"{\\rtf1 {\\b x}}"}},
      {false, "", "", {}},
  };
  // One edit serves all rows, so each load must replace the text before it; the empty last row
  // checks that nothing stays behind.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.data);
    edit_->SetPlainText(row.plain_mode);
    EXPECT_EQ(edit_->LoadFromText(row.data), "");
    EXPECT_EQ(edit_->Text(), row.text);
    EXPECT_EQ(edit_->Lines(), row.lines);
    EXPECT_EQ(Browser().toPlainText().toStdString(), row.text);
  }
}

TEST_F(RichEditTest, ShowsTheFormattingOfRichText) {
  edit_->HandleNeeded();
  edit_->LoadFromText("{\\rtf1 a{\\b b}{\\i c}{\\ul d}}");
  EXPECT_EQ(Browser().toPlainText().toStdString(), "abcd");
  EXPECT_EQ(FormatAt(0).fontWeight(), QFont::Normal);
  EXPECT_EQ(FormatAt(1).fontWeight(), QFont::Bold);
  EXPECT_TRUE(FormatAt(2).fontItalic());
  EXPECT_TRUE(FormatAt(3).fontUnderline());
  // The same plain text loaded again as rich text with another formatting is shown anew.
  edit_->LoadFromText("{\\rtf1 {\\b a}bcd}");
  // The plain text is "abcd" both times, so comparing texts alone would miss the change; only the
  // formats of a and b have swapped.
  EXPECT_EQ(FormatAt(0).fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatAt(1).fontWeight(), QFont::Normal);
  // Lines set in code drop the formatting.
  edit_->SetLines({"abcd"});
  EXPECT_EQ(FormatAt(0).fontWeight(), QFont::Normal);
}

TEST_F(RichEditTest, RichTextLoadedBeforeTheWindowExistsIsShownFormatted) {
  edit_->LoadFromText("{\\rtf1 {\\b bold} text}");
  EXPECT_EQ(edit_->Text(), "bold text");
  EXPECT_EQ(FormatAt(0).fontWeight(), QFont::Bold);
  // Position 5 is the first t of "text", after the four bold letters and the blank.
  EXPECT_EQ(FormatAt(5).fontWeight(), QFont::Normal);
}

TEST_F(RichEditTest, ScrollBarsShowOnlyInTheDirectionsAsked) {
  edit_->SetScrollBars(ScrollStyle::ssVertical);
  EXPECT_EQ(Browser().verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(Browser().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // The widget exists by now, so the new style has to reach it and not just be stored for later.
  edit_->SetScrollBars(ScrollStyle::ssNone);
  EXPECT_EQ(Browser().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(RichEditTest, BrokenRichTextKeepsWhatWasRead) {
  EXPECT_EQ(edit_->LoadFromText("{\\rtf1 kept"), "The rich text ends inside a group");
  EXPECT_EQ(edit_->Text(), "kept");
}

}  // namespace
}  // namespace qz::ui
