// The visual HTML editor in WebEngine offscreen: its commands, prompts and temporary files.
#include "design/html/QZ.Design.HTML.EditorX.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "design/html/QZ.Design.HTML.Editor.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::design {
namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 30000;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MakeTempHtmlFileTest, ANameAnExistingFileHasIsNeverUsed) {
  const fs::path folder = fs::temp_directory_path() / ("qz-temp-html-test-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  { std::ofstream(folder / "~000000FF.html") << "kept"; }
  std::vector<std::uint32_t> numbers = {0xFF, 0xFF, 0x1234ABCD};
  std::size_t next = 0;
  const std::string path =
      MakeTempHtmlFile(folder.string(), ".html", "<p>new</p>", [&] { return numbers[next++]; });
  EXPECT_EQ(path, (folder / "~1234ABCD.html").string());
  EXPECT_EQ(next, 3u);
  EXPECT_EQ(ReadFile(folder / "~000000FF.html"), "kept");
  EXPECT_EQ(ReadFile(path), "<p>new</p>");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  fs::remove_all(folder);
  EXPECT_THROW(MakeTempHtmlFile(folder.string(), ".html", "", [] { return 1u; }), rtl::Exception);
}

TEST(HtmlColorTextTest, ColoursAreSentAsRedGreenBlueHex) {
  const struct {
    ui::Color color;
    const char* text;
  } cases[] = {{ui::RGB(255, 0, 0), "#FF0000"},
               {ui::RGB(0, 128, 255), "#0080FF"},
               {255, "#FF0000"},
               {ui::clWhite, "#FFFFFF"},
               {ui::clBlack, "#000000"}};
  for (const auto& c : cases) EXPECT_EQ(HtmlColorText(c.color), c.text) << c.text;
}

class WysiwygTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    dialog_ = std::make_unique<TQZHTMLWysiwygEditDlg>(nullptr);
    dialog_->Show();
  }
  void TearDown() override {
    ui::ColorDialog::SetHook(nullptr);
    ui::FileDialog::SetHook(nullptr);
  }

  // Selects the text of the first element matching `selector`.
  void Select(const std::string& selector) {
    bool done = false;
    dialog_->wbBrowser->RunScript(
        "var r=document.createRange();r.selectNodeContents(document.querySelector('" + selector +
            "'));getSelection().removeAllRanges();getSelection().addRange(r);''",
        [&](const std::string&) { done = true; });
    ASSERT_TRUE(ui::Application::WaitUntil([&] { return done; }, kWaitMs));
  }
  void Click(const std::string& hint) {
    ui::ToolButton* button = dialog_->ButtonByHint(hint);
    ASSERT_NE(button, nullptr) << hint;
    button->OnClick(button);
  }
  bool WaitForText(const std::string& part) {
    return ui::Application::WaitUntil(
        [&] { return dialog_->GetText().find(part) != std::string::npos; }, kWaitMs);
  }

  std::unique_ptr<TQZHTMLWysiwygEditDlg> dialog_;
};

TEST_F(WysiwygTest, BoldOnASelectionWritesBAndPutsTheButtonDownWithoutLeavingAFile) {
  std::string loaded;
  dialog_->wbBrowser->OnNavigateComplete = [&](ui::Object*, const std::string& url) {
    if (url.rfind("file://", 0) == 0) loaded = url.substr(7);
  };
  dialog_->EditText("<p id=a>plain words</p><script>document.body.innerHTML='ran'</script>");
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(fs::path(loaded).filename().string().size(), 14u) << loaded;
  EXPECT_FALSE(fs::exists(loaded));
  EXPECT_FALSE(fs::exists(fs::path(loaded).parent_path()));
  EXPECT_NE(dialog_->GetText().find("plain words"), std::string::npos);
  // Each step is waited for on the screen too, so that the rendering shows the bold words: the
  // browser shows a change a frame or more after the command ended.
  const std::string png = ui::testing::ArtefactDir() + "/wysiwyg.png";
  ASSERT_TRUE(ui::Application::WaitUntil([&] { return dialog_->wbBrowser->HasFrame(); }, kWaitMs));
  ASSERT_TRUE(ui::SaveControlToPng(*dialog_, png));
  auto wait_for_new_frame = [&] {
    const std::string previous = ReadFile(png);
    return ui::Application::WaitUntil(
        [&] { return ui::SaveControlToPng(*dialog_, png) && ReadFile(png) != previous; }, kWaitMs);
  };
  Select("#a");
  EXPECT_TRUE(wait_for_new_frame());
  EXPECT_FALSE(dialog_->ButtonByHint("Bold")->Down());
  Click("Bold");
  EXPECT_TRUE(WaitForText("<b>plain words</b>")) << dialog_->GetText();
  EXPECT_TRUE(ui::Application::WaitUntil([&] { return dialog_->ButtonByHint("Bold")->Down(); },
                                         kWaitMs));
  EXPECT_TRUE(wait_for_new_frame());
  EXPECT_EQ(dialog_->ClientWidth(), 649);
  EXPECT_EQ(dialog_->wbBrowser->Top(), dialog_->tlb_Edit->Height());
  EXPECT_EQ(dialog_->wbBrowser->Height(), 354 - dialog_->tlb_Edit->Height() - 45);
}

