// The execute page over the Drive binding's private component, pointed at loopback fakes: a
// Files_List that signs in through the system browser first and shows the answer's rows, the
// token kept for the next explorer, error rows in red, downloads that replace a file only when
// complete, the upload marker, and the page's rendering.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bindings/google/gapicore/tests/fake_google.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "core/internal/answer_watch.h"
#include "design/apiexplorer/QZ.Connection.AuthOptions.h"
#include "design/apiexplorer/QZ.Connection.Execute.h"
#include "design/apiexplorer/QZ.Connection.OperationList.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/tests/drive_explorer_fixture.h"
#include "design/apiexplorer/tests/theme_host.h"
#include "platform/rtl/private_file.h"
#include "platform/ui/application.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/folder_opener.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/modal_watchdog.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/url_opener.h"
#include "tests/support/incomplete_answers.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sign_in/test_browser.h"

namespace qz {
namespace {

using qz::testing::FakeGoogle;
using qz::testing::ScriptedResponse;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace drive = google::drive;

constexpr char kDrive[] = "TQZGDrive";
constexpr char kSignedIn[] = R"({"access_token":"signed-in","token_type":"Bearer",)"
                             R"("refresh_token":"r1","expires_in":3600})";
constexpr char kFileList[] = R"({"kind":"drive#fileList","files":[{"id":"f1","name":"a.txt"}]})";

// Each row of a row view as its chunks' texts joined, with the token of its last chunk.
struct ViewRow {
  std::string text;
  TQZChunkToken token;
};
std::vector<ViewRow> RowsOf(TQZRestView& view) {
  std::vector<ViewRow> rows;
  for (TQZViewRowLayout* layout = view.Layouts().First(); layout != nullptr;
       layout = layout->Next()) {
    ViewRow row{"", ctNormal};
    for (int i = 0; i < layout->ChunkCount(); ++i) {
      row.text += layout->Chunks(i).Text;
      row.token = layout->Chunks(i).TextToken;
    }
    rows.push_back(row);
  }
  return rows;
}
// The lines of a view of text rows, each line broken over rows joined again (without the spaces
// at its breaks); the rows that do not show count too.
std::vector<std::string> InfoLinesOf(TQZRestView& view) {
  std::vector<std::string> lines;
  for (TQZViewRow* row = view.Rows().First(); row != nullptr; row = row->Next()) {
    const auto& info = dynamic_cast<const TQZExecutePage::TInfoDataSource::TInfoRow&>(*row);
    if (info.Continues() && !lines.empty())
      lines.back() += info.Line();
    else
      lines.push_back(info.Line());
  }
  return lines;
}
std::vector<std::string> TextsOf(TQZRestView& view) {
  std::vector<std::string> texts;
  for (const ViewRow& row : RowsOf(view)) texts.push_back(row.text);
  return texts;
}

// The middle of the value chunk of the row whose name chunk is `name`, in the view's coordinates.
ui::Point ValueChunkOf(TQZRestView& view, const std::string& name) {
  for (TQZViewRowLayout* layout = view.Layouts().First(); layout != nullptr;
       layout = layout->Next()) {
    if (layout->ChunkCount() < 3 || layout->Chunks(0).Text != name) continue;
    const ui::Rect& chunk = layout->Chunks(2).Bounds;
    return {layout->Bounds().left + (chunk.left + chunk.right) / 2,
            layout->Bounds().top + (chunk.top + chunk.bottom) / 2};
  }
  ADD_FAILURE() << "no row " << name;
  return {};
}

bool HasLabel(const ui::Form& form, const std::string& caption) {
  return form.ForEachDescendant([&](ui::Control& c) {
    return dynamic_cast<ui::Label*>(&c) != nullptr && c.Caption() == caption;
  });
}

class ExecuteTest : public apiexplorer_testing::DriveExplorerTest {
 protected:
  ExecuteTest() {
    provider_.SetExchangeAnswer(ScriptedResponse::Json(kSignedIn));
    ui::SetUrlLauncher([this](const std::string& url) {
      ++launched_;
      browser_ = std::jthread([url] { qz::testing::TestBrowser::Follow(url); });
      return true;
    });
  }
  ~ExecuteTest() override {
    ui::SetUrlLauncher(nullptr);
    ui::FileDialog::SetHook(nullptr);
  }

