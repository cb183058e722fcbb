// The HTML source editor: the tag list's actions by table, one undo step per insertion with the
// caret counted in UTF-16, colours as "#RRGGBB", the encodings of opened and saved files, the
// keys and pages through the modal driver, and renderings in the light and dark theme.
#include "design/html/QZ.Design.HTML.Editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "design/host/host_theming.h"
#include "design/html/QZ.Design.HTML.Highlighter.h"
#include "design/html/html_file_text.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/ide/services.h"
#include "platform/rtl/private_file.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/text.h"

namespace qz::design {
namespace {

// The editor's rich edit as a native widget: the one text browser that is showing.
QTextBrowser* ShownSourceWidget() {
  // The widgets come from the whole process in no set order, so the first visible match is the
  // right one just as long as a single text browser is showing. With none showing the result is
  // null.
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* browser = qobject_cast<QTextBrowser*>(widget);
    if (browser != nullptr && browser->isVisible()) return browser;
  }
  return nullptr;
}

// The event goes straight to the widget, without the window system's focus rules, and sendEvent
// returns after the handlers have run, so a test can check the effect on its next line. No key
// release follows.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
}

// Binary mode keeps CR LF as it is on disk, which the check of the saved bytes depends on. A file
// that cannot be opened gives an empty string and no error.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller opens it. What the file held before is replaced.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class HTMLEditorTest : public ::testing::Test {
 protected:
  // The dialog hooks are set through static calls and outlive the test that set them. One left in
  // place would answer the dialogs of later tests, and the file hook below refers to a local
  // string that is gone by then.
  void TearDown() override {
    ui::ColorDialog::SetHook(nullptr);
    ui::FileDialog::SetHook(nullptr);
  }
  // Makes the entry with this list text current and double-clicks it, as the user would.
  void DoubleClickEntry(const std::string& html_line) {
    // The item index is set before the handler is called because the handler acts on the current
    // item. The whole line has to match, markup included; an unknown line is reported as a failure
    // and the test goes on.
    const auto& lines = form_.TagList->HTMLStrings().Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] != html_line) continue;
      form_.TagList->SetItemIndex(static_cast<int>(i));
      form_.TagList->OnDblClick(form_.TagList);
      return;
    }
    ADD_FAILURE() << "no list line " << html_line;
  }
  // The text goes in first, since start and length are positions in the new text. They count
  // UTF-16 units, not the bytes of the string passed in.
  void Select(const std::string& text, int start, int length) {
    form_.SourceEdit->SetText(text);
    form_.SourceEdit->SetSelection(start, length);
  }
  // The hook stands in for the dialog, and returning true means the person confirmed it. The
  // colour is captured by value because the hook runs after this method has returned.
  static void ChooseColor(ui::Color color) {
    ui::ColorDialog::SetHook([color](ui::ColorDialog& dialog) {
      dialog.SetColor(color);
      return true;
    });
  }

  // The application is made before the form, also when this test runs alone.
  bool gui_ = (ui::testing::EnsureGuiForTests(), true);
  // Has to stay below gui_: members are initialised in the order of their declaration, and moved
  // above it the form would be built before the application exists.
  TfrmQZHTMLEditor form_{nullptr};
};

