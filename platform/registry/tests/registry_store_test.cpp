#include "platform/registry/registry_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "tests/support/call_hook.h"
#include "tests/support/in_child.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::registry {
namespace {

namespace fs = std::filesystem;
using qz::testing::ExchangeEntries;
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

// What the store reads or locks is a regular file of the store's owner within a size bound,
// never a link, FIFO or device put in its place: a FIFO hung every export, a link to /dev/zero
// read until memory ran out, and a planted lock link made root create the file it named. Each row
// runs in a child with a time limit, so a store that blocks fails instead of hanging.
TEST(RegistryStoreTest, PlantedStoresAndLocksAreRefused) {
  constexpr uid_t kOtherUser = 65534;
  struct Row {
    const char* name;
    bool update;  // else load
    bool needs_root;
    std::function<void(const fs::path& store)> plant;
    std::string reason;  // after the path; empty: the store is read
  };
  const auto good_store = [](const fs::path& path) {
    Store(path).Update([](Hive& hive) { hive.Create("K"); });
  };

  const Row kRows[] = {
      {"a FIFO as the store", false, false,
       [](const fs::path& store) { ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0); },
       "Not a regular file"},
      {"a link to /dev/zero as the store", false, false,
       [](const fs::path& store) { fs::create_symlink("/dev/zero", store); },
       "Too many levels of symbolic links"},
      {"a link to a store", false, false,
       [&](const fs::path& store) {
         good_store(store.parent_path() / "other.reg");
         fs::create_symlink(store.parent_path() / "other.reg", store);
       },
       "Too many levels of symbolic links"},
      {"a store others may write", false, false,
       [&](const fs::path& store) {
         good_store(store);
         fs::permissions(store, fs::perms::others_write, fs::perm_options::add);
       },
       "Writable by other users"},
      {"another user's store", false, true,
       [&](const fs::path& store) {
         good_store(store);
         ASSERT_EQ(::chown(store.c_str(), kOtherUser, kOtherUser), 0);
       },
       "Owned by another user"},
      {"a store one byte over the bound", false, false,
       [](const fs::path& store) {
         std::ofstream(store) << "QZ Registry 1\n";
         fs::resize_file(store, Store::kMaxBytes + 1);
       },
       "File too large"},
      {"a store at the bound is read", false, false,
       [](const fs::path& store) {
         std::ofstream(store) << "QZ Registry 1\n[K]\n";
         fs::resize_file(store, Store::kMaxBytes);  // NUL bytes: read whole, then found damaged
         fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
       },
       ""},
      {"a link as the lock", true, false,
       [](const fs::path& store) {
         fs::create_symlink(store.parent_path() / "made", store.string() + ".lock");
       },
       "Not a regular file (a symbolic link)"},
      {"a FIFO as the lock", true, false,
       [](const fs::path& store) {
         ASSERT_EQ(::mkfifo((store.string() + ".lock").c_str(), 0600), 0);
       },
       "Not a regular file (a FIFO)"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    if (row.needs_root && ::geteuid() != 0) continue;
    TempDir dir;
    const fs::path file = dir.path() / "user.reg";
    row.plant(file);
    const std::string outcome = qz::testing::InChild(
        [&] {
          Store store(file);
          if (row.update) {
            store.Update([](Hive& hive) { hive.Create("K"); });
          } else {
            store.Load();
          }
          return std::string();
        },
        10);
    if (row.reason.empty()) {
      EXPECT_THAT(outcome, ::testing::StartsWith("threw: Damaged registry " + file.string()));
    } else if (row.update) {
      EXPECT_EQ(outcome, "threw: Cannot lock registry " + file.string() + ".lock: " + row.reason);
    } else {
      EXPECT_EQ(outcome, "threw: Cannot open file \"" + file.string() + "\". " + row.reason);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "made")));
  }
}