  // The Drive item of a new explorer, pointed at the fakes (its options as stored).
  TQZServiceItem& OpenDrive() {
    OpenExplorer();
    TQZServiceItem& item = Service(kDrive);
    TQZRestService& comp = item.Component();
    comp.Http().SetHostOverride(comp.ServiceType().Server(), api_.Url(""));
    provider_.Serve(static_cast<TQZGoogleService&>(comp));
    return item;
  }
  void Configure(TQZServiceItem& item) {
    auto& options = Show<TQZAuthOptionstPage>(TQZAuthOptionstPage::Make(Shell(), item));
    apiexplorer_testing::TypeInto(*options.ClientIdEdit, "client-1");
    apiexplorer_testing::TypeInto(*options.SecretEdit, "secret-1");
  }
  TQZExecutePage& OpenOperation(TQZServiceItem& item, const std::string& name) {
    for (const auto& operation : item.TypeInfo().Operations()) {
      if (operation.name == name)
        return Show<TQZExecutePage>(TQZExecutePage::Make(Shell(), item, operation));
    }
    ADD_FAILURE() << "no operation " << name;
    throw std::runtime_error("no operation");
  }
  // Executes, answering the system browser's waiting dialog with "Authorize..." when it shows.
  void ExecuteSigningIn(TQZExecutePage& page) {
    ui::testing::ModalWatchdog watchdog;
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {
      watchdog.Watch(form);
      EXPECT_EQ(page.ExecButton->Caption(), "Executing...");
      EXPECT_FALSE(page.ExecButton->Enabled());
      EXPECT_TRUE(ui::testing::PressButton(form, "Authorize..."));
    });
    page.ExecButtonClick();
    if (browser_.joinable()) browser_.join();
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(driver.Unscripted(), 0);
  }

  FakeGoogle provider_;
  qz::testing::LoopbackServer api_;
  std::jthread browser_;
  int launched_ = 0;
};

TEST_F(ExecuteTest, SignsInThroughTheBrowserAndShowsTheAnswer) {
  TQZServiceItem& item = OpenDrive();
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  EXPECT_FALSE(page.ExecButton->Enabled());  // not configured yet
  EXPECT_TRUE(page.AuthOptionsButton->Visible());
  Configure(item);
  TQZExecutePage& configured = OpenOperation(item, "Files_List");
  EXPECT_TRUE(configured.ExecButton->Enabled());
  EXPECT_FALSE(configured.AuthOptionsButton->Visible());
  EXPECT_FALSE(configured.RespPanel->Visible());
  EXPECT_FALSE(configured.DownloadPanel->Visible());

  api_.Enqueue(ScriptedResponse::Json(kFileList));
  ExecuteSigningIn(configured);
  EXPECT_EQ(launched_, 1);
  EXPECT_EQ(provider_.Exchanges(), 1);
  EXPECT_EQ(api_.LastRequest().Header("Authorization"), "Bearer signed-in");
  EXPECT_THAT(api_.LastRequest().target, ::testing::StartsWith("/drive/v3/files"));
  EXPECT_EQ(configured.ExecButton->Caption(), "Execute");
  EXPECT_TRUE(configured.ExecButton->Enabled());
  EXPECT_TRUE(configured.RespPanel->Visible());
  EXPECT_EQ(configured.RespLabel->Caption(), "Responce");
  EXPECT_TRUE(configured.ErrorMessage().empty());
  const std::vector<std::string> rows = TextsOf(*configured.RespView());
  EXPECT_THAT(rows, ::testing::Contains(HasSubstr("kind: drive#fileList")));
  EXPECT_THAT(rows, ::testing::Contains(HasSubstr("name: a.txt")));
}

// The operation list opens the execute page; the page's "Configure auth options" button and the
// shell's "Authentication options" link open the service options.
TEST_F(ExecuteTest, ReachedFromTheOperationListAndLeadsToTheOptions) {
  TQZServiceItem& item = OpenDrive();
  auto& list = Show<TQZOperationListPage>(TQZOperationListPage::Make(Shell(), item));
  for (int i = 0; i < list.ListBox->Count(); ++i) {
    if (list.ListBox->Item(i) == "Files_List") list.ListBox->SetItemIndex(i);
  }
  list.OpenSelected();
  Shell().ExecNavTask();
  auto* page = dynamic_cast<TQZExecutePage*>(Shell().NavStackTop()->Frame());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Shell().NavStackTop()->Caption(), "Files_List");
  EXPECT_EQ(Shell().AuthStatusLabel->Caption(), "Not configured");

  page->AuthOptionsButton->Click();
  Shell().ExecNavTask();
  EXPECT_EQ(Shell().NavStackTop()->Caption(), "Options");
  EXPECT_NE(dynamic_cast<TQZAuthOptionstPage*>(Shell().NavStackTop()->Frame()), nullptr);
  Shell().GoBackAsync();
  Shell().ExecNavTask();
  ASSERT_EQ(Shell().NavStackTop()->Frame(), page);
  Shell().AuthOptionsLabelClick(nullptr);
  Shell().ExecNavTask();
  EXPECT_EQ(Shell().NavStackTop()->Caption(), "Options");
}

