// The exported functions through the shared library. The library keeps one IDE list per process,
// made on first use, so every test here shares one fake machine made before the first call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "apps/shared/tests/fake_ide.h"
#include "install/dll/setuplib.h"

namespace {

namespace fs = std::filesystem;
using qz::TPXTIDE;
using qz::testing::FakeIdeEnvironment;

// The machine every test sees, made once per process: d29 installed with a Win64 package folder
// and a product folder on its search path.
struct FakeMachine {
  FakeMachine() : root(env.Install(TPXTIDE::iDelphi29)) {
    env.SetUserValue(TPXTIDE::iDelphi29, "Library\\Win64", "Package DPL Output",
                     "$(BDS)/bpl/$(Platform)");
    qz::testing::WriteFile(root / "src/PXTClass.pas");
    env.SetUserValue(TPXTIDE::iDelphi29, "Library\\Win32", "Search Path",
                     "/a;" + (root / "src").string());
  }
  FakeIdeEnvironment env;
  fs::path root;
};

class SetupLibExportsTest : public ::testing::Test {
 protected:
  static FakeMachine& Machine() {
    static FakeMachine machine;
    return machine;
  }

  SetupLibExportsTest() : env_(Machine().env), root_(Machine().root) {}

  // The text of a buffer-returning call, asked for in the two steps an installer uses.
  template <typename Call>
  static std::u16string Text(Call call) {
    int32_t length = call(nullptr, 0);
    std::u16string text(static_cast<std::size_t>(length), u'?');
    EXPECT_EQ(call(text.data(), length), length);
    return text;
  }

  static std::u16string LastError() { return Text(GetLastError); }

  FakeIdeEnvironment& env_;
  const fs::path& root_;
};

TEST_F(SetupLibExportsTest, BufferProtocol) {
  const std::u16string key = u"Software\\Embarcadero\\BDS\\23.0";
  const auto length = static_cast<int32_t>(key.size());
  EXPECT_EQ(GetIdeRootKey(u"d29", nullptr, 100), length);

  std::u16string buffer(key.size() + 2, u'#');
  EXPECT_EQ(GetIdeRootKey(u"d29", buffer.data(), length - 1), length);
  EXPECT_EQ(buffer, std::u16string(key.size() + 2, u'#'));  // too small: nothing written
  EXPECT_EQ(GetIdeRootKey(u"d29", buffer.data(), length), length);
  EXPECT_EQ(buffer, key + u'\0' + u'#');  // text and NUL, nothing beyond
  EXPECT_EQ(GetIdeRootKey(u"d29", buffer.data(), -1), length);
  EXPECT_EQ(GetLastError(nullptr, 0), 0);
}

TEST_F(SetupLibExportsTest, ErrorsBecomeTheLastErrorText) {
  EXPECT_EQ(GetIdeRootKey(u"d99", nullptr, 0), 0);
  EXPECT_EQ(LastError(), u"Invalid IDE id: d99");
  EXPECT_EQ(LastError(), u"Invalid IDE id: d99");  // reading leaves it in place
  EXPECT_EQ(GetIdeBpl32Path(u"d28", nullptr, 0), 0);
  EXPECT_EQ(LastError(), u"IDE not installed: d28");
  EXPECT_EQ(Unzip(u"a.zip", nullptr), 0);
  EXPECT_EQ(LastError(), u"Invalid args: empty zip-path or dest-path");
  EXPECT_EQ(IsIdeRunning(u"d28"), 0);
  EXPECT_EQ(GetLastError(nullptr, 0), 0);  // not installed is no error
  EXPECT_EQ(CleanupIde(nullptr, nullptr), 0);
  EXPECT_EQ(LastError(), u"Invalid IDE id: ");
}

TEST_F(SetupLibExportsTest, AnswersAboutTheInstalledIde) {
  EXPECT_EQ(Text(GetInstalledIdes), u"d29");
  auto bpl64 = [](char16_t* b, int32_t s) { return GetIdeBpl64Path(u"d29", b, s); };
  std::string expected = (root_ / "bpl/Win64").string();
  EXPECT_EQ(Text(bpl64), std::u16string(expected.begin(), expected.end()));
  auto bpl64x = [](char16_t* b, int32_t s) { return GetIdeBpl64XPath(u"d29", b, s); };
  EXPECT_EQ(Text(bpl64x), u"");
  EXPECT_EQ(GetLastError(nullptr, 0), 0);
  EXPECT_EQ(IsIdeRunning(u"d29"), 0);
}

std::vector<std::u16string>* g_progress = nullptr;

void OnProgress(const char16_t* text) {
  g_progress->push_back(text == nullptr ? u"<nil>" : std::u16string(text));
}

TEST_F(SetupLibExportsTest, CleanupReportsThroughTheCallback) {
  std::vector<std::u16string> lines;
  g_progress = &lines;
  EXPECT_EQ(CleanupIde(u"d29", OnProgress), 1);
  g_progress = nullptr;
  EXPECT_EQ(lines.front(), u"Searching for PXT packages files");
  std::string removed =
      "Remove path from [Library\\Win32>Search Path]: " + (root_ / "src").string();
  EXPECT_THAT(lines, ::testing::Contains(std::u16string(removed.begin(), removed.end())));
  EXPECT_EQ(env_.UserValue(TPXTIDE::iDelphi29, "Library\\Win32", "Search Path"), "/a");
  EXPECT_EQ(CleanupIde(u"d29", nullptr), 1);
}

// An export that failed inside the callback left its error behind a CleanupIde that returned 1.
TEST_F(SetupLibExportsTest, CleanupLeavesNoErrorOfItsCallback) {
  EXPECT_EQ(
      CleanupIde(u"d29", [](const char16_t*) { EXPECT_EQ(GetIdeRootKey(u"d99", nullptr, 0), 0); }),
      1);
  EXPECT_EQ(GetLastError(nullptr, 0), 0);
}

// A surrogate without its pair became U+FFFD, so "x" with a lone high and "x" with a lone low
// surrogate both named the user's "x<U+FFFD>" files, and every call returned 1. Two low
// surrogates are no pair either.
TEST_F(SetupLibExportsTest, UnpairedSurrogatesAreRefusedNamingTheArgument) {
  fs::path list = env_.Root() / "packs.txt";
  qz::testing::WriteFile(list, "d29;core;PXTCore;{G1};w32\n");
  const std::string list_text = list.string(), dest_text = (env_.Root() / "surrogates").string();
  const std::u16string list_path(list_text.begin(), list_text.end());
  const std::u16string dest(dest_text.begin(), dest_text.end());
  const std::string zip = std::string(QZ_SETUP_TEST_DATA) + "/bsdtar.zip";
  const std::u16string zip_path(zip.begin(), zip.end());
  const auto with = [](std::u16string text, std::initializer_list<char16_t> units) {
    text.append(units);
    return text;
  };
  const auto gen_proj_groups = [&](const std::u16string& base) {
    return GenProjGroups(u"d29", u"core", list_path.c_str(), dest.c_str(), base.c_str());
  };
  struct Row {
    std::u16string name;
    std::function<int32_t(const std::u16string& text)> call;
    std::u16string error;
  };
  const Row rows[] = {
      {with(u"x", {0xD800}), gen_proj_groups, u"Invalid base_name: unpaired UTF-16 surrogate"},
      {with(u"x", {0xDFFF}), gen_proj_groups, u"Invalid base_name: unpaired UTF-16 surrogate"},
      {with(u"x", {0xD800, u'y'}), gen_proj_groups,
       u"Invalid base_name: unpaired UTF-16 surrogate"},
      {with(u"x", {0xDC00, 0xDC00}), gen_proj_groups,
       u"Invalid base_name: unpaired UTF-16 surrogate"},
      {with(dest, {0xDC00}),
       [&](const std::u16string& to) { return Unzip(zip_path.c_str(), to.c_str()); },
       u"Invalid dest_dir: unpaired UTF-16 surrogate"},
      {with(dest, {0xDBFF}), [&](const std::u16string& path) { return ReadConfig(path.c_str()); },
       u"Invalid path: unpaired UTF-16 surrogate"},
      {with(u"d29", {0xDC00}),
       [&](const std::u16string& id) { return GetIdeRootKey(id.c_str(), nullptr, 0); },
       u"Invalid id: unpaired UTF-16 surrogate"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name.begin(), row.name.end()));
    EXPECT_EQ(row.call(row.name), 0);
    EXPECT_EQ(LastError(), row.error);
  }
  EXPECT_FALSE(fs::exists(dest_text));  // nothing made under any name
  EXPECT_FALSE(fs::exists(dest_text + "\xef\xbf\xbd"));