// Without /proc (a container or chroot that did not mount it) the store's folder was not reached
// through its descriptor: Load gave an empty store as if there were no file, and Update named its
// lock file "No such file or directory". Both name the folder and why.
TEST(RegistryStoreTest, AStoreWithoutProcIsRefusedNamingWhy) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount";
  TempDir dir;
  Store store(dir.path() / "qz/registry/user.reg");
  store.Update([](Hive& hive) { hive.Create("K"); });
  const std::string outcome = qz::testing::InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("qz-test", "/proc", "tmpfs", 0, nullptr) != 0) {
      return std::string("no mount");
    }
    std::string seen;
    for (const std::function<void()>& use :
         {std::function<void()>([&] { store.Load(); }),
          std::function<void()>([&] { store.Update([](Hive&) {}); })}) {
      try {
        use();
        seen += "done\n";
      } catch (const ERegistryError& error) {
        seen += std::string(error.what()) + "\n";
      }
    }
    return seen;
  });
  if (outcome == "no mount") GTEST_SKIP() << "may not mount";
  const std::string refusal = "Cannot use registry folder " +
                              (dir.path() / "qz/registry").string() +
                              ": Not reached through /proc/self/fd (is /proc mounted?)\n";
  EXPECT_EQ(outcome, refusal + refusal);
}

// A FIFO put at the store's name between Update's load and its write made the write wait for ever
// for a reader, holding the lock, and every other process's Update with it.
TEST(RegistryStoreTest, UpdateReplacesAFifoPutAtTheStoreMeanwhile) {
  TempDir dir;
  Store store(dir.path() / "user.reg");
  store.Update([](Hive& hive) { hive.Create("K"); });
  const std::string outcome = qz::testing::InChild(
      [&] {
        store.Update([&](Hive& hive) {
          fs::remove(store.File());
          if (::mkfifo(store.File().c_str(), 0600) != 0) throw std::runtime_error("no FIFO");
          hive.Create("K").Write("v", std::string("written"));
        });
        return std::string("updated");
      },
      10);
  EXPECT_EQ(outcome, "updated");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store.File())));
  EXPECT_EQ(store.Load().Find("K")->ReadString("v"), "written");
}