// The options and the token obtained in one explorer are there in the next: no second sign-in.
TEST_F(ExecuteTest, OptionsAndTokenOutliveTheExplorer) {
  TQZServiceItem& first = OpenDrive();
  Configure(first);
  api_.Enqueue(ScriptedResponse::Json(kFileList));
  ExecuteSigningIn(OpenOperation(first, "Files_List"));
  ASSERT_EQ(provider_.Exchanges(), 1);

  TQZServiceItem& second = OpenDrive();  // closes the first, which saves the token
  EXPECT_EQ(second.Component().GetClientId(), "client-1");
  EXPECT_EQ(second.Component().GetSecret(), "secret-1");
  EXPECT_EQ(second.Component().Token(), "signed-in");
  ui::testing::ScriptedModalDriver no_dialog;
  api_.Enqueue(ScriptedResponse::Json(kFileList));
  TQZExecutePage& page = OpenOperation(second, "Files_List");
  page.ExecButtonClick();
  EXPECT_EQ(no_dialog.Shown(), 0);
  EXPECT_EQ(launched_, 1);
  EXPECT_EQ(provider_.Exchanges(), 1);
  EXPECT_TRUE(page.ErrorMessage().empty());
  EXPECT_EQ(api_.LastRequest().Header("Authorization"), "Bearer signed-in");
}

TEST_F(ExecuteTest, FailureShowsTheClassNameThenTheMessageInRed) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  api_.Enqueue(ScriptedResponse::Text(404, "Not Found", "no such\nfile"));
  page.ExecButtonClick();
  ASSERT_GE(page.ErrorMessage().size(), 2u);
  EXPECT_EQ(page.ErrorMessage()[0], "EQZHttpError");
  EXPECT_THAT(page.ErrorMessage()[1], HasSubstr("404"));
  const std::vector<ViewRow> rows = RowsOf(*page.RespView());
  ASSERT_EQ(rows.size(), page.ErrorMessage().size());
  EXPECT_EQ(rows[0].text, "EQZHttpError");
  for (const ViewRow& row : rows) EXPECT_EQ(row.token, ctError) << row.text;
  EXPECT_EQ(page.RespView()->ErrorColor(), ui::clRed);
  EXPECT_TRUE(page.ExecButton->Enabled());

  // The page stays usable: the next answer replaces the error.
  api_.Enqueue(ScriptedResponse::Json(kFileList));
  page.ExecButtonClick();
  EXPECT_TRUE(page.ErrorMessage().empty());
  EXPECT_THAT(TextsOf(*page.RespView()), ::testing::Contains(HasSubstr("a.txt")));
}

// A refused answer's text showed its control characters raw and ended at its first NUL byte.
// Its rows show it whole, control characters made visible as in an answer shown as it came.
TEST_F(ExecuteTest, AnErrorShowsTheAnswersTextWholeWithItsControlsVisible) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  const std::string body("<html>\r\n<b>denied</b>\x1b[31m\0after\r</html>", 40);
  api_.Enqueue(ScriptedResponse::Text(401, "Unauthorized", body));
  page.ExecButtonClick();
  EXPECT_THAT(page.ErrorMessage(),
              ElementsAre("EQZHttpError", "HTTP 401 Unauthorized", "<html>",
                          "<b>denied</b>%1B[31m%00after", "</html>"));
  EXPECT_EQ(InfoLinesOf(*page.RespView()), page.ErrorMessage());
}

// A long line of an error ran past the view's edge, cut there. It goes on on the rows below,
// each within the view, and is broken again when the view narrows.
TEST_F(ExecuteTest, ALongErrorLineWrapsToTheViewsWidth) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  std::string text;
  for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + " ";
  text += std::string(300, 'x');  // no space to break it at
  api_.Enqueue(ScriptedResponse::Text(400, "Bad Request", text));
  page.ExecButtonClick();
  TQZRestView& view = *page.RespView();
  const auto rows_fit = [&] {
    std::string joined;
    for (TQZViewRowLayout* layout = view.Layouts().First(); layout != nullptr;
         layout = layout->Next()) {
      EXPECT_LE(layout->Bounds().left + layout->Chunks(0).Bounds.right, view.ClientRect().right)
          << layout->Chunks(0).Text;
      joined += layout->Chunks(0).Text;
    }
    std::erase(joined, ' ');
    return joined;
  };
  std::string whole;
  for (const std::string& line : page.ErrorMessage()) whole += line;
  std::erase(whole, ' ');
  ASSERT_THAT(whole, HasSubstr(std::string(300, 'x')));
  EXPECT_GT(view.Rows().Count(), static_cast<int>(page.ErrorMessage().size()));
  EXPECT_EQ(rows_fit(), whole);

  const int rows = view.Rows().Count();
  Form().SetWidth(Form().Width() / 2);
  ui::Application::ProcessMessages();
  EXPECT_GT(view.Rows().Count(), rows);
  EXPECT_EQ(rows_fit(), whole);
  // The panel round the view grows with it.
  EXPECT_EQ(view.Height(), view.Rows().Count() * view.RowHeight());
  EXPECT_GE(page.RespPanel->ClientHeight(), view.Top() + view.Height());
}

TEST_F(ExecuteTest, OperationWithoutResultShowsOk) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_Delete");
  drive::TQZGDrive::TFiles_Delete(page.Request()).FileId("f1");
  api_.Enqueue(ScriptedResponse::Text(204, "No Content", ""));
  page.ExecButtonClick();
  EXPECT_EQ(api_.LastRequest().method, "DELETE");
  EXPECT_THAT(TextsOf(*page.RespView()), ElementsAre("Ok", "No response data"));
}

