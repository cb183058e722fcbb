#include "platform/ui/url_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/file_opener.h"
#include "platform/ui/folder_opener.h"

namespace qz::ui {
namespace {

TEST(UrlOpenerTest, OnlyWebAndMailLinksAreOpened) {
  struct Row {
    const char* url;
    bool openable;
  };
  const Row rows[] = {
      {"http://example.com/", true},  {"HTTPS://example.com/a?b=c", true},
      {"mailto:a@example.com", true}, {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},      {"javascript:alert(1)", false},
      {"https:example.com", false},   {"http://a\nb", false},
      {"ftp://example.com", false},   {"", false},
  };
  std::vector<std::string> launched;
  SetUrlLauncher([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(IsOpenableUrl(row.url), row.openable);
    EXPECT_EQ(OpenUrl(row.url), row.openable);
  }
  SetUrlLauncher(nullptr);
  EXPECT_EQ(launched.size(), 3u);
}

// Runs `open` with a stand-in `xdg-open` first on PATH that records its arguments; returns them
// as "<count>|<arg>|...", or "" when it did not run within the deadline.
std::string ArgumentsGivenToXdgOpen(const std::function<bool()>& open) {
  namespace fs = std::filesystem;
  // One folder per test: the cases run in parallel.
  fs::path dir =
      fs::temp_directory_path() / (std::string("qz_xdg_open_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(dir);
  fs::path out = dir / "args.txt";
  fs::remove(out);
  fs::path script = dir / "xdg-open";
  {
    std::ofstream s(script);
    s << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\n/bin/mv '"
      << out.string() << ".tmp' '" << out.string() << "'\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The stand-in comes first; the rest of PATH stays, so a shell would find `touch`, and the
  // launcher starts in the working folder, where `$(touch pwned)` would leave its file.
  ::setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);
  const fs::path old_cwd = fs::current_path();
  fs::current_path(dir);
  bool started = open();
  fs::current_path(old_cwd);
  ::setenv("PATH", old_path.c_str(), 1);
  EXPECT_TRUE(started);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (started && !fs::exists(out) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(out);
  std::string args((std::istreambuf_iterator<char>(in)), {});
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  fs::remove_all(dir);
  return args;
}

// The real launcher runs `xdg-open` from PATH with the link as its only argument, so quotes and
// shell characters in the link reach it unchanged.
TEST(UrlOpenerTest, XdgOpenGetsTheLinkAsOneArgument) {
  const std::string url = "https://example.com/a?x='$(touch pwned)'&y=\"z\"";
  EXPECT_EQ(ArgumentsGivenToXdgOpen([&] { return OpenUrl(url); }), "1|" + url + "|");
}

// A file is shown by opening its folder: an absolute path, one argument, no shell.
TEST(FolderOpenerTest, XdgOpenGetsTheFileFolderAsOneArgument) {
  const std::string folder = "/tmp/a b/it's $(touch pwned)";
  EXPECT_EQ(ArgumentsGivenToXdgOpen([&] { return ShowFileInFolder(folder + "/report.json"); }),
            "1|" + folder + "|");
}

TEST(FolderOpenerTest, LauncherGetsTheAbsoluteFolder) {
  std::vector<std::string> opened;
  SetFolderLauncher([&](const std::string& folder) {
    opened.push_back(folder);
    return true;
  });
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_TRUE(ShowFileInFolder("/data/x/../y/file.bin"));
  EXPECT_TRUE(ShowFileInFolder("-rf.txt"));
  EXPECT_FALSE(ShowFileInFolder(""));
  SetFolderLauncher(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"/data/y", cwd}));
}

// A document is opened by its absolute path, one argument, no shell; only existing files.
TEST(FileOpenerTest, XdgOpenGetsTheExistingFileAsOneArgument) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "qz_file_opener it's $(touch pwned)";
  fs::create_directories(dir);
  const fs::path file = dir / "-manual \"1\".pdf";
  std::ofstream(file) << "x";
  EXPECT_EQ(ArgumentsGivenToXdgOpen([&] { return OpenFile(file.string()); }),
            "1|" + file.string() + "|");
  std::vector<std::string> opened;
  SetFileLauncher([&](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  EXPECT_TRUE(OpenFile((dir / "." / file.filename()).string()));
  EXPECT_FALSE(OpenFile((dir / "missing.pdf").string()));
  EXPECT_FALSE(OpenFile(dir.string()));
  EXPECT_FALSE(OpenFile(""));
  SetFileLauncher(nullptr);
  fs::remove_all(dir);
  EXPECT_EQ(opened, std::vector<std::string>{file.string()});
}

}  // namespace
}  // namespace qz::ui