TEST_F(WysiwygTest, CancelledLinkPromptInsertsNothingAndAConfirmedOneTheAddress) {
  dialog_->EditText("<p id=a>link me</p>");
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& prompt) { prompt.SetModalResult(ui::mrCancel); });
  driver.Then([](ui::Form& prompt) {
    prompt.ForEachDescendant([](ui::Control& c) {
      auto* edit = dynamic_cast<ui::Edit*>(&c);
      if (edit != nullptr) edit->SetText("https://example.invalid/x");
      return edit != nullptr;
    });
    prompt.SetModalResult(ui::mrOk);
  });
  Select("#a");
  Click("Insert Hyperlink");
  EXPECT_EQ(driver.Shown(), 1);
  // A command that runs after the prompt shows the first has inserted nothing.
  Click("Italic");
  ASSERT_TRUE(WaitForText("<i>"));
  EXPECT_EQ(dialog_->GetText().find("<a"), std::string::npos) << dialog_->GetText();
  Click("Insert Hyperlink");
  EXPECT_EQ(driver.Shown(), 2);
  EXPECT_TRUE(WaitForText("<a href=\"https://example.invalid/x\">")) << dialog_->GetText();
}

TEST_F(WysiwygTest, ChosenColourIsSentAsHexAndACancelledDialogSendsNothing) {
  dialog_->EditText("<p id=a>colour</p>");
  Select("#a");
  ui::ColorDialog::SetHook([](ui::ColorDialog&) { return false; });
  Click("Select Foreground Color");
  ui::ColorDialog::SetHook([](ui::ColorDialog& d) {
    d.SetColor(ui::RGB(0x12, 0x34, 0x56));
    return true;
  });
  Click("Select Background Color");
  EXPECT_TRUE(WaitForText("rgb(18, 52, 86)")) << dialog_->GetText();
  EXPECT_EQ(dialog_->GetText().find("color=\""), std::string::npos) << dialog_->GetText();
}

TEST_F(WysiwygTest, OpenedFileIsLoadedEditableAndACancelledOpenKeepsTheText) {
  dialog_->EditText("<p>before</p>");
  const fs::path file =
      fs::temp_directory_path() / ("qz-temp-html-open-" + std::to_string(::getpid()) + ".html");
  { std::ofstream(file) << "<p id=a>opened</p>"; }
  ui::FileDialog::SetHook([](ui::FileDialog&) { return false; });
  Click("Öffnen|Vorhandene Datei öffnen");
  EXPECT_NE(dialog_->GetText().find("before"), std::string::npos);
  ui::FileDialog::SetHook([&](ui::FileDialog& d) {
    EXPECT_EQ(d.Filter(), "HTML-Dateien|*.html|HTML-Dateien|*.htm");
    d.SetFileName(file.string());
    return true;
  });
  Click("Öffnen|Vorhandene Datei öffnen");
  EXPECT_TRUE(WaitForText("opened"));
  EXPECT_TRUE(ui::Application::WaitUntil(
      [&] {
        std::string editable;
        bool done = false;
        dialog_->wbBrowser->RunScript("document.body.isContentEditable ? 'yes' : 'no'",
                                      [&](const std::string& value) {
                                        editable = value;
                                        done = true;
                                      });
        return ui::Application::WaitUntil([&] { return done; }, kWaitMs) && editable == "yes";
      },
      kWaitMs));
  fs::remove(file);
}

// The source editor's "Editor" button: the visual editor opens on the source, and its OK puts
// the body's HTML back as the source and confirms the source editor too.
TEST(SourceEditorVisualTest, EditorButtonTakesTheVisualEditorsBodyOnOkOnly) {
  ui::testing::EnsureGuiForTests();
  TfrmQZHTMLEditor editor(nullptr);
  editor.SourceEdit->SetText("<p>one</p>");
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    EXPECT_NE(dynamic_cast<TQZHTMLWysiwygEditDlg*>(&form), nullptr);
    form.SetModalResult(ui::mrCancel);
  });
  driver.Then([](ui::Form& form) {
    auto& dialog = dynamic_cast<TQZHTMLWysiwygEditDlg&>(form);
    EXPECT_EQ(dialog.GetText(), "<p>two</p>");
    form.SetModalResult(ui::mrOk);
  });
  editor.EditorXButton->Click();
  EXPECT_EQ(editor.SourceEdit->Text(), "<p>one</p>");
  editor.SourceEdit->SetText("<p>two");  // the browser closes the paragraph
  editor.EditorXButton->Click();
  EXPECT_EQ(editor.SourceEdit->Text(), "<p>two</p>");
  EXPECT_EQ(editor.GetModalResult(), ui::mrOk);
  EXPECT_EQ(driver.Unscripted(), 0);
}

}  // namespace
}  // namespace qz::design