// An answer that gives no value shows as it came: its status, content type, size and the first
// part of its text (control characters made visible, at most the kept bytes, cut at a whole
// character). One that is not the operation's JSON is an error naming what is wrong with it;
// an empty one is "Ok".
TEST_F(ExecuteTest, AnAnswerThatGivesNoValueShowsAsItCame) {
  auto answer = [](std::string type, std::string body) {
    ScriptedResponse response = ScriptedResponse::Json(std::move(body));
    response.headers = {{"Content-Type", std::move(type)}};
    return response;
  };
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  const std::string kept(core_internal::AnswerWatch::kKeptBytes, '[');
  const std::string long_text = std::string(4095, 'a') + "\xC3\xA9 and more";
  struct Row {
    std::string what;
    ScriptedResponse answer;
    TQZChunkToken token;
    std::vector<std::string> rows;
  };
  const Row kRows[] = {
      {"HTML labelled JSON",
       answer("application/json", "<html>\r\n<body>Service unavailable</body>\r\n</html>\r\n"),
       ctError,
       {"The answer is not JSON", "HTTP 200 OK", "Content-Type: application/json",
        "Size: 51 bytes", "<html>", "<body>Service unavailable</body>", "</html>"}},
      {"JSON cut inside a member",
       answer("application/json", R"({"kind":"drive#fileList","files":[{"id":"f1","na)"),
       ctError,
       {"The answer ends inside a string: it was cut short", "HTTP 200 OK",
        "Content-Type: application/json", "Size: 48 bytes",
        R"({"kind":"drive#fileList","files":[{"id":"f1","na)"}},
      {"JSON cut after a member",
       answer("application/json", R"({"kind":"drive#fileList","files":[{"id":"f1"},)"),
       ctError,
       {"The answer ends inside an array: it was cut short", "HTTP 200 OK",
        "Content-Type: application/json", "Size: 46 bytes",
        R"({"kind":"drive#fileList","files":[{"id":"f1"},)"}},
      {"text/html",
       answer("text/html; charset=utf-8", "<p>moved</p>\tsee\x1b[1m"),
       ctError,
       {"The answer is not JSON", "HTTP 200 OK", "Content-Type: text/html; charset=utf-8",
        "Size: 20 bytes", "<p>moved</p>%09see%1B[1m"}},
      {"octet-stream",
       answer("application/octet-stream", std::string("PK\x03\x04\0\xff", 6)),
       ctError,
       {"The answer is not JSON", "HTTP 200 OK", "Content-Type: application/octet-stream",
        "Size: 6 bytes", "PK%03%04%00%FF"}},
      {"an array 5,000 deep",
       answer("application/json", deep),
       ctError,
       {"The answer nests deeper than 512 levels", "HTTP 200 OK",
        "Content-Type: application/json", "Size: 10000 bytes", kept,
        "... (the first 4096 of 10000 bytes)"}},
      {"an array for an object",
       answer("application/json", "[1,2,3]"),
       ctError,
       {"The answer does not fit the operation's result: '[1,2,3]' is not a valid object",
        "HTTP 200 OK", "Content-Type: application/json", "Size: 7 bytes", "[1,2,3]"}},
      {"a long text cut at a whole character",
       answer("text/plain", long_text),
       ctError,
       {"The answer is not JSON", "HTTP 200 OK", "Content-Type: text/plain",
        "Size: " + std::to_string(long_text.size()) + " bytes", std::string(4095, 'a'),
        "... (the first 4096 of " + std::to_string(long_text.size()) + " bytes)"}},
      {"an empty 200",
       ScriptedResponse::Text(200, "OK", ""),
       ctNormal,
       {"Ok", "No response data", "HTTP 200 OK", "Content-Type: text/plain; charset=utf-8",
        "Size: 0 bytes"}},
      {"JSON null without a content type",
       {200, "Fine", {}, "null"},
       ctNormal,
       {"Ok", "No response data", "HTTP 200 Fine", "No Content-Type", "Size: 4 bytes", "null"}},
  };
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    api_.Enqueue(row.answer);
    page.ExecButtonClick();
    const std::vector<ViewRow> rows = RowsOf(*page.RespView());
    EXPECT_THAT(InfoLinesOf(*page.RespView()), ::testing::ElementsAreArray(row.rows));
    for (const ViewRow& shown : rows) EXPECT_EQ(shown.token, row.token) << shown.text;
    if (row.token == ctError) {
      EXPECT_EQ(page.ErrorMessage(), row.rows);
    }
  }
  // The next answer that is the operation's JSON shows as before.
  api_.Enqueue(ScriptedResponse::Json(kFileList));
  page.ExecButtonClick();
  EXPECT_TRUE(page.ErrorMessage().empty());
  EXPECT_THAT(TextsOf(*page.RespView()), ::testing::Contains(HasSubstr("name: a.txt")));
}

// A token answer on the way that is not JSON is the sign-in's error, not the operation's answer.
TEST_F(ExecuteTest, ATokenAnswerThatIsNotJsonShowsAsTheSignInsError) {
  TQZServiceItem& item = OpenDrive();
  Configure(item);
  provider_.SetExchangeAnswer(ScriptedResponse::Text(200, "OK", "<html>sign-in page</html>"));
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  ExecuteSigningIn(page);
  EXPECT_THAT(page.ErrorMessage(),
              ElementsAre("EQZRestError", "The token answer holds no access token"));
}

// The service going while the sign-in's window is open (a modal loop inside Execute) frees the
// page only when the request has returned.
TEST_F(ExecuteTest, ServiceRemovedDuringTheSignInFreesThePageAfterwards) {
  TQZServiceItem& item = OpenDrive();
  Configure(item);
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  rtl::ComponentRef<TQZExecutePage> alive(&page);
  TQZShellPage* shell_page = Shell().NavStackTop();
  api_.Enqueue(ScriptedResponse::Json(kFileList));
  ui::testing::ModalWatchdog watchdog;
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    watchdog.Watch(form);
    shell_page->ServiceRemoved(item);
    EXPECT_NE(alive.get(), nullptr);
    EXPECT_TRUE(ui::testing::PressButton(form, "Authorize..."));
  });
  page.ExecButtonClick();
  if (browser_.joinable()) browser_.join();
  EXPECT_EQ(alive.get(), nullptr);
  EXPECT_NE(Shell().NavStackTop(), shell_page);
  EXPECT_EQ(item.Component().Token(), "signed-in");
}

// A failed download leaves the file it was to replace byte for byte; a complete one replaces it.
TEST_F(ExecuteTest, DownloadReplacesTheFileOnlyWhenComplete) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_GetDownload");
  EXPECT_TRUE(page.DownloadPanel->Visible());
  drive::TQZGDrive::TFiles_GetDownload(page.Request()).FileId("f1");
  const std::filesystem::path target = config_.path() / "target.bin";
  { std::ofstream(target, std::ios::binary) << "old bytes"; }

  // Without a target the save dialog asks; cancelling it executes nothing.
  int asked = 0;
  ui::FileDialog::SetHook([&](ui::FileDialog& dialog) {
    ++asked;
    EXPECT_TRUE(dialog.IsSave());
    return false;
  });
  page.ExecButtonClick();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(page.RespPanel->Visible());
  ui::FileDialog::SetHook([&](ui::FileDialog& dialog) {
    dialog.SetFileName(target.string());
    return true;
  });

  api_.Enqueue(ScriptedResponse::Text(500, "Internal Server Error", "partial answer"));
  page.ExecButtonClick();
  EXPECT_EQ(page.DownloadEdit->Text(), target.string());
  EXPECT_EQ(page.ErrorMessage().at(0), "EQZHttpError");
  EXPECT_EQ(rtl::ReadWholeFile(target.string()),
            rtl::Bytes({'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'}));
  EXPECT_FALSE(page.ShowFileLabel->Visible());

  api_.Enqueue(ScriptedResponse::Text(200, "OK", "the new content"));
  page.ExecButtonClick();
  EXPECT_TRUE(page.ErrorMessage().empty());
  const rtl::Bytes content = rtl::ReadWholeFile(target.string());
  EXPECT_EQ(std::string(content.begin(), content.end()), "the new content");
  EXPECT_EQ(page.ResponseFilePath(), target.string());
  EXPECT_EQ(page.ResponseFileSize(), 15);
  EXPECT_THAT(TextsOf(*page.RespView()),
              ElementsAre("File downloaded to:", target.string() + " (15 bytes)"));
  EXPECT_TRUE(page.ShowFileLabel->Visible());

  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(config_.path()))
    entries += e.path().filename() != "qz";
  EXPECT_EQ(entries, 1);  // no temporary file left beside the target

  std::string shown;
  ui::SetFolderLauncher([&](const std::string& folder) {
    shown = folder;
    return true;
  });
  page.ShowFileLabel->Click();
  ui::SetFolderLauncher(nullptr);
  EXPECT_EQ(shown, config_.path().string());

  // A target in a folder that does not exist cannot be written: an error, nothing sent.
  const std::size_t sent = api_.RequestCount();
  page.DownloadEdit->SetText((config_.path() / "missing" / "target.bin").string());
  page.ExecButtonClick();
  EXPECT_EQ(api_.RequestCount(), sent);
  EXPECT_EQ(page.ErrorMessage().at(0), "EFOpenError");
  EXPECT_FALSE(page.ShowFileLabel->Visible());
}

// A download takes its answer only whole (tests/support/incomplete_answers.h): each shows the
// core's HTTP error naming what is wrong, leaves the file byte for byte, and the next Execute
// gets its own answer.
TEST_F(ExecuteTest, ADownloadThatIsNotWholeLeavesTheFile) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_GetDownload");
  drive::TQZGDrive::TFiles_GetDownload(page.Request()).FileId("f1");
  const std::string target = (config_.path() / "target.bin").string();
  page.DownloadEdit->SetText(target);
  for (const qz::testing::IncompleteAnswer& row : qz::testing::IncompleteAnswers()) {
    SCOPED_TRACE(row.what);
    { std::ofstream(target, std::ios::binary | std::ios::trunc) << "old bytes"; }
    api_.Enqueue(row.answer);
    page.ExecButtonClick();
    EXPECT_THAT(page.ErrorMessage(), ElementsAre("EQZHttpError", row.status_text, row.fault));
    const rtl::Bytes kept = rtl::ReadWholeFile(target);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old bytes");
    api_.Enqueue(ScriptedResponse::Text(200, "OK", "the new content"));
    page.ExecButtonClick();
    EXPECT_TRUE(page.ErrorMessage().empty());
    const rtl::Bytes content = rtl::ReadWholeFile(target);
    EXPECT_EQ(std::string(content.begin(), content.end()), "the new content");
  }
}

