#include "platform/ui/url_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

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

// The real launcher runs `xdg-open` from PATH with the link as its only argument, so quotes and
// shell characters in the link reach it unchanged.
TEST(UrlOpenerTest, XdgOpenGetsTheLinkAsOneArgument) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "qz_url_opener_test";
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
  ::setenv("PATH", dir.string().c_str(), 1);
  const std::string url = "https://example.com/a?x='$(touch pwned)'&y=\"z\"";
  bool started = OpenUrl(url);
  ::setenv("PATH", old_path.c_str(), 1);
  ASSERT_TRUE(started);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(out);
  std::string args((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(args, "1|" + url + "|");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qz::ui
