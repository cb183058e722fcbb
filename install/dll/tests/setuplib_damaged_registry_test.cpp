// The exports with a damaged registry store, in a process of their own: the library builds its
// IDE list once per process, when an export first needs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/shared/tests/fake_ide.h"
#include "install/dll/setuplib.h"
#include "platform/rtl/utf16.h"

namespace {

namespace fs = std::filesystem;
using qz::TPXTIDE;
using qz::testing::ReadFile;
using qz::testing::WriteFile;
using ::testing::StartsWith;

std::u16string U(const std::string& text) { return qz::rtl::Utf8ToUtf16(text); }

std::string LastError() {
  std::u16string text(static_cast<std::size_t>(GetLastError(nullptr, 0)), u'?');
  GetLastError(text.data(), static_cast<int32_t>(text.size()));
  return qz::rtl::Utf16ToUtf8(text);
}

// A damaged store fails only the exports that need the IDE list, and the list is built
// once the store reads again.
TEST(SetupLibDamagedRegistryTest, OnlyTheExportsThatNeedTheIdesFail) {
  qz::testing::FakeIdeEnvironment env;
  env.Install(TPXTIDE::iDelphi29);
  const fs::path user_store = env.User().File(), machine_store = env.Machine().File();
  const std::string machine = ReadFile(machine_store);
  WriteFile(user_store,
            "QZ Registry 1\n[Software\\Embarcadero\\BDS\\23.0\\Library\\Win32]\n"
            "\"Search Path\"=\"unterminated\n");

  for (bool machine_damaged : {false, true}) {
    SCOPED_TRACE(machine_damaged ? "garbage machine store" : "damaged user store");
    if (machine_damaged) {
      fs::remove(user_store);
      WriteFile(machine_store, std::string("\x01\x02garbage\xff", 11));
    }
    const std::string damaged =
        "Damaged registry " + (machine_damaged ? machine_store : user_store).string() + ": ";

    const fs::path config = env.Root() / "setup.json";
    WriteFile(config, R"({"products":"QZ","ides":"d29"})");
    EXPECT_EQ(ReadConfig(U(config).c_str()), 1) << LastError();
    EXPECT_EQ(GetConfigProducts(nullptr, 0), 2) << LastError();
    EXPECT_EQ(GetConfigIdes(nullptr, 0), 3) << LastError();
    const fs::path dest = env.Root() / "unzipped";
    const std::string zip = std::string(QZ_SETUP_TEST_DATA) + "/bsdtar.zip";
    EXPECT_EQ(Unzip(U(zip).c_str(), U(dest).c_str()), 1) << LastError();
    EXPECT_EQ(ReadFile(dest / "sub/b.txt"), "world\n");
    const fs::path list = env.Root() / "packs.txt";
    WriteFile(list, "d29;core;PXTCore;{G1};w32\n");
    EXPECT_EQ(
        GenProjGroups(u"d29", u"core", U(list).c_str(), U(env.Root() / "groups").c_str(), u"pxt"),
        1)
        << LastError();

    EXPECT_EQ(GetInstalledIdes(nullptr, 0), 0);
    EXPECT_THAT(LastError(), StartsWith(damaged));
    EXPECT_EQ(GetIdeRootKey(u"d29", nullptr, 0), 0);
    EXPECT_THAT(LastError(), StartsWith(damaged));
    EXPECT_EQ(CleanupIde(u"d29", nullptr), 0);
    EXPECT_THAT(LastError(), StartsWith(damaged));
  }

  WriteFile(machine_store, machine);
  std::u16string ides(3, u'?');
  EXPECT_EQ(GetInstalledIdes(ides.data(), 3), 3) << LastError();
  EXPECT_EQ(ides, u"d29");
}

}  // namespace