// The upload dialog puts the marker into the upload value; executing sends the chosen file and
// puts the marker back. A typed name alone sends no file.
TEST_F(ExecuteTest, UploadMarkerSendsTheChosenFile) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_CreateUpload");
  const std::filesystem::path source = config_.path() / "up.txt";
  { std::ofstream(source, std::ios::binary) << "uploaded bytes"; }
  ui::FileDialog::SetHook([&](ui::FileDialog& dialog) {
    EXPECT_FALSE(dialog.IsSave());
    dialog.SetFileName(source.string());
    return true;
  });

  QZUpload upload;
  upload.InitData();
  bool handled = false;
  page.RequestSource().OnUploadDialog(page.RequestSource(), upload, handled);
  ASSERT_TRUE(handled);
  EXPECT_EQ(upload.GetStream(), page.StreamMark());
  EXPECT_EQ(page.UploadFileName(), source.string());
  drive::TQZGDrive::TFiles_CreateUpload(page.Request()).Data(upload);

  api_.Enqueue(ScriptedResponse::Json(R"({"id":"new"})"));
  page.ExecButtonClick();
  EXPECT_TRUE(page.ErrorMessage().empty());
  EXPECT_EQ(api_.LastRequest().body, "uploaded bytes");
  EXPECT_EQ(upload.GetStream(), page.StreamMark());
  EXPECT_THAT(TextsOf(*page.RespView()), ::testing::Contains(HasSubstr("id: new")));

  // A file that cannot be opened is an error like any other; nothing is sent.
  std::filesystem::remove(source);
  const std::size_t sent = api_.RequestCount();
  page.ExecButtonClick();
  ASSERT_FALSE(page.ErrorMessage().empty());
  EXPECT_EQ(page.ErrorMessage()[0], "EFOpenError");
  EXPECT_EQ(api_.RequestCount(), sent);
  EXPECT_EQ(upload.GetStream(), page.StreamMark());
}