TEST_F(HTMLEditorTest, EveryListEntryFindsItsTemplateThroughItsPlainText) {
  struct Entry {
    const char* line;  // as the list shows it
    const char* inserted;
  };
  const std::string ind = "<ind width=20 abs=true>";
  // Builds the list line of an entry with a qualifier: grey("Font", "size") gives the indent, then
  // Font, a blank and (size) in a gray FONT tag. Entries such as the four Paragraph ones differ in
  // nothing but this part.
  const auto grey = [&](const char* name, const char* qualifier) {
    return ind + name + " <FONT color=\"gray\">(" + qualifier + ")</FONT>";
  };
  // Pairs the line as the list stores it with the text that a double click leaves in an empty
  // source.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {ind + "Body", "<body bgColor=\"\" bgGolorTo=\"\" borderColor=\"\">"},
      {grey("Image", "index"), "<img src=\"index:0\" valign=\"middle\">"},
      {grey("Image", "file"), "<img src=\"file:fileName\" valign=\"middle\">"},
      {grey("Image", "resource"), "<img src=\"res:resourceName\" valign=\"middle\">"},
      {ind + "Indentation", "<ind width=\"\" pos=\"abs\">"},
      {ind + "Line break", "<br>"},
      {ind + "Paragraph", "<p></p>"},
      {grey("Paragraph", "left"), "<p align=\"left\"></p>"},
      {grey("Paragraph", "center"), "<p align=\"center\"></p>"},
      {grey("Paragraph", "right"), "<p align=\"right\"></p>"},
      {ind + "Horizontal line", "<hr width=\"\" height=\"\" lightcolor=\"\" shadowcolor=\"\">"},
      {grey("Horizontal line", "default"), "<hr>"},
      {ind + "Color...", "#12A4F0"},
      {ind + "Bold", "<b></b>"},
      {ind + "Font", "<font face=\"\" size=\"\" color=\"\" bgcolor=\"\"></font>"},
      {grey("Font", "color"), "<font color=\"\"></font>"},
      {grey("Font", "size"), "<font size=\"+1\"></font>"},
      {ind + "Citation", "<cite></cite>"},
      {ind + "Emphasize", "<em></em>"},
      {ind + "Italic", "<i></i>"},
      {ind + "Strike", "<s></s>"},
      {ind + "Strong", "<strong></strong>"},
      {ind + "Subscript", "<sub></sub>"},
      {ind + "Superscript", "<sup></sup>"},
      {ind + "Underline", "<u></u>"},
      {ind + "Ordered", "<ol><li></li></ol>"},
      {ind + "Unordered", "<ul><li></li></ul>"},
      {ind + "Link", "<a href=\"\"></a>"},
      {ind + "Mail", "<a href=\"mailto:\"></a>"},
      {ind + "Control", "<control type=\"TEdit\" name=\"MyEdit\" valign=\"middle\">"},
      {grey("Control", "size"), "<control type=\"TEdit\" name=\"MyEdit\" width=\"25\" height=\"75\">"},
      {ind + "Variable", "<~~MyVariable>"},
  };
  ASSERT_EQ(entries.size(), 32u);
  // Needed by the "Color..." row alone, whose entry asks for a colour instead of inserting a fixed
  // template. The three bytes differ, so swapped channels would show in the result.
  ChooseColor(ui::RGB(0x12, 0xA4, 0xF0));
  for (const auto& [line, inserted] : entries) {
    SCOPED_TRACE(line);
    // Starting from an empty source makes the result equal to the inserted text, with nothing left
    // over from the previous row.
    form_.SourceEdit->SetText("");
    DoubleClickEntry(line);
    EXPECT_EQ(form_.SourceEdit->Text(), inserted);
  }
  // The list holds the five headers and the entries, nothing else.
  const auto& lines = form_.TagList->HTMLStrings().Lines();
  // The 32 entries of the table and 5 headers make 37, so an entry added to the list without a row
  // above fails here.
  EXPECT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines.front(), "<b>Standard Tags</b>");
  EXPECT_EQ(lines.back(), ind + "Variable");

  // A header does nothing; neither does a double click without a current item.
  form_.SourceEdit->SetText("kept");
  // The same steps as for an entry, but on a header line, so the handler has to tell headers from
  // entries by itself.
  DoubleClickEntry("<b>Format Tags</b>");
  form_.TagList->SetItemIndex(-1);
  form_.TagList->OnDblClick(form_.TagList);
  EXPECT_EQ(form_.SourceEdit->Text(), "kept");
}

