/*
 * Exercises keys opened on a temporary registry store, checking both what a key reports after its
 * own changes and what a second open of the same path finds. Writable keys come from the store and
 * create their path; read-only ones come from the store or from an already loaded Hive, and are
 * empty optionals when the path is missing. Each test gets its own directory and store from the
 * fixture, so no state passes between tests.
 */
#include "platform/registry/registry_key.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace qz::registry {
namespace {

using qz::testing::TempDir;

constexpr char kClassKey[] = "SOFTWARE\\Example\\APIExplorer\\TQZGDrive";

class RegistryKeyTest : public ::testing::Test {
 protected:
  TempDir dir_;
  Store store_{dir_.path() / "registry" / "user.reg"};
};

TEST_F(RegistryKeyTest, WritesReachTheStoreAndTheOpenView) {
  RegistryKey key = RegistryKey::OpenForWriting(store_, kClassKey);
  EXPECT_FALSE(key.ReadOnly());
  key.WriteString("ClientId", "client");
  key.WriteString("RedirectUrl", "");
  key.WriteBinary("Token", {1, 2, 3});
  EXPECT_EQ(key.ReadString("clientid"), "client");  // names ignore case
  // An empty string is a stored value, distinct from the nullopt that a missing name gives.
  EXPECT_EQ(key.ReadString("RedirectUrl"), "");
  EXPECT_EQ(key.ReadString("ApiKey"), std::nullopt);
  EXPECT_TRUE(key.DeleteValue("Token"));
  EXPECT_FALSE(key.DeleteValue("Token"));
  EXPECT_EQ(key.ValueNames(), (std::vector<std::string>{"ClientId", "RedirectUrl"}));

  // Opened after the writes, so what it sees has come through the store rather than from key's own
  // view.
  std::optional<RegistryKey> read = RegistryKey::OpenReadOnly(store_, kClassKey);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->ReadOnly());
  EXPECT_EQ(read->ReadString("ClientId"), "client");
  EXPECT_FALSE(read->ValueExists("Token"));
  EXPECT_THROW(read->WriteString("ClientId", "x"), ERegistryError);
  EXPECT_THROW(read->ReadBinary("ClientId"), ERegistryError);  // a string, not binary
}

TEST_F(RegistryKeyTest, MissingKeysOpenOnlyForWriting) {
  EXPECT_FALSE(RegistryKey::OpenReadOnly(store_, kClassKey).has_value());  // no store at all
  // The returned key is dropped: opening for writing is enough to create the path. The store now
  // exists, so the next check covers a missing key rather than a missing store.
  RegistryKey::OpenForWriting(store_, "SOFTWARE\\Other");
  EXPECT_FALSE(RegistryKey::OpenReadOnly(store_, kClassKey).has_value());
  RegistryKey::OpenForWriting(store_, kClassKey);
  EXPECT_TRUE(RegistryKey::OpenReadOnly(store_, kClassKey).has_value());
}

// One load of the hive serves every key read from it.
TEST_F(RegistryKeyTest, OneSnapshotServesManyKeys) {
  RegistryKey::OpenForWriting(store_, "APIExplorer\\A").WriteString("ClientId", "a");
  RegistryKey::OpenForWriting(store_, "APIExplorer\\B").WriteString("ClientId", "b");
  auto hive = std::make_shared<const Hive>(store_.Load());
  // Changes the store after the snapshot was taken; the read of A below must still give "a".
  RegistryKey::OpenForWriting(store_, "APIExplorer\\A").WriteString("ClientId", "changed");
  EXPECT_EQ(RegistryKey::OpenReadOnly(hive, "APIExplorer\\A")->ReadString("ClientId"), "a");
  EXPECT_EQ(RegistryKey::OpenReadOnly(hive, "APIExplorer\\B")->ReadString("ClientId"), "b");
  EXPECT_FALSE(RegistryKey::OpenReadOnly(hive, "APIExplorer\\C").has_value());
  std::optional<RegistryKey> parent = RegistryKey::OpenReadOnly(hive, "APIExplorer");
  ASSERT_TRUE(parent.has_value());
  EXPECT_EQ(parent->SubKeyNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(parent->OpenSubKeyReadOnly("b")->ReadString("ClientId"), "b");
}

TEST_F(RegistryKeyTest, NumberedListIsReplacedWholeAndReadToTheFirstGap) {
  RegistryKey key = RegistryKey::OpenForWriting(store_, kClassKey);
  EXPECT_TRUE(key.ReadNumberedList("Scopes").empty());
  key.WriteNumberedList("Scopes", {"drive", "drive.file", "drive.appdata"});
  // Shorter than the first list, so a value "2" left behind would show in the names checked below.
  key.WriteNumberedList("Scopes", {"email", "profile"});
  EXPECT_EQ(key.ReadNumberedList("Scopes"), (std::vector<std::string>{"email", "profile"}));
  std::optional<RegistryKey> scopes =
      RegistryKey::OpenReadOnly(store_, std::string(kClassKey) + "\\Scopes");
  ASSERT_TRUE(scopes.has_value());
  EXPECT_EQ(scopes->ValueNames(), (std::vector<std::string>{"0", "1"}));

  // Leaves values 0, 1 and 3: reading stops at the missing 2, so "after a gap" is not returned.
  store_.Update([](Hive& hive) {
    Key& list = hive.Create(std::string(kClassKey) + "\\Scopes");
    list.Write("3", std::string("after a gap"));
  });
  EXPECT_EQ(RegistryKey::OpenReadOnly(store_, kClassKey)->ReadNumberedList("Scopes"),
            (std::vector<std::string>{"email", "profile"}));
  EXPECT_TRUE(key.DeleteSubKey("Scopes"));
  EXPECT_FALSE(key.SubKeyExists("Scopes"));
  EXPECT_FALSE(RegistryKey::OpenReadOnly(store_, kClassKey)->SubKeyExists("Scopes"));
  EXPECT_FALSE(key.DeleteSubKey("Scopes"));
  // A path is refused with an exception, while a single missing name just returns false.
  EXPECT_THROW(key.DeleteSubKey("a\\b"), ERegistryError);
}

}  // namespace
}  // namespace qz::registry
