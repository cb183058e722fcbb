#include "platform/registry/protected_values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/in_child.h"
#include "tests/support/read_faults.h"
#include "tests/support/sanitizer_build.h"
#include "tests/support/temp_dir.h"

namespace qz::registry {
namespace {

namespace fs = std::filesystem;
using qz::testing::TempDir;

constexpr char kDriveKey[] = "SOFTWARE\\Example\\APIExplorer\\TQZGDrive";
constexpr char kBoxKey[] = "SOFTWARE\\Example\\APIExplorer\\TQZBoxNet";

class ProtectedValuesTest : public ::testing::Test {
 protected:
  RegistryKey Open(const char* path) { return RegistryKey::OpenForWriting(store_, path); }
  mode_t KeyFileMode() {
    struct stat info {};
    EXPECT_EQ(::stat(values_.KeyFile().c_str(), &info), 0);
    return info.st_mode & 07777;
  }

  TempDir dir_;
  Store store_{dir_.path() / "registry" / "user.reg"};
  ProtectedValues values_{store_};
};

TEST_F(ProtectedValuesTest, RoundTripKeepsNoPlainTextInTheStore) {
  RegistryKey key = Open(kDriveKey);
  values_.WriteText(key, "Secret", "s3cr\xC3\xA9t");  // UTF-16 inside
  values_.Write(key, "Token", {0, 1, 2, 250});
  EXPECT_EQ(values_.KeyFile(), dir_.path() / "registry" / "user.key");
  EXPECT_EQ(KeyFileMode(), 0600u);
  EXPECT_EQ(fs::file_size(values_.KeyFile()), 32u);

  std::optional<RegistryKey> read = RegistryKey::OpenReadOnly(store_, kDriveKey);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(values_.ReadText(*read, "secret"), "s3cr\xC3\xA9t");  // names ignore case
  EXPECT_EQ(values_.Read(*read, "Token"), (Binary{0, 1, 2, 250}));
  EXPECT_EQ(values_.Read(*read, "ApiKey"), std::nullopt);

  const Binary stored = *read->ReadBinary("Secret");
  const std::u16string wide = u"s3cr\u00E9t";
  const std::string as_bytes(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
  EXPECT_EQ(std::string(stored.begin(), stored.end()).find(as_bytes), std::string::npos);
  // A second sealing of the same text differs (fresh nonce).
  values_.WriteText(key, "Secret", "s3cr\xC3\xA9t");
  EXPECT_NE(*RegistryKey::OpenReadOnly(store_, kDriveKey)->ReadBinary("Secret"), stored);
}

TEST_F(ProtectedValuesTest, TamperedForeignOrMovedValuesReadAbsent) {
  RegistryKey drive = Open(kDriveKey);
  RegistryKey box = Open(kBoxKey);
  values_.WriteText(drive, "ApiKey", "AIza-key");
  const Binary sealed = *drive.ReadBinary("ApiKey");

  for (std::size_t i = 0; i < sealed.size(); i += 7) {  // any flipped byte: magic, nonce, body, tag
    SCOPED_TRACE(i);
    Binary tampered = sealed;
    tampered[i] ^= 0x01;
    drive.WriteBinary("Copy", tampered);
    EXPECT_EQ(values_.Unprotect(kDriveKey, "ApiKey", tampered), std::nullopt);
  }
  EXPECT_EQ(values_.Unprotect(kDriveKey, "ApiKey", Binary(sealed.begin(), sealed.end() - 1)),
            std::nullopt);
  EXPECT_EQ(values_.Unprotect(kDriveKey, "ApiKey", {}), std::nullopt);

  drive.WriteBinary("Secret", sealed);  // another name
  box.WriteBinary("ApiKey", sealed);    // another key
  EXPECT_EQ(values_.ReadText(drive, "Secret"), std::nullopt);
  EXPECT_EQ(values_.ReadText(box, "ApiKey"), std::nullopt);
  drive.WriteString("ClientId", "plain");  // not sealed at all
  EXPECT_EQ(values_.Read(drive, "ClientId"), std::nullopt);
  // The path's letter case and outer separators do not matter.
  EXPECT_EQ(values_.Unprotect("\\software\\EXAMPLE\\apiexplorer\\tqzgdrive\\", "APIKEY", sealed),
            values_.Read(drive, "ApiKey"));
  EXPECT_TRUE(values_.Read(drive, "ApiKey").has_value());

  // Sealed under another store's key.
  TempDir other_dir;
  Store other(other_dir.path() / "user.reg");
  RegistryKey elsewhere = RegistryKey::OpenForWriting(other, kDriveKey);
  ProtectedValues other_values(other);
  other_values.WriteText(elsewhere, "ApiKey", "AIza-key");
  EXPECT_EQ(values_.Unprotect(kDriveKey, "ApiKey", *elsewhere.ReadBinary("ApiKey")), std::nullopt);
}

TEST_F(ProtectedValuesTest, MissingKeyFileReadsAbsentAndIsMadeAnewOnWriting) {
  RegistryKey key = Open(kDriveKey);
  values_.WriteText(key, "ApiKey", "AIza-key");
  fs::remove(values_.KeyFile());
  EXPECT_EQ(values_.ReadText(key, "ApiKey"), std::nullopt);
  EXPECT_FALSE(fs::exists(values_.KeyFile()));  // reading makes no key
  values_.WriteText(key, "ApiKey", "new");
  EXPECT_EQ(values_.ReadText(key, "ApiKey"), "new");
}

TEST_F(ProtectedValuesTest, KeyFileOpenToOthersOrALinkIsRefused) {
  RegistryKey key = Open(kDriveKey);
  values_.WriteText(key, "ApiKey", "AIza-key");
  for (mode_t mode : {0640, 0604, 0620, 0700 | 0004}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(values_.KeyFile().c_str(), mode), 0);
    EXPECT_EQ(values_.ReadText(key, "ApiKey"), std::nullopt);
    EXPECT_THROW(values_.WriteText(key, "ApiKey", "x"), ERegistryError);
  }
  ASSERT_EQ(::chmod(values_.KeyFile().c_str(), 0600), 0);
  EXPECT_EQ(values_.ReadText(key, "ApiKey"), "AIza-key");

  const fs::path real = dir_.path() / "elsewhere.key";
  fs::rename(values_.KeyFile(), real);
  fs::create_symlink(real, values_.KeyFile());
  EXPECT_EQ(values_.ReadText(key, "ApiKey"), std::nullopt);
  EXPECT_THROW(values_.WriteText(key, "ApiKey", "x"), ERegistryError);
}

// A key file that is there but could not be read (here: no descriptor left) made every protected
// value read as absent, and the explorer went on to save its empty secrets over them.
TEST_F(ProtectedValuesTest, KeyFileThatCannotBeReadIsAnErrorNotAnAbsentValue) {
  // The undefined-behaviour checker of the sanitizer builds opens a pipe the first time it meets a
  // type, and takes one it could not look at for a bad one: with no descriptor left, it reports
  // the folder walk's own exception. There the test is left to the other builds.
  if (qz::testing::kSanitizerBuild) GTEST_SKIP() << "needs descriptors the checker takes";
  RegistryKey key = Open(kDriveKey);
  values_.WriteText(key, "ApiKey", "AIza-key");
  const std::string outcome = qz::testing::InChild([&] {
    qz::testing::OutOfDescriptors out;
    return values_.ReadText(key, "ApiKey").value_or("absent");
  });
  EXPECT_THAT(outcome, ::testing::StartsWith("threw: Cannot use "));
  EXPECT_THAT(outcome, ::testing::EndsWith(": Too many open files"));
  EXPECT_EQ(values_.ReadText(key, "ApiKey"), "AIza-key");
}

// Root run with a user's HOME followed the user's ~/.config/qz to a third user's config folder and
// made a key there; the key is reached as the store is, through no other user's link.
TEST(ProtectedValuesOwnerTest, KeyIsNotMadeThroughAnotherUsersLink) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act for other users";
  constexpr uid_t kUser = 65534, kThirdUser = 65533;
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path config = dir.path() / "home/.config", third = dir.path() / "third/qz/registry";
  fs::create_directories(config);
  fs::create_directories(third);
  for (const fs::path& folder : {config.parent_path(), config}) {
    ASSERT_EQ(::chown(folder.c_str(), kUser, kUser), 0);
  }
  for (const fs::path& folder : {third.parent_path(), third}) {
    ASSERT_EQ(::chown(folder.c_str(), kThirdUser, kThirdUser), 0);
  }
  fs::create_symlink(third.parent_path(), config / "qz");
  ASSERT_EQ(::lchown((config / "qz").c_str(), kUser, kUser), 0);
  const Store store(config / "qz/registry/user.reg");
  EXPECT_THROW(ProtectedValues(store).Protect(kDriveKey, "ApiKey", {1, 2, 3}), ERegistryError);
  EXPECT_TRUE(fs::is_empty(third));
}

// An installer run as root with a user's HOME (as sudo keeps it) refused the key that the user's
// own runs had made, and made a key of root's in the user's folder that the user's runs then
// refused, so every protected value read as absent. The key is the store's owner's, as the store.
TEST(ProtectedValuesOwnerTest, RootAndTheUserShareTheUsersKey) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act for another user";
  constexpr uid_t kUser = 65534;
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path home = dir.path() / "home";
  fs::create_directory(home);
  ASSERT_EQ(::chown(home.c_str(), kUser, kUser), 0);
  const Store store(home / ".config/qz/registry/user.reg");
  // A run of the user's: writes `text` as "Written" unless it is empty, reads "Written" back.
  const auto users_run = [&](const std::string& text) {
    return qz::testing::InChild([&] {
      if (::setgid(kUser) != 0 || ::setuid(kUser) != 0) return std::string("no setuid");
      ProtectedValues values(store);
      RegistryKey key = RegistryKey::OpenForWriting(store, kDriveKey);
      if (!text.empty()) values.WriteText(key, "Written", text);
      return values.ReadText(key, "Written").value_or("absent");
    });
  };
  ASSERT_EQ(users_run("the user's"), "the user's");

  ProtectedValues values(store);
  RegistryKey key = RegistryKey::OpenForWriting(store, kDriveKey);
  EXPECT_EQ(values.ReadText(key, "Written"), "the user's");
  values.WriteText(key, "Written", "root's");
  EXPECT_EQ(users_run(""), "root's");

  fs::remove(values.KeyFile());  // made anew by root
  values.WriteText(key, "Written", "root's again");
  struct stat info {};
  ASSERT_EQ(::lstat(values.KeyFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kUser);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(users_run(""), "root's again");
}

}  // namespace
}  // namespace qz::registry