TEST_F(HTMLEditorTest, PerformActionWrapsOrReplacesTheSelectionAsOneUndoStep) {
  struct Row {
    const char* what;
    std::string text;
    int start, length;
    std::string html;
    std::string result;
    int caret;  // UTF-16 units
  };
  // With a closing tag in the template, the selection goes behind the first tag and the caret
  // behind the selection: 4 + 3 for "<b>" + 5 for "hello" is 12. Without one, the template
  // replaces the selection and the caret follows it: 2 + 4 for "<br>" is 6. In the rows with
  // U+1F600 that character counts as two units, so the "x" after it and a blank is at 4, and its
  // caret ends at 4 + 3 + 1 = 8.
  const Row rows[] = {
      {"bold around a word", "say hello now", 4, 5, "<b></b>", "say <b>hello</b> now", 12},
      {"bold without a selection", "ab", 1, 0, "<b></b>", "a<b></b>b", 4},
      {"line break replaces the selection", "a XY b", 2, 2, "<br>", "a <br> b", 6},
      {"list takes the selection after its first tag", "XY", 0, 2, "<ol><li></li></ol>",
       "<ol>XY<li></li></ol>", 6},
      {"colour replaces the selection", "c=old", 2, 3, "#FF0000", "c=#FF0000", 9},
      {"caret after characters beyond one UTF-16 unit", "\u00e9\U0001F600 x", 4, 1, "<i></i>",
       "\u00e9\U0001F600 <i>x</i>", 8},
      {"a selected surrogate pair is wrapped whole", "\u00e9\U0001F600 x", 1, 2, "<b></b>",
       "\u00e9<b>\U0001F600</b> x", 6},
      {"a selection over lines keeps its line break", "a\nb", 0, 3, "<p></p>", "<p>a\nb</p>", 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Select(row.text, row.start, row.length);
    form_.PerformAction(row.html);
    EXPECT_EQ(form_.SourceEdit->Text(), row.result);
    EXPECT_EQ(form_.SourceEdit->SelStart(), row.caret);
    EXPECT_EQ(form_.SourceEdit->SelLength(), 0);
    // Wrapping changes the text both before and after the selection, yet one undo has to take back
    // the two changes together.
    form_.SourceEdit->Undo();
    EXPECT_EQ(form_.SourceEdit->Text(), row.text);
    // Nothing further to undo also shows that the SetText in Select leaves no step of its own.
    EXPECT_FALSE(form_.SourceEdit->CanUndo());
  }

  // Two insertions at one place are two steps, and so is typing after one.
  Select("ab", 1, 0);
  // The source is "a<br><br>b" after both calls. A single undo has to leave "a<br>b", so
  // neighbouring insertions must not be merged into one step.
  form_.PerformAction("<br>");
  form_.PerformAction("<br>");
  form_.SourceEdit->Undo();
  EXPECT_EQ(form_.SourceEdit->Text(), "a<br>b");
  Select("ab", 2, 0);
  form_.PerformAction("<br>");
  // This test does not show the form, so a search for a visible browser would not do. The key is
  // sent to the text browsers that exist, shown or not.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* native = qobject_cast<QTextBrowser*>(widget)) PressKey(native, Qt::Key_Z, {}, "z");
  }
  EXPECT_EQ(form_.SourceEdit->Text(), "ab<br>z");
  // The undo takes back the typed "z" and leaves the tag, so typing does not join the step of the
  // insertion before it.
  form_.SourceEdit->Undo();
  EXPECT_EQ(form_.SourceEdit->Text(), "ab<br>");
}