// Issue #53: a parameter value its type cannot hold, typed and entered as a user does, is shown in
// an error box; the edit box stays open with the typed text selected, to be mended.
TEST_F(ExecuteTest, AValueTheParameterCannotHoldIsShownInAnErrorBox) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  TQZRestView& view = *page.ReqView();
  const ui::Point page_size = ValueChunkOf(view, "pageSize");
  ASSERT_TRUE(ui::testing::ActivateForm(Form()));
  ui::testing::MoveMouseTo(view, page_size);
  ui::testing::ClickAt(view, page_size);
  ASSERT_TRUE(view.EditorShown());
  ui::testing::PressKey('A', ui::ssCtrl);  // the gray "value" goes
  ui::testing::TypeText("abc");
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& box) {
    EXPECT_TRUE(HasLabel(box, "'abc' is not a valid integer value"));
    EXPECT_TRUE(ui::testing::PressButton(box, "OK"));
  });
  ui::testing::PressKey(ui::vkReturn);
  EXPECT_EQ(driver.Shown(), 1);
  ASSERT_TRUE(view.EditorShown());
  EXPECT_EQ(view.Editor().Text(), "abc");
  EXPECT_EQ(view.Editor().SelLength(), 3);
}

// Values typed as a user types them, refused and then left with Escape, change nothing: the
// parameters stay unset and are not sent. The edit box over a placeholder starts empty, so what is
// typed there is all that goes out.
TEST_F(ExecuteTest, ARefusedValueLeavesTheParameterUnset) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  TQZRestView& view = *page.ReqView();
  ASSERT_TRUE(ui::testing::ActivateForm(Form()));
  auto type_into = [&](const std::string& name, const std::string& text) {
    const ui::Point at = ValueChunkOf(view, name);
    ui::testing::MoveMouseTo(view, at);
    ui::testing::ClickAt(view, at);
    ASSERT_TRUE(view.EditorShown());
    EXPECT_EQ(view.Editor().Text(), "");  // not the gray "value"
    ui::testing::TypeText(text);
  };
  for (const char* name : {"includeTeamDriveItems", "pageSize"}) {
    SCOPED_TRACE(name);
    type_into(name, "abc");
    ui::testing::ScriptedModalDriver driver;
    driver.Then([](ui::Form& box) { EXPECT_TRUE(ui::testing::PressButton(box, "OK")); });
    ui::testing::PressKey(ui::vkReturn);
    EXPECT_EQ(driver.Shown(), 1);
    ui::testing::PressKey(ui::vkEscape);
    EXPECT_FALSE(view.EditorShown());
  }
  type_into("q", "name contains 'Q3'");
  ui::testing::PressKey(ui::vkReturn);
  api_.Enqueue(ScriptedResponse::Json(kFileList));
  page.ExecButtonClick();
  ASSERT_TRUE(page.ErrorMessage().empty());
  const std::string& target = api_.LastRequest().target;
  EXPECT_THAT(target, HasSubstr("q=name%20contains%20%27Q3%27"));
  EXPECT_THAT(target, ::testing::Not(HasSubstr("includeTeamDriveItems")));
  EXPECT_THAT(target, ::testing::Not(HasSubstr("pageSize")));
}

