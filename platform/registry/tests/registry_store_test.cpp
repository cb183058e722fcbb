#include "platform/registry/registry_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::registry {
namespace {

namespace fs = std::filesystem;
using qz::testing::ScopedEnvironment;
using qz::testing::TempDir;

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(RegistryStoreTest, CurrentUserLivesInTheUserConfigFolder) {
  TempDir home;
  ScopedEnvironment set_home("HOME", home.path().string());
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(Store::CurrentUser().File(), home.path() / ".config/qz/registry/user.reg");
  }
  ScopedEnvironment config("XDG_CONFIG_HOME", (home.path() / "cfg").string());
  EXPECT_EQ(Store::CurrentUser().File(), home.path() / "cfg/qz/registry/user.reg");
}

TEST(RegistryStoreTest, LocalMachineIsTheFirstSystemFolderHoldingAStore) {
  TempDir dirs;
  std::string list = (dirs.path() / "a").string() + ":" + (dirs.path() / "b").string();
  ScopedEnvironment config("XDG_CONFIG_DIRS", list);
  EXPECT_EQ(Store::LocalMachine().File(), dirs.path() / "a/qz/registry/machine.reg");
  Store(dirs.path() / "b/qz/registry/machine.reg").Update([](Hive& hive) { hive.Create("K"); });
  EXPECT_EQ(Store::LocalMachine().File(), dirs.path() / "b/qz/registry/machine.reg");
}

TEST(RegistryStoreTest, UpdateWritesAPrivateFileThatLoadsBack) {
  TempDir dir;
  Store store(dir.path() / "qz/registry/user.reg");
  EXPECT_TRUE(store.Load().Keys().empty());
  store.Update([](Hive& hive) { hive.Create("A\\B").Write("Secret", std::string("s")); });
  store.Update([](Hive& hive) { hive.Create("a\\b").Write("Other", std::uint32_t{7}); });

  Hive hive = store.Load();
  const Key* key = hive.Find("A\\B");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->ReadString("secret"), "s");
  EXPECT_EQ(key->ReadInteger("other"), 7u);
  EXPECT_EQ(ModeOf(store.File()), 0600u);
  EXPECT_EQ(ModeOf(dir.path() / "qz/registry"), 0700u);
  EXPECT_EQ(ModeOf(dir.path() / "qz"), 0700u);
  for (const auto& entry : fs::directory_iterator(dir.path() / "qz/registry")) {
    EXPECT_THAT(entry.path().filename().string(), ::testing::AnyOf("user.reg", "user.reg.lock"));
  }
}

TEST(RegistryStoreTest, AFailedChangeLeavesTheStoreAsItWas) {
  TempDir dir;
  Store store(dir.path() / "user.reg");
  store.Update([](Hive& hive) { hive.Create("K").Write("v", std::string("kept")); });
  EXPECT_THROW(store.Update([](Hive& hive) {
    hive.Create("K").Write("v", std::string("lost"));
    throw ERegistryError("stop");
  }),
               ERegistryError);
  EXPECT_EQ(store.Load().Find("K")->ReadString("v"), "kept");
}

TEST(RegistryStoreTest, ADamagedStoreIsReportedAndNotOverwritten) {
  TempDir dir;
  fs::path file = dir.path() / "user.reg";
  std::ofstream(file) << "QZ Registry 1\n[K]\nbroken\n";
  Store store(file);
  EXPECT_THAT([&] { store.Load(); },
              ::testing::ThrowsMessage<ERegistryError>(::testing::StrEq(
                  "Damaged registry " + file.string() + ": line 3: bad value name")));
  EXPECT_THROW(store.Update([](Hive&) {}), ERegistryError);
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "QZ Registry 1\n[K]\nbroken\n");
}

TEST(RegistryStoreTest, AnUnreadableStoreIsARegistryError) {
  TempDir dir;
  fs::create_directories(dir.path() / "user.reg");
  Store store(dir.path() / "user.reg");
  EXPECT_THROW(store.Load(), ERegistryError);
  EXPECT_THROW(store.Update([](Hive&) {}), ERegistryError);
}

}  // namespace
}  // namespace qz::registry