TEST_F(HTMLEditorTest, ColoursAreInsertedAsHashAndSixHexDigitsInRedGreenBlueOrder) {
  struct Row {
    ui::Color chosen;
    const char* inserted;
  };
  // The integer of a colour holds red in its lowest byte, so 255 is pure red and must come out as
  // #FF0000, not #0000FF. Black checks that leading zeros are kept to make six digits.
  const Row rows[] = {
      {ui::clRed, "#FF0000"},
      {255, "#FF0000"},  // the integer of pure red
      {ui::RGB(0x12, 0x34, 0x56), "#123456"},
      {ui::clBlack, "#000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.inserted);
    Select("x", 1, 0);
    ChooseColor(row.chosen);
    form_.ColorAction();
    EXPECT_EQ(form_.SourceEdit->Text(), std::string("x") + row.inserted);
  }
  Select("x", 1, 0);
  // Returning false stands for a cancelled dialog. This time the way in is the button, not
  // ColorAction, and the source must stay as it was.
  ui::ColorDialog::SetHook([](ui::ColorDialog&) { return false; });
  form_.ColorButton->Click();
  EXPECT_EQ(form_.SourceEdit->Text(), "x");
}

TEST(HTMLFileTextTest, DecodesByMarkElseUtf8ElseLatin1) {
  struct Row {
    const char* what;
    std::string bytes;
    std::string text;
  };
  // The rows follow the order of the decisions: a mark wins, then valid UTF-8, then Latin-1. The
  // UTF-16 rows pass an explicit length because their zero bytes would otherwise end the string.
  // Their bytes 3D D8 00 DE are the pair D83D DE00, which is U+1F600. A lone E9 before a blank is
  // not valid UTF-8, so it is read as Latin-1 and becomes C3 A9.
  const Row rows[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF" "caf\xC3\xA9", "caf\xC3\xA9"},
      {"UTF-16 little endian mark", std::string("\xFF\xFE" "c\0\xE9\0=\xD8\0\xDE", 10),
       "c\xC3\xA9\xF0\x9F\x98\x80"},
      {"UTF-16 big endian mark", std::string("\xFE\xFF\0c\0\xE9", 6), "c\xC3\xA9"},
      {"valid UTF-8 without a mark", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"anything else is Latin-1", "caf\xE9 \xA9", "caf\xC3\xA9 \xC2\xA9"},
      {"empty", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(DecodeHtmlFileText(row.bytes), row.text);
  }
}

TEST_F(HTMLEditorTest, OpensEachEncodingAndSavesUtf8) {
  const std::filesystem::path folder = ui::testing::ArtefactDir() + "/html_editor_files";
  std::filesystem::create_directories(folder);
  // Three encodings and both kinds of line end, but one expected result: two lines. The line break
  // that ends the first file must not add an empty third line.
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"bom.htm", "\xEF\xBB\xBF<b>caf\xC3\xA9</b>\r\n<i>2</i>\r\n"},
      {"utf8.htm", "<b>caf\xC3\xA9</b>\n<i>2</i>"},
      {"latin1.htm", "<b>caf\xE9</b>\r\n<i>2</i>"},
  };
  std::string chosen;
  // One hook serves opening and saving. It reads `chosen` by reference when the dialog is asked
  // for, so the test sets the path before the click.
  ui::FileDialog::SetHook([&](ui::FileDialog& dialog) {
    dialog.SetFileName(chosen);
    return true;
  });
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    chosen = (folder / file.name).string();
    WriteBytes(chosen, file.bytes);
    // Emptied so that an open that does nothing cannot pass on the text of the file before.
    form_.SourceEdit->SetText("");
    form_.OpenButton->Click();
    EXPECT_EQ(form_.SourceEdit->Lines(),
              (std::vector<std::string>{"<b>caf\xC3\xA9</b>", "<i>2</i>"}));
  }

  chosen = (folder / "saved.htm").string();
  form_.SourceEdit->SetText("<p>\xE2\x82\xAC</p>\n\xC3\xA9");
  form_.SaveButton->Click();
  // The saved form has no mark and ends each line with CR LF, the last one too, although the
  // source had no line break at its end. The euro sign takes three bytes, the e with acute two.
  EXPECT_EQ(FileBytes(chosen), "<p>\xE2\x82\xAC</p>\r\n\xC3\xA9\r\n");
  form_.SourceEdit->SetText("");
  form_.OpenButton->Click();
  // The line break added at the end on saving is dropped on opening, so a round trip does not
  // lengthen the source.
  EXPECT_EQ(form_.SourceEdit->Text(), "<p>\xE2\x82\xAC</p>\n\xC3\xA9");

  // A file that cannot be read or written raises the file error; the source stays.
  chosen = (folder / "missing" / "x.htm").string();
  // The folder "missing" is not created, so neither opening nor saving can succeed. The handlers
  // are called directly and the exception reaches the test.
  EXPECT_THROW(form_.OpenClick(), rtl::FileOpenError);
  EXPECT_THROW(form_.SaveClick(), rtl::FileOpenError);
  EXPECT_EQ(form_.SourceEdit->Text(), "<p>\xE2\x82\xAC</p>\n\xC3\xA9");
}