// Tabs from the request view until `target` has the focus; false when 100 Tabs did not get there.
bool TabTo(const ui::Control& target) {
  for (int i = 0; i < 100; ++i) {
    if (ui::Screen::ActiveControl() == &target) return true;
    ui::testing::PressKey(ui::vkTab);
  }
  return false;
}

// Every command of the page has a keyboard path: Tab leaves the request rows for the buttons and
// links, Space clicks the focused button, Ctrl+Enter and F9 execute from the request rows.
TEST_F(ExecuteTest, ExecutesByKeyboard) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  ASSERT_TRUE(ui::testing::ActivateForm(Form()));
  page.ReqView()->SetFocus();
  ASSERT_TRUE(TabTo(*page.HelpLabel));
  ASSERT_TRUE(TabTo(*page.ExecButton));
  api_.Enqueue(ScriptedResponse::Json(kFileList));
  ui::testing::PressKey(ui::vkSpace);
  EXPECT_EQ(api_.RequestCount(), 1u);
  EXPECT_THAT(TextsOf(*page.RespView()), ::testing::Contains(HasSubstr("a.txt")));

  struct Row {
    std::uint16_t key;
    ui::ShiftState shift;
  };
  for (const Row& row : {Row{ui::vkReturn, ui::ssCtrl}, Row{ui::vkF1 + 8, 0}}) {
    SCOPED_TRACE(row.key);
    page.ReqView()->SelectRow(page.ReqView()->Rows().First(), seHide);
    page.ReqView()->SetFocus();
    const std::size_t sent = api_.RequestCount();
    api_.Enqueue(ScriptedResponse::Json(kFileList));
    ui::testing::PressKey(row.key, row.shift);
    EXPECT_EQ(api_.RequestCount(), sent + 1);
  }
}

// Back by keyboard: Alt+Left, Backspace outside an edit box, and the Back button and the
// breadcrumb's links as tab stops. Backspace inside an edit box deletes a character.
TEST_F(ExecuteTest, GoesBackByKeyboard) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  Show<TQZOperationListPage>(TQZOperationListPage::Make(Shell(), item));
  const int below = Shell().NavStackCount();
  ASSERT_TRUE(ui::testing::ActivateForm(Form()));
  auto open = [&] {
    TQZExecutePage& page = OpenOperation(item, "Files_List");
    EXPECT_EQ(Shell().NavStackCount(), below + 1);
    page.ReqView()->SetFocus();
    return &page;
  };
  auto went_back = [&] {
    ui::Application::ProcessMessages();  // the posted navigation
    return Shell().NavStackCount() == below;
  };

  TQZExecutePage* page = open();
  const ui::Point q = ValueChunkOf(*page->ReqView(), "q");
  ui::testing::MoveMouseTo(*page->ReqView(), q);
  ui::testing::ClickAt(*page->ReqView(), q);
  ASSERT_TRUE(page->ReqView()->EditorShown());
  ui::testing::TypeText("ab");
  ui::testing::PressKey(ui::vkBack);
  EXPECT_EQ(page->ReqView()->Editor().Text(), "a");
  ui::testing::PressKey(ui::vkEscape);  // the box goes; now Backspace is Back
  ui::testing::PressKey(ui::vkBack);
  EXPECT_TRUE(went_back());

  open();
  ui::testing::PressKey(ui::vkLeft, ui::ssAlt);
  EXPECT_TRUE(went_back());

  for (ui::Control* target : {static_cast<ui::Control*>(Shell().BackButton),
                              static_cast<ui::Control*>(Shell().NavOne)}) {
    SCOPED_TRACE(target->Name());
    open();
    ASSERT_TRUE(TabTo(*target));
    ui::testing::PressKey(ui::vkReturn);
    ui::Application::ProcessMessages();
    EXPECT_LT(Shell().NavStackCount(), below + 1);
    while (Shell().NavStackCount() < below) {
      Show<TQZOperationListPage>(TQZOperationListPage::Make(Shell(), item));
    }
  }
}

