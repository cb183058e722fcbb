// The HTML highlighter: its tokenizer by table, and the colours it leaves in a live rich edit.
#include "design/html/QZ.Design.HTML.Highlighter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QTextBrowser>
#include <QTextDocument>

#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::design {
namespace {

using H = THtmlHighlighter;
using Tokens = std::vector<std::pair<H::TToken, std::u16string>>;

// Every token of `text` with the text it covers, the closing tEOf included.
Tokens Tokenize(const std::u16string& text) {
  // NextToken moves p past the token, so q and p enclose the text it covers. The previous token
  // goes back in because it is the state: after a quoted value the tokenizer has to know it is
  // still inside a tag. The loop tests after adding, so an empty text still gives one tEOf.
  Tokens tokens;
  const char16_t* p = text.c_str();
  H::TToken prev = H::tOther;
  do {
    const char16_t* q = p;
    prev = H::NextToken(prev, p);
    tokens.emplace_back(prev, std::u16string(q, p));
  } while (prev != H::tEOf);
  return tokens;
}

TEST(THtmlHighlighterTokenizer, SplitsTextAsTheEditorColoursIt) {
  struct Case {
    const char* what;
    std::u16string text;
    Tokens expected;
  };
  // The covered texts joined together give the input again. A tag is cut around its quoted values:
  // "<a href=" is tTagInside, the value a string token with its quotes, and the rest up to '>'
  // tTagEnded. A tag without values is a single tTagEnded.
  const Case cases[] = {
      {"anchor with a double-quoted value",
       u"<a href=\"x\">text</a>",
       {{H::tTagInside, u"<a href="},
        {H::tStringD, u"\"x\""},
        {H::tTagEnded, u">"},
        {H::tOther, u"text"},
        {H::tTagEnded, u"</a>"},
        {H::tEOf, u""}}},
      {"tag without attributes", u"<b>", {{H::tTagEnded, u"<b>"}, {H::tEOf, u""}}},
      {"single-quoted value",
       u"<i c='v'>",
       {{H::tTagInside, u"<i c="}, {H::tStringS, u"'v'"}, {H::tTagEnded, u">"}, {H::tEOf, u""}}},
      {"unclosed value runs to the end across lines",
       u"<p a=\"x\r\ny>z",
       {{H::tTagInside, u"<p a="}, {H::tStringD, u"\"x\r\ny>z"}, {H::tEOf, u""}}},
      {"comment reusing the opening dashes", u"<!-->", {{H::tComment, u"<!-->"}, {H::tEOf, u""}}},
      {"comment with text",
       u"a<!-- <b> -->c",
       {{H::tOther, u"a"}, {H::tComment, u"<!-- <b> -->"}, {H::tOther, u"c"}, {H::tEOf, u""}}},
      {"'<' inside a tag and inside a value starts nothing",
       u"<a b=\"<c\" <d>",
       {{H::tTagInside, u"<a b="}, {H::tStringD, u"\"<c\""}, {H::tTagEnded, u" <d>"},
        {H::tEOf, u""}}},
      {"quotes outside tags are plain text", u"say \"hi\" 'x'",
       {{H::tOther, u"say \"hi\" 'x'"}, {H::tEOf, u""}}},
      {"variable", u"<~~MyVariable>", {{H::tVariable, u"<~~MyVariable>"}, {H::tEOf, u""}}},
      {"'>' ends a variable even inside quotes",
       u"<~~a\">\"",
       {{H::tVariable, u"<~~a\">"}, {H::tOther, u"\""}, {H::tEOf, u""}}},
      {"empty text", u"", {{H::tEOf, u""}}},
      {"text outside the 8-bit range keeps UTF-16 positions",
       u"\u00e9\U0001F600<b>",
       {{H::tOther, u"\u00e9\U0001F600"}, {H::tTagEnded, u"<b>"}, {H::tEOf, u""}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tokenize(c.text), c.expected) << c.what;
  }
}

class THtmlHighlighterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    // The form is passed as the owner. HandleNeeded makes the native widget without showing the
    // form, and Native would find nothing without it.
    edit_ = new ui::RichEdit(&form_);
    edit_->SetParent(&form_);
    edit_->HandleNeeded();
  }

  // The edit's native widget: the only text browser alive.
  static QTextBrowser& Native() {
    // The loop does not stop at the first match, so that a second text browser is reported. None
    // at all throws, since a reference cannot be empty.
    QTextBrowser* found = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* browser = qobject_cast<QTextBrowser*>(widget)) {
        EXPECT_EQ(found, nullptr);
        found = browser;
      }
    }
    if (found == nullptr) throw std::runtime_error("no native rich edit");
    return *found;
  }
  // One key press per UTF-16 unit, carrying just its text and no key code, so the edit handles the
  // text as typing and not as a single insertion.
  void Type(const QString& text) {
    for (QChar ch : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(&Native(), &key);
    }
  }

  ui::Form form_{nullptr};
  ui::RichEdit* edit_ = nullptr;
};