TEST_F(HTMLEditorTest, ClipboardButtonsPastePlainTextOnly) {
  // Position 3 is just behind "<b>" and the 6 units are "cut me", so the cut leaves the two tags
  // next to each other.
  Select("<b>cut me</b>", 3, 6);
  form_.CutButton->Click();
  EXPECT_EQ(form_.SourceEdit->Text(), "<b></b>");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "cut me");

  auto* mime = new QMimeData;
  mime->setHtml("<i>formatted</i>");
  mime->setText("formatted");
  // The clipboard takes ownership of the mime data here, so the test does not delete it.
  QApplication::clipboard()->setMimeData(mime);
  // The caret goes between the two tags. If the HTML form of the clipboard went in as text, the
  // result would hold "<i>" tags.
  form_.SourceEdit->SetSelection(3, 0);
  form_.PasteButton->Click();
  EXPECT_EQ(form_.SourceEdit->Text(), "<b>formatted</b>");
}

TEST(HTMLEditorModalTest, KeysCloseTheEditorAndThePreviewShowsTheCurrentText) {
  ui::testing::EnsureGuiForTests();
  ui::testing::ScriptedModalDriver driver;
  // The step is queued first and runs while Execute shows the form, because Execute does not
  // return before the form is closed.
  driver.Then([](ui::Form& form) {
    auto& editor = dynamic_cast<TfrmQZHTMLEditor&>(form);
    editor.SourceEdit->SetText("<b>x</b>");
    // Position 8 is the end of the text: 3 for "<b>", 1 for "x" and 4 for "</b>".
    editor.SourceEdit->SetSelection(8, 0);
    QTextBrowser* native = ShownSourceWidget();
    ASSERT_NE(native, nullptr);
    native->setFocus();
    PressKey(native, Qt::Key_Return, Qt::NoModifier, "\r");  // a line break
    PressKey(native, Qt::Key_Y, Qt::NoModifier, "y");
    // Enter without Ctrl belongs to the source, so the form must still have no result after it.
    EXPECT_EQ(form.GetModalResult(), ui::mrNone);

    // Each showing of the preview renders the text as it is then.
    editor.Pages->SetActivePage(editor.PreviewPage);
    EXPECT_EQ(editor.Preview->GetHTML(), "<b>x</b>\r\ny\r\n");  // kept as lines
    editor.Pages->SetActivePage(editor.EditPage);
    editor.SourceEdit->SetSelection(0, 0);
    // Inserted at position 0 while the preview is hidden; the next showing must have it, so text
    // kept from the first showing would fail.
    editor.PerformAction("<i></i>");
    editor.Pages->SetActivePage(editor.PreviewPage);
    EXPECT_EQ(editor.Preview->GetHTML(), "<i></i><b>x</b>\r\ny\r\n");
    editor.WordWrap->SetChecked(false);
    EXPECT_FALSE(editor.Preview->WordWrap());
    // Back on the edit page, so that the source is the showing control again when it gets
    // Ctrl+Enter.
    editor.Pages->SetActivePage(editor.EditPage);

    PressKey(native, Qt::Key_Return, Qt::ControlModifier, "\r");
    EXPECT_EQ(form.GetModalResult(), ui::mrOk);
  });
  // The result is the source text with a plain line feed and none at the end, unlike the CR LF
  // lines the preview was given.
  EXPECT_EQ(TfrmQZHTMLEditor::Execute(), "<i></i><b>x</b>\ny");

  driver.Then([](ui::Form& form) {
    dynamic_cast<TfrmQZHTMLEditor&>(form).SourceEdit->SetText("dropped");
    // Execute made a new form, so the browser is looked up again; the pointer of the first step
    // belonged to the form closed before.
    PressKey(ShownSourceWidget(), Qt::Key_Escape, Qt::NoModifier, QString());
    EXPECT_EQ(form.GetModalResult(), ui::mrCancel);
  });
  // Escape throws the edit away: the caller gets the empty text it started with and not "dropped".
  EXPECT_EQ(TfrmQZHTMLEditor::Execute(), "");
  EXPECT_EQ(driver.Unscripted(), 0);
}