  // A pair is a character like any other.
  const std::u16string paired = with(u"x", {0xD83D, 0xDE00});
  EXPECT_EQ(gen_proj_groups(paired), 1);
  EXPECT_TRUE(fs::exists(fs::path(dest_text) / "x\xf0\x9f\x98\x80_d29.groupproj"));
}

TEST_F(SetupLibExportsTest, ConfigurationAndProjectGroups) {
  fs::path config = env_.Root() / "setup.json";
  qz::testing::WriteFile(config, "{\"products\":\"QZ;PXT \xc3\xa9\",\"ides\":\"d29\"}");
  std::string path = config.string();
  EXPECT_EQ(ReadConfig(std::u16string(path.begin(), path.end()).c_str()), 1);
  EXPECT_EQ(Text(GetConfigProducts), u"QZ;PXT \u00e9");
  EXPECT_EQ(Text(GetConfigIdes), u"d29");
  EXPECT_EQ(ReadConfig(u"/nonexistent/setup.json"), 0);
  EXPECT_EQ(LastError(),
            u"Cannot open file \"/nonexistent/setup.json\": No such file or directory");
  EXPECT_EQ(GetConfigIdes(nullptr, 0), 0);
  // A FIFO is read as no file (never waited on), and the last error says so.
  const fs::path fifo = env_.Root() / "setup.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string fifo_path = fifo.string();
  EXPECT_EQ(ReadConfig(std::u16string(fifo_path.begin(), fifo_path.end()).c_str()), 0);
  const std::string fifo_error = "Cannot open file \"" + fifo_path + "\": Not a regular file";
  EXPECT_EQ(LastError(), std::u16string(fifo_error.begin(), fifo_error.end()));

  fs::path list = env_.Root() / "packs.txt";
  qz::testing::WriteFile(list, "d29;core;PXTCore;{G1};w32\n");
  std::string list_path = list.string(), dest = (env_.Root() / "groups").string();
  EXPECT_EQ(
      GenProjGroups(u"d29", u"core", std::u16string(list_path.begin(), list_path.end()).c_str(),
                    std::u16string(dest.begin(), dest.end()).c_str(), u"pxt"),
      1);
  EXPECT_TRUE(fs::exists(fs::path(dest) / "pxt_d29.groupproj"));
  EXPECT_TRUE(fs::exists(fs::path(dest) / "pxt_b29.groupproj"));
}

}  // namespace