// Root run with a user's HOME (as sudo keeps it) followed the user's ~/.config/qz to root's own
// folders and made a store there, or to a third user's config folder and rewrote that store. A
// link above the store is followed only when root or the store's owner owns it.
TEST(RegistryStoreTest, LinksAboveTheStoreOfAnotherUserAreNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act for other users";
  constexpr uid_t kUser = 65534, kThirdUser = 65533;
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const auto folder_of = [&](const char* name, uid_t owner) {
    const fs::path folder = dir.path() / name;
    fs::create_directories(folder);
    EXPECT_EQ(::chown(folder.c_str(), owner, owner), 0);
    return folder;
  };
  const fs::path config = folder_of("home/.config", kUser);
  EXPECT_EQ(::chown(config.parent_path().c_str(), kUser, kUser), 0);
  struct Row {
    const char* name;
    fs::path target;  // what the user's ~/.config/qz names
    uid_t link_owner;
    bool followed;
  };
  const Row rows[] = {
      {"the user's link to root's folder", folder_of("roots", 0), kUser, false},
      {"the user's link to a third user's folder", folder_of("third/qz", kThirdUser), kUser, false},
      {"the user's link to the user's folder", folder_of("home/dotfiles/qz", kUser), kUser, true},
      {"root's link to the user's folder", folder_of("home/elsewhere/qz", kUser), 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path link = config / "qz";
    fs::remove(link);
    fs::create_symlink(row.target, link);
    ASSERT_EQ(::lchown(link.c_str(), row.link_owner, row.link_owner), 0);
    Store store(link / "registry/user.reg");
    const auto update = [&] { store.Update([](Hive& hive) { hive.Create("K"); }); };
    if (row.followed) {
      update();
      EXPECT_NE(store.Load().Find("K"), nullptr);
      struct stat info {};
      ASSERT_EQ(::stat(store.File().c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, kUser);
    } else {
      const std::string refusal = "Cannot use registry " + store.File().string() + ": " +
                                  link.string() + " is a link of another user";
      EXPECT_THAT(update, ::testing::ThrowsMessage<ERegistryError>(refusal));
      EXPECT_THAT([&] { store.Load(); }, ::testing::ThrowsMessage<ERegistryError>(refusal));
      EXPECT_TRUE(fs::is_empty(row.target));
    }
  }
}

// The folders above the store were checked, then used by their names: a user who swapped
// ~/.config/qz for a link to one of root's folders between Update's check and its write had root
// write the store there. Lock, load and write go through the folder opened once.
TEST(RegistryStoreTest, AFolderSwappedForALinkMeanwhileChangesNothing) {
  TempDir dir;
  const fs::path config = dir.path() / "home/.config", elsewhere = dir.path() / "roots";
  fs::create_directories(config);
  fs::create_directories(elsewhere);
  Store store(config / "qz/registry/user.reg");
  store.Update([](Hive& hive) { hive.Create("K"); });
  store.Update([&](Hive& hive) {
    fs::rename(config / "qz", config / "moved");
    fs::create_symlink(elsewhere, config / "qz");
    hive.Create("K").Write("v", std::string("after the swap"));
  });
  EXPECT_TRUE(fs::is_empty(elsewhere));
  const Hive moved = Store(config / "moved/registry/user.reg").Load();
  EXPECT_EQ(moved.Find("K")->ReadString("v"), "after the swap");
}

// The store's owner is read from its folder, which is then opened one name at a time: a folder
// swapped for another user's in between (right after that read, here) had root write its own
// store into that user's folder. What the walk opened must be the owner's; a folder of the same
// owner swapped in is used.
TEST(RegistryStoreTest, AFolderSwappedAfterItsOwnerWasReadMustStillBeTheOwners) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act for other users";
  constexpr uid_t kOtherUser = 65534;
  struct Row {
    const char* name;
    uid_t swapped_in_owner;
    bool refused;
  };
  constexpr Row kRows[] = {
      {"another user's folder", kOtherUser, true},
      {"a folder of the same owner", 0, false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const fs::path folder = dir.path() / "registry", other = dir.path() / "other";
    fs::create_directories(folder);
    fs::create_directories(other);
    ASSERT_EQ(::chown(other.c_str(), row.swapped_in_owner, row.swapped_in_owner), 0);
    Store store(folder / "user.reg");
    const auto update = [&] { store.Update([](Hive& hive) { hive.Create("K"); }); };
    const std::string refusal =
        "Cannot use registry folder " + folder.string() + ": Owned by another user";
    {
      const qz::testing::ScopedCallHook hook(folder, [&] { ExchangeEntries(folder, other); });
      if (row.refused) {
        EXPECT_THAT(update, ::testing::ThrowsMessage<ERegistryError>(refusal));
      } else {
        update();
      }
      EXPECT_TRUE(hook.Fired());
    }
    EXPECT_EQ(fs::is_empty(folder), row.refused);  // the folder swapped in
    EXPECT_TRUE(fs::is_empty(other));              // the folder whose owner was read
  }
}

// An installer run as root with a user's HOME (as sudo keeps it) leaves that user's store, its
// lock and the folders it made the user's, so the user's own runs still read and write it.
TEST(RegistryStoreTest, RootLeavesAUsersStoreToTheUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act for another user";
  constexpr uid_t kUser = 65534;
  TempDir dir;
  const fs::path home = dir.path() / "home";
  fs::create_directory(home);
  ASSERT_EQ(::chown(home.c_str(), kUser, kUser), 0);
  Store store(home / ".config/qz/registry/user.reg");
  store.Update([](Hive& hive) { hive.Create("K").Write("v", std::string("root's change")); });
  store.Update([](Hive& hive) { hive.Create("K").Write("w", std::string("and another")); });

  for (const fs::path& made : {home / ".config", home / ".config/qz", home / ".config/qz/registry",
                               store.File(), fs::path(store.File().string() + ".lock")}) {
    SCOPED_TRACE(made.string());
    struct stat info {};
    ASSERT_EQ(::lstat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kUser);
  }
  EXPECT_EQ(ModeOf(store.File()), 0600u);
  EXPECT_EQ(store.Load().Find("K")->ReadString("w"), "and another");
}

// Only root writes another user's store: any other writer is refused before it locks, also where
// the folder would let it make the lock (it would then fail to give the lock to the owner, and
// leave it there).
TEST(RegistryStoreTest, AnotherUsersStoreIsRefusedToAWriterNotRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act for other users";
  constexpr uid_t kOwner = 65534, kWriter = 65533;
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path folder = dir.path() / "shared";
  fs::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), kOwner, kOwner), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  const Store store(folder / "user.reg");

  const std::string outcome = qz::testing::InChild(
      [&] {
        if (::setgid(kWriter) != 0 || ::setuid(kWriter) != 0) return std::string("no setuid");
        Store(store.File()).Update([](Hive& hive) { hive.Create("K"); });
        return std::string("updated");
      },
      10);
  EXPECT_EQ(outcome,
            "threw: Cannot update registry " + store.File().string() + ": Owned by another user");
  EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace qz::registry
