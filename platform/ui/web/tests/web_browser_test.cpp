// The browser's switches and editing calls, offscreen, on pages given as data: addresses.
#include "platform/ui/web/web_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace qz::ui {
namespace {

constexpr int kWaitMs = 30000;

class WebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_ = std::make_unique<Form>(nullptr);
    form_->SetClientSize(400, 300);
    browser_ = new WebBrowser(form_.get());
    browser_->SetParent(form_.get());
    browser_->SetAlign(Align::alClient);
    form_->Show();
  }

  // Loads `html` and waits for the end of the load.
  void Load(const std::string& html) {
    browser_->Navigate("data:text/html," + html);
    ASSERT_TRUE(Application::WaitUntil([&] { return !browser_->Loading(); }, kWaitMs));
  }

  // The script's result, waited for.
  std::string Run(const std::string& script) {
    std::string result;
    bool done = false;
    browser_->RunScript(script, [&](const std::string& value) {
      result = value;
      done = true;
    });
    EXPECT_TRUE(Application::WaitUntil([&] { return done; }, kWaitMs));
    return result;
  }

  std::unique_ptr<Form> form_;
  WebBrowser* browser_ = nullptr;
};

// As root with the sandbox on, the engine ends the program with code 1; a caller
// learns so beforehand, with what to do.
TEST(WebBrowserStartTest, TheEngineCannotStartAsRootWithItsSandboxOn) {
  const std::string refused =
      "the browser engine (Qt WebEngine) does not run as root with its sandbox on. Set "
      "QTWEBENGINE_DISABLE_SANDBOX=1 to run it without the sandbox";
  struct Row {
    bool root;
    const char* disable_sandbox;
    const char* chromium_flags;
    std::string problem;
  };
  const Row rows[] = {
      {false, nullptr, nullptr, ""},
      {true, nullptr, nullptr, refused},
      {true, "1", nullptr, ""},
      {true, "", nullptr, ""},  // set at all turns it off
      {true, nullptr, "--disable-gpu --no-sandbox", ""},
      {true, nullptr, "  --no-sandbox", ""},
      {true, nullptr, "--disable-gpu", refused},
      {true, nullptr, "--no-sandboxing --disable-gpu", refused},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.root ? "root" : "user") + " " +
                 (row.disable_sandbox ? row.disable_sandbox : "-") + " " +
                 (row.chromium_flags ? row.chromium_flags : "-"));
    EXPECT_EQ(web_internal::StartProblem(row.root, row.disable_sandbox, row.chromium_flags),
              row.problem);
  }
}

TEST_F(WebBrowserTest, IsTheLayersBrowserControlAndLoadsDocumentsGivenAsText) {
  EXPECT_EQ(BrowserControlClass(), &WebBrowser::StaticClass());
  WebBrowser fresh(nullptr);
  EXPECT_EQ(fresh.ReadyState(), BrowserReadyState::rsUninitialized);
  EXPECT_FALSE(fresh.HasDocument());

  browser_->LoadDocument("<p id='x'>from text \xC3\xA4</p>");
  EXPECT_EQ(browser_->ReadyState(), BrowserReadyState::rsLoading);
  ASSERT_TRUE(Application::WaitUntil(
      [&] { return browser_->ReadyState() == BrowserReadyState::rsComplete; }, kWaitMs));
  EXPECT_TRUE(browser_->HasDocument());
  EXPECT_EQ(Run("document.getElementById('x').textContent"), "from text \xC3\xA4");
  EXPECT_EQ(browser_->LocationURL(), "about:blank");
}

TEST_F(WebBrowserTest, PageScriptsOffLeaveThePageAsLoadedWhileOurScriptsStillRun) {
  browser_->SetScriptsEnabled(false);
  EXPECT_FALSE(browser_->ScriptsEnabled());
  Load("<p id=p>text</p><script>document.getElementById('p').textContent='ran'</script>");
  EXPECT_EQ(Run("document.getElementById('p').textContent"), "text");
  browser_->SetScriptsEnabled(true);
  Load("<p id=p>text</p><script>document.getElementById('p').textContent='ran'</script>");
  EXPECT_EQ(Run("document.getElementById('p').textContent"), "ran");
}