// The editor in the host's light and dark theme: the source coloured by the theme's table, the
// preview on the window colour; both pages are written as PNGs.
TEST(HTMLEditorThemeTest, ColoursFollowTheHostThemeAndRender) {
  ui::testing::EnsureGuiForTests();
  HostTheming host;
  // The services hold a plain pointer to this local object, so it has to be taken out again before
  // the test ends.
  ide::IDEServices().theming = &host;
  const std::string source =
      "<!-- greeting -->\n<p align=\"center\"><b>Hello</b>, <font color=\"#C00000\">"
      "<~~UserName></font>!</p>\n<ul><li>first</li><li><i>second</i></li></ul>\n"
      "<a href=\"mailto:someone@example.com\">write</a>";
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // Set before Execute makes the form, so the editor is built with the theme already in force.
    host.SetTheme(dark ? HostTheme::kDark : HostTheme::kLight);
    using T = TQZIdeTheming;
    // The expected colours are worked out here from literals for both themes, so a change to the
    // theme's source colours has to be repeated in these three values.
    const ui::Color tag =
        dark ? T::Blend(0xDFB68C, 0xFFBC6C, 50) : T::Blend(0x944C00, 0x703A00, 50);
    const ui::Color value =
        dark ? T::Blend(0x4959D7, 0x5366FF, 100) : T::Blend(0x4959D7, 0x0014A8, 100);
    const ui::Color comment =
        dark ? T::Blend(0x759E4C, 0xBEFF7D, 40) : T::Blend(0x759E4C, 0x358000, 100);
    const std::string name = std::string("html_source_editor_") + (dark ? "dark" : "light");
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {
      auto& editor = dynamic_cast<TfrmQZHTMLEditor&>(form);
      editor.SourceEdit->SetText(source);
      const std::u16string text = ui::ToUtf16(source);
      // Gives the position in UTF-16 units, as LayoutColor expects, of the first occurrence. A
      // part that is not in the source turns into -1.
      const auto at = [&](std::u16string_view part) { return static_cast<int>(text.find(part)); };
      // The comment "<!-- greeting -->" is 17 units long and starts the source. The lengths 9 and
      // 8 below are those of the tag's opening part and of the quoted value with its quotes.
      EXPECT_EQ(editor.SourceEdit->LayoutColor(0, 17), ui::ColorToRGB(comment));
      EXPECT_EQ(editor.SourceEdit->LayoutColor(at(u"<p align="), 9), ui::ColorToRGB(tag));
      EXPECT_EQ(editor.SourceEdit->LayoutColor(at(u"\"center\""), 8), ui::ColorToRGB(value));
      editor.TagList->SetItemIndex(14);
      EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/" + name + ".png"));
      editor.Pages->SetActivePage(editor.PreviewPage);
      EXPECT_TRUE(
          ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/" + name + "_preview.png"));
      // Gives the form a result so that Execute returns; the pictures have to be written before
      // this, while the form is showing.
      form.SetModalResult(ui::mrCancel);
    });
    TfrmQZHTMLEditor::Execute();
    EXPECT_EQ(driver.Unscripted(), 0);
  }
  ide::IDEServices().theming = nullptr;
}

}  // namespace
}  // namespace qz::design