TEST_F(THtmlHighlighterTest, ColoursEachTokenAndFollowsTyping) {
  H highlighter(*edit_);
  edit_->SetText("<a href=\"x\">text</a>");
  EXPECT_EQ(edit_->LayoutColor(0, 8), 0x800000);        // <a href=
  EXPECT_EQ(edit_->LayoutColor(8, 3), 0x000080);        // "x"
  EXPECT_EQ(edit_->LayoutColor(11, 1), 0x800000);       // >
  EXPECT_EQ(edit_->LayoutColor(12, 4), ui::ColorToRGB(ui::clWindowText));
  edit_->SetText("<!-- c -->");
  EXPECT_EQ(edit_->LayoutColor(0, 10), 0x008000);
}

TEST_F(THtmlHighlighterTest, ColoursLandOnTheDocumentPositionsOfTextWithCrLf) {
  H highlighter(*edit_);
  // The raw text has "<i" at 10, but CR LF counts as one position in the document, so it is at 9:
  // eight units for "<b>1</b>" and one for the break. The single CR is position 18, which puts
  // "<u>" at 19.
  edit_->SetText("<b>1</b>\r\n<i a='2'>\r<u>");  // CR LF and CR are one line break each
  EXPECT_EQ(edit_->LayoutColor(9, 5), 0x800000);   // <i a=
  EXPECT_EQ(edit_->LayoutColor(14, 3), 0x000080);  // '2'
  EXPECT_EQ(edit_->LayoutColor(19, 3), 0x800000);  // <u>
}

TEST_F(THtmlHighlighterTest, TwinTokensShareTheirColour) {
  H highlighter(*edit_);
  // The colour is set once for tags and once for values. Below, "<a b=" and the closing ">" must
  // both take the first, and the single-quoted and double-quoted values both the second.
  highlighter.SetTagColor(0x0000FF);
  highlighter.SetValueColor(0x00FF00);
  highlighter.Update(false);  // the colour change forces the next pass
  edit_->SetText("<a b='1' c=\"2\">");
  EXPECT_EQ(edit_->LayoutColor(0, 5), 0x0000FF);
  EXPECT_EQ(edit_->LayoutColor(5, 3), 0x00FF00);
  EXPECT_EQ(edit_->LayoutColor(11, 3), 0x00FF00);
  EXPECT_EQ(edit_->LayoutColor(14, 1), 0x0000FF);
}

TEST_F(THtmlHighlighterTest, ColoursAreNoUndoSteps) {
  edit_->SetReadOnly(false);
  Type("x <b>y</b> z");
  // The number of steps the same typing makes without a highlighter is the measure for the second
  // run.
  int plain_steps = Native().document()->availableUndoSteps();
  ASSERT_GT(plain_steps, 0);
  edit_->SetText("");
  // Both runs have to start from an empty undo history, or the steps of the first would be counted
  // in the second.
  Native().document()->clearUndoRedoStacks();
  H highlighter(*edit_);
  Type("x <b>y</b> z");
  // Shows that colouring took place; without this the equal step count below would also hold for a
  // highlighter that does nothing.
  EXPECT_EQ(edit_->LayoutColor(2, 3), 0x800000);
  EXPECT_EQ(Native().document()->availableUndoSteps(), plain_steps);
}

TEST_F(THtmlHighlighterTest, PasteOfFormattedTextInsertsItsPlainText) {
  edit_->SetReadOnly(false);
  H highlighter(*edit_);
  auto* mime = new QMimeData;
  mime->setHtml("<b>bold</b> and <i>more</i>");
  mime->setText("bold and more");
  QApplication::clipboard()->setMimeData(mime);
  // Ctrl+V and Shift+Insert are two ways to paste, and both have to take the plain text. The
  // second paste goes in behind the first, hence the doubled text.
  QKeyEvent ctrl_v(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(&Native(), &ctrl_v);
  QKeyEvent shift_insert(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
  QApplication::sendEvent(&Native(), &shift_insert);
  EXPECT_EQ(edit_->Text(), "bold and morebold and more");
  // Qt writes bold text as font-weight:700 in toHtml, so its absence shows that no bold formatting
  // came in with the paste.
  EXPECT_FALSE(Native().toHtml().contains("font-weight:700"));
}

TEST_F(THtmlHighlighterTest, DestroyingItGivesTheControlItsHandlerBack) {
  struct Recorder : ui::RichEditHook {
    int changes = 0;
    void TextChanged() override { ++changes; }
  } recorder;
  // Set before the highlighter exists, so that the highlighter finds a hook to pass changes on to
  // and to put back.
  edit_->SetHook(&recorder);
  {
    H highlighter(*edit_);
    edit_->SetText("<b>");
    // One SetText gives one call. The formatting that the highlighter applies afterwards must not
    // reach the earlier hook as another change.
    EXPECT_EQ(recorder.changes, 1);  // passed on
  }
  // SetHook returns the hook it replaces, which proves the old one is back. It also detaches the
  // recorder, a local that goes away before the edit does.
  EXPECT_EQ(edit_->SetHook(nullptr), &recorder);
}

}  // namespace
}  // namespace qz::design