// The page comes from a loopback server and loads while remote loads are allowed, so
// its failure afterwards is the switch's doing.
TEST_F(WebBrowserTest, RemoteLoadsOffBlockTheNetworkButNotLocalPages) {
  qz::testing::LoopbackServer server;
  server.SetHandler([](const qz::testing::RecordedRequest&) {
    qz::testing::ScriptedResponse page =
        qz::testing::ScriptedResponse::Text(200, "OK", "<p>served</p>");
    page.headers = {{"Content-Type", "text/html"}};
    return page;
  });
  bool ok = false;
  browser_->OnLoadEnd = [&](Object*, bool load_ok) { ok = load_ok; };
  browser_->Navigate(server.Url("/page"));
  ASSERT_TRUE(Application::WaitUntil([&] { return !browser_->Loading(); }, kWaitMs));
  ASSERT_TRUE(ok);
  EXPECT_EQ(Run("document.body.textContent"), "served");

  browser_->SetRemoteLoadsAllowed(false);
  EXPECT_FALSE(browser_->RemoteLoadsAllowed());
  browser_->Navigate(server.Url("/page?again"));
  ASSERT_TRUE(Application::WaitUntil([&] { return !browser_->Loading(); }, kWaitMs));
  EXPECT_FALSE(ok);
  // Not a count: the engine asks for the first page's icon when it likes, before or after.
  std::vector<std::string> targets;
  for (const qz::testing::RecordedRequest& request : server.Requests()) {
    targets.push_back(request.target);
  }
  EXPECT_THAT(targets, ::testing::Not(::testing::Contains("/page?again")));
  Load("<p>local</p>");
  EXPECT_TRUE(ok);
}

TEST_F(WebBrowserTest, UndoActionTakesBackAnEditAndFindTextReportsMatches) {
  browser_->SetScriptsEnabled(false);
  Load("<body contenteditable=true><p id=p>alpha beta</p></body>");
  Run("var r=document.createRange();r.selectNodeContents(document.getElementById('p'));"
      "getSelection().removeAllRanges();getSelection().addRange(r);"
      "document.execCommand('insertText',false,'gamma');''");
  EXPECT_EQ(Run("document.getElementById('p').textContent"), "gamma");
  browser_->EditAction(WebEditAction::waUndo);
  EXPECT_TRUE(Application::WaitUntil(
      [&] { return Run("document.getElementById('p').textContent") == "alpha beta"; }, kWaitMs));
  for (const auto& [text, expected] : {std::pair{"BETA", true}, {"delta", false}}) {
    bool done = false;
    bool found = !expected;
    browser_->FindText(text, [&](bool result) {
      found = result;
      done = true;
    });
    ASSERT_TRUE(Application::WaitUntil([&] { return done; }, kWaitMs)) << text;
    EXPECT_EQ(found, expected) << text;
  }
}

// A picture of the page was written in place: through a dangling link it made a file where the
// link pointed. It goes through the suite's one writer of files, as every other picture does.
TEST_F(WebBrowserTest, SaveToPngReplacesTheFileWhole) {
  namespace fs = std::filesystem;
  Load("<p>picture</p>");
  qz::testing::TempDir dir;
  const fs::path png = dir.path() / "page.png", link = dir.path() / "link.png";
  ASSERT_TRUE(browser_->SaveToPng(png.string()));
  EXPECT_GT(fs::file_size(png), 8u);
  fs::create_symlink(dir.path() / "nowhere.png", link);
  EXPECT_FALSE(browser_->SaveToPng(link.string()));
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere.png"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// The program ends with a page shown. The end of the layer deletes the view with its
// page and profile, then the application object, which shuts the engine down; the browser
// itself is freed after that, with the program's statics. CTest runs the case as a process.
TEST_F(WebBrowserTest, AProgramMayEndWithAPageShown) {
  static std::unique_ptr<Form> kept;
  Load("<p>still here</p>");
  EXPECT_EQ(Run("document.body.textContent"), "still here");
  kept = std::move(form_);
}

}  // namespace
}  // namespace qz::ui