// A long answer scrolls inside its own view, which stays within the page's window: its rows are
// laid out (and painted) only where they show, so memory does not grow with the answer. Every
// row is reached by scrolling the view.
TEST_F(ExecuteTest, ALongAnswerScrollsInsideAViewTheWindowBounds) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  Form().SetClientSize(900, 600);
  std::string files;
  constexpr int kFiles = 500;
  for (int i = 0; i < kFiles; ++i)
    files += (i > 0 ? "," : "") + std::string(R"({"id":"f)") + std::to_string(i) + R"("})";
  api_.Enqueue(ScriptedResponse::Json(R"({"kind":"drive#fileList","files":[)" + files + "]}"));
  page.ExecButtonClick();
  TQZRestView& answer = *page.RespView();
  ASSERT_GT(answer.ContentHeight(), 2 * kFiles * answer.RowHeight());
  EXPECT_LE(answer.Height(), page.ScrollBox->ClientHeight());
  EXPECT_LE(answer.Layouts().Count() * answer.RowHeight(), answer.Height() + answer.RowHeight());
  EXPECT_TRUE(answer.ScrollBar().IsVisible());
  answer.ScrollTo(answer.ContentHeight());
  EXPECT_THAT(TextsOf(answer), ::testing::Contains(HasSubstr("id: f499")));
  // Resized, the page gives the view the new room.
  Form().SetClientSize(900, 400);
  EXPECT_LE(answer.Height(), page.ScrollBox->ClientHeight());
}

// A wheel turn that no control of the page took moves the page's scroll box by one step.
TEST_F(ExecuteTest, WheelScrollsThePage) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  Form().SetClientSize(900, 400);
  api_.Enqueue(ScriptedResponse::Json(kFileList));
  page.ExecButtonClick();
  ui::ControlScrollBar& bar = page.ScrollBox->VertScrollBar();
  bar.SetPosition(0);
  EXPECT_TRUE(page.DoMouseWheel(0, -120, {}));
  EXPECT_EQ(bar.Position(), 96);
  EXPECT_TRUE(page.DoMouseWheel(0, 120, {}));
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_FALSE(page.DoMouseWheel(0, 120, {}));  // at the top: the parent may scroll
}

// Issue #53: the answer below the request is scrolled into view after Execute, here after the
// user scrolled down to the button.
TEST_F(ExecuteTest, TheAnswerIsScrolledIntoView) {
  TQZServiceItem& item = OpenDrive();
  item.Component().SetApiKey("test-key");
  TQZExecutePage& page = OpenOperation(item, "Files_List");
  Form().SetClientSize(900, 520);  // the answer fits, the request and the answer do not
  ui::ControlScrollBar& bar = page.ScrollBox->VertScrollBar();
  bar.SetPosition(bar.Range());
  ASSERT_GT(bar.Position(), 0);
  const ui::Rect button = page.ExecButton->ClientRect();
  api_.Enqueue(ScriptedResponse::Json(kFileList));
  ui::testing::ClickAt(*page.ExecButton, {button.Width() / 2, button.Height() / 2});
  ASSERT_TRUE(page.RespPanel->Visible());
  ASSERT_GT(page.RespPanel->Height(), 0);
  const int top = page.RespPanel->Top();
  const int bottom = top + page.RespPanel->Height();
  EXPECT_GE(top, 0);
  EXPECT_LE(bottom, page.ScrollBox->ClientHeight());
  EXPECT_TRUE(ui::SaveControlToPng(Form(), ui::testing::ArtefactDir() + "/execute_answer.png"));
}

TEST_F(ExecuteTest, RendersRequestAndAnswerInBothThemes) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    apiexplorer_testing::ThemeHost host(dark);
    TQZServiceItem& item = OpenDrive();
    item.Component().SetApiKey("test-key");
    TQZExecutePage& page = OpenOperation(item, "Files_List");
    Form().SetClientSize(900, 1100);  // request and answer in one picture
    drive::TQZGDrive::TFiles_List(page.Request()).PageSize(10).Q("name contains 'a'");
    page.ReqView()->RefreshContent();
    api_.Enqueue(ScriptedResponse::Json(kFileList));
    page.ExecButtonClick();
    EXPECT_EQ(page.HeaderLabel->Caption(), "Files_List");
    EXPECT_EQ(page.ExecButton->Width(), 152);
    EXPECT_EQ(page.ExecButton->Height(), 32);
    EXPECT_GE(page.RespPanel->Top(), page.ButtonsPanel->Top() + page.ButtonsPanel->Height());
    EXPECT_EQ(page.InfoLabel->GetFont().GetColor(), TQZShellFrame::GRAY_COLORS[dark ? 1 : 0]);
    EXPECT_EQ(page.HelpLabel->GetFont().GetColor(), TQZShellFrame::LINK_COLORS[dark ? 1 : 0]);
    const std::string file = dark ? "/execute_page_dark.png" : "/execute_page_light.png";
    EXPECT_TRUE(ui::SaveControlToPng(Form(), ui::testing::ArtefactDir() + file));
    CloseExplorer();
  }
}

}  // namespace
}  // namespace qz
