#include "apps/shared/FileUtils.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

#include "apps/shared/internal/errors.h"
#include "apps/shared/tests/fake_ide.h"
#include "platform/rtl/unique_fd.h"
#include "tests/support/call_hook.h"
#include "tests/support/folder_modes_hold.h"
#include "tests/support/in_child.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using qz::testing::ExchangeEntries;
using qz::testing::TempDir;
using qz::testing::WriteFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

std::string RenamePrefix(const fs::path& from, const fs::path& to) {
  return "RenameFile: \r\nFrom: " + from.string() + "\r\nTo: " + to.string() + "\r\n";
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Every path below `dir`, links not followed, sorted.
std::vector<std::string> Tree(const fs::path& dir) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    paths.push_back(entry.path().lexically_relative(dir));
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(TPathListTest, DecodeTrimsAndDropsEmptyEntries) {
  std::vector<std::string> paths = {"stale"};
  TPathList::Decode("; /a ;; /b;", paths);
  EXPECT_THAT(paths, ElementsAre("/a", "/b"));
  EXPECT_EQ(TPathList::Encode({" /a ", "", "/b"}), "/a;/b");
}

TEST(TPathListTest, AddPutsANewPathFirstAndKeepsAKnownOne) {
  struct Row {
    const char* list;
    const char* path;
    const char* result;
  };
  const Row kRows[] = {
      {"", " /New ", "/New"},
      {"/other", "/new", "/new;/other"},
      {" /A ; /Lib ", "/lib", "/A;/Lib"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.list);
    EXPECT_EQ(TPathList::Add(row.list, row.path), row.result);
  }
}

TEST(TPathListTest, ReplaceRemovesFirstMatchAndAppendsMissing) {
  EXPECT_EQ(TPathList::Replace("/a;/B;/c;/b", {"/b"}, {"/d", "/A"}), "/a;/c;/b;/d");
}

TEST(TFileUtilsTest, SlashHelpers) {
  EXPECT_EQ(TFileUtils::SlashAppend("C:\\A/"), "C:\\A/");
  EXPECT_EQ(TFileUtils::SlashAppend("/a\\"), "/a\\");
  EXPECT_EQ(TFileUtils::SlashAppend(""), "");
  EXPECT_EQ(TFileUtils::SlashAppend("/a"), "/a/");
  EXPECT_EQ(TFileUtils::SlashRemove("/a/"), "/a");
  EXPECT_EQ(TFileUtils::SlashRemove("/a"), "/a");
}

TEST(TFileUtilsTest, RelativePaths) {
  EXPECT_EQ(TFileUtils::RelativeDirPath("/x/y", "/x/y/z/w"), "z/w/");
  EXPECT_EQ(TFileUtils::RelativeDirPath("/x/y/", "/x/q"), "../q/");
  EXPECT_EQ(TFileUtils::RelativeDirPath("/x", "/x"), "");
  EXPECT_EQ(TFileUtils::RelativeFilePath("/x/y", "/x/f.txt"), "../f.txt");
  EXPECT_EQ(TFileUtils::RelativeFilePath("/x", "/x/a/f.txt"), "a/f.txt");
  EXPECT_THAT(
      [] { TFileUtils::RelativeFilePath("/x", "/x/a/"); },
      ::testing::ThrowsMessage<setup_internal::EAssertionFailed>(StartsWith("Assertion failure")));
}

TEST(TFileUtilsTest, FailuresNameTheOperationAndPaths) {
  TempDir dir;
  std::string missing = (dir.path() / "missing").string();
  EXPECT_THAT([&] { TFileUtils::CopyFile(missing, missing + "2"); },
              ::testing::ThrowsMessage<setup_internal::EOSError>(
                  StartsWith("CopyFile: \r\nFrom: " + missing + "\r\nTo: " + missing + "2\r\n")));
  const std::string fifo = (dir.path() / "fifo").string();  // as a source, never waited on
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THAT(
      [&] { TFileUtils::CopyFile(fifo, missing); },
      ThrowsMessage<setup_internal::EOSError>(
          StrEq("CopyFile: \r\nFrom: " + fifo + "\r\nTo: " + missing + "\r\nNot a regular file")));
  EXPECT_THAT([&] { TFileUtils::RenameFile(missing, missing + "2"); },
              ::testing::ThrowsMessage<setup_internal::EOSError>(
                  StartsWith("RenameFile: \r\nFrom: " + missing + "\r\nTo: " + missing + "2\r\n")));
  EXPECT_THAT([&] { TFileUtils::GetFileAge(missing); },
              ::testing::ThrowsMessage<setup_internal::EOSError>(
                  StartsWith("GetFileAge: \r\n" + missing + "\r\nNo such file")));
  EXPECT_NO_THROW(TFileUtils::DeleteFile(missing));
  EXPECT_NO_THROW(TFileUtils::RemoveDir(missing));
}

// A rename never replaces what is at its target, as the platform's rename.
TEST(TFileUtilsTest, RenameFileRefusesAnExistingTarget) {
  TempDir dir;
  struct Row {
    const char* name;
    bool from_is_dir, to_is_dir;
  };
  const Row kRows[] = {
      {"file over file", false, false},
      {"file over folder", false, true},
      {"folder over empty folder", true, true},
      {"folder over file", true, false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const fs::path from = dir.path() / row.name / "from", to = dir.path() / row.name / "to";
    WriteFile(row.from_is_dir ? from / "inside" : from, "from");
    if (row.to_is_dir) {
      fs::create_directories(to);
    } else {
      WriteFile(to, "to");
    }
    EXPECT_THAT(
        [&] { TFileUtils::RenameFile(from.string(), to.string()); },
        ThrowsMessage<setup_internal::EOSError>(StrEq(RenamePrefix(from, to) + "File exists")));
    EXPECT_EQ(qz::testing::ReadFile(row.from_is_dir ? from / "inside" : from), "from");
    if (row.to_is_dir) {
      EXPECT_TRUE(fs::is_empty(to));
    } else {
      EXPECT_EQ(qz::testing::ReadFile(to), "to");
    }
  }
  const fs::path from = dir.path() / "file over file/from", to = dir.path() / "file over file/new";
  TFileUtils::RenameFile(from.string(), to.string());
  EXPECT_EQ(qz::testing::ReadFile(to), "from");
  EXPECT_FALSE(fs::exists(from));
}

// A file moves to another file system by a copy that is whole before the source goes.
TEST(TFileUtilsTest, RenameFileMovesAFileAcrossFileSystems) {
  const std::optional<fs::path> base = qz::testing::OtherFileSystemBase();
  if (!base) GTEST_SKIP() << "no /dev/shm apart from the temporary folder's file system";
  TempDir dir;
  TempDir other(*base);

  const fs::path from = dir.path() / "x.bin", to = other.path() / "x.bin";
  std::string content(300 * 1024, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 % 251);
  WriteFile(from, content);
  ASSERT_EQ(chmod(from.c_str(), 06751), 0);
  const timespec times[2] = {{1000000000, 123456789}, {1000000000, 987654321}};
  ASSERT_EQ(utimensat(AT_FDCWD, from.c_str(), times, 0), 0);

  TFileUtils::RenameFile(from.string(), to.string());
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(qz::testing::ReadFile(to), content);
  struct stat moved {};
  ASSERT_EQ(stat(to.c_str(), &moved), 0);
  EXPECT_EQ(moved.st_mode & 07777, 0751u);  // without the set-id bits the copy's owner would get
  EXPECT_EQ(moved.st_mtim.tv_sec, times[1].tv_sec);
  EXPECT_EQ(moved.st_mtim.tv_nsec, times[1].tv_nsec);
  EXPECT_THAT(Names(other.path()), ElementsAre("x.bin"));  // no temporary left behind

  // An existing target is refused there too, and both files stay as they were.
  WriteFile(from, "newer");
  EXPECT_THAT(
      [&] { TFileUtils::RenameFile(from.string(), to.string()); },
      ThrowsMessage<setup_internal::EOSError>(StrEq(RenamePrefix(from, to) + "File exists")));
  EXPECT_EQ(qz::testing::ReadFile(from), "newer");
  EXPECT_EQ(qz::testing::ReadFile(to), content);
  EXPECT_THAT(Names(other.path()), ElementsAre("x.bin"));

  // A target folder that is missing fails the copy; the source stays.
  const fs::path nowhere = other.path() / "missing/x.bin";
  EXPECT_THAT([&] { TFileUtils::RenameFile(from.string(), nowhere.string()); },
              ThrowsMessage<setup_internal::EOSError>(
                  StrEq(RenamePrefix(from, nowhere) + "No such file or directory")));
  EXPECT_EQ(qz::testing::ReadFile(from), "newer");

  // A folder does not move across file systems, as on the platform.
  const fs::path folder = dir.path() / "folder";
  WriteFile(folder / "f", "f");
  EXPECT_THAT([&] { TFileUtils::RenameFile(folder.string(), (other.path() / "folder").string()); },
              ThrowsMessage<setup_internal::EOSError>(StrEq(
                  RenamePrefix(folder, other.path() / "folder") + "Invalid cross-device link")));
  EXPECT_EQ(qz::testing::ReadFile(folder / "f"), "f");
  EXPECT_THAT(Names(other.path()), ElementsAre("x.bin"));
}

// Root's move of a user's file to another file system made the file root's; mv keeps the owner
// and the group.
TEST(TFileUtilsTest, RenameFileAcrossFileSystemsKeepsTheOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to move another user's file";
  const std::optional<fs::path> base = qz::testing::OtherFileSystemBase();
  if (!base) GTEST_SKIP() << "no /dev/shm apart from the temporary folder's file system";
  constexpr uid_t kUser = 65534;
  constexpr gid_t kGroup = 65533;
  TempDir dir;
  TempDir other(*base);
  const fs::path from = dir.path() / "user.txt", to = other.path() / "user.txt";
  WriteFile(from, "the user's");
  ASSERT_EQ(::chown(from.c_str(), kUser, kGroup), 0);
  ASSERT_EQ(::chmod(from.c_str(), 0640), 0);

  TFileUtils::RenameFile(from.string(), to.string());
  struct stat moved {};
  ASSERT_EQ(::stat(to.c_str(), &moved), 0);
  EXPECT_EQ(moved.st_uid, kUser);
  EXPECT_EQ(moved.st_gid, kGroup);
  EXPECT_EQ(moved.st_mode & 07777, 0640u);
  EXPECT_EQ(qz::testing::ReadFile(to), "the user's");
}

// A mount namespace of this process's own, whose mounts no other process sees; false where the
// process may not have one.
bool OwnMountNamespace() {
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A small file system at `folder` (a tmpfs of `options`), in a mount namespace of this process's
// own; false where the process may not mount.
bool MountSmallFileSystem(const fs::path& folder, const char* options) {
  return OwnMountNamespace() && ::mount("qz-test", folder.c_str(), "tmpfs", 0, options) == 0;
}

// A copy that does not fit leaves the old target whole and no part of the new file beside it,
// and names the reason.
TEST(TFileUtilsTest, CopyFileThatDoesNotFitLeavesTheOldTarget) {
  struct Row {
    const char* name;
    const char* reason;
    bool (*limit)(const fs::path& folder);
  };
  const Row kRows[] = {
      {"file size limit", "File too large",
       [](const fs::path&) {
         const rlimit one_mib{1 << 20, 1 << 20};
         return ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &one_mib) == 0;
       }},
      {"full file system", "No space left on device",
       [](const fs::path& folder) { return MountSmallFileSystem(folder, "size=1m"); }},
  };
  TempDir dir;
  const fs::path source = dir.path() / "new.bin";
  WriteFile(source, std::string(3 << 20, 'n'));
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const fs::path folder = dir.path() / row.name, target = folder / "target";
    fs::create_directory(folder);
    const std::string report = qz::testing::InChild([&] {
      if (!row.limit(folder)) return std::string("not here");
      WriteFile(target, "old");
      std::string error = "no error";
      try {
        TFileUtils::CopyFile(source.string(), target.string());
      } catch (const setup_internal::EOSError& e) {
        error = e.what();
      }
      std::string names;
      for (const std::string& name : Names(folder)) names += " " + name;
      const std::string left = qz::testing::ReadFile(target);
      return error + "\n" + (left.size() < 16 ? left : std::to_string(left.size()) + " bytes") +
             "\n" + names;
    });
    if (report == "not here") continue;  // no mounts allowed: the file size limit stands in
    EXPECT_EQ(report, "CopyFile: \r\nFrom: " + source.string() + "\r\nTo: " + target.string() +
                          "\r\n" + row.reason + "\nold\n target");
  }
}

// An installer that copies a new package over one that a running program has loaded leaves that
// program running on the old one.
TEST(TFileUtilsTest, CopyFileLeavesALoadedLibraryToItsProgram) {
  TempDir dir;
  const fs::path library = dir.path() / "libpackage.so", update = dir.path() / "update";
  fs::copy_file(QZ_LOADED_LIBRARY, library);
  WriteFile(update, "a newer package");
  int loaded[2], copied[2];
  ASSERT_EQ(::pipe2(loaded, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(copied, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto* answer = handle == nullptr
                       ? nullptr
                       : reinterpret_cast<int (*)()>(::dlsym(handle, "qz_loaded_library_answer"));
    char signal = answer != nullptr ? 'y' : 'n';
    static_cast<void>(::write(loaded[1], &signal, 1));
    static_cast<void>(::read(copied[0], &signal, 1));
    ::_exit(answer != nullptr && answer() == 42 ? 0 : 1);
  }
  ::close(loaded[1]);
  ::close(copied[0]);
  char signal = 0;
  EXPECT_EQ(::read(loaded[0], &signal, 1), 1);
  EXPECT_EQ(signal, 'y');
  EXPECT_NO_THROW(TFileUtils::CopyFile(update.string(), library.string()));
  EXPECT_EQ(::write(copied[1], "c", 1), 1);
  ::close(copied[1]);
  ::close(loaded[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "exited with an error");
  EXPECT_EQ(qz::testing::ReadFile(library), "a newer package");
}

TEST(TFileUtilsTest, FileAgeAndWriteTimeFollowTheFileDate) {
  TempDir dir;
  std::string file = (dir.path() / "f").string();
  WriteFile(file, "x");
  // 2024-02-29 13:45:58 local time in the packed form.
  const std::int32_t age =
      ((2024 - 1980) << 25) | (2 << 21) | (29 << 16) | (13 << 11) | (45 << 5) | (58 / 2);
  TFileUtils::SetFileAge(file, age);
  EXPECT_EQ(TFileUtils::GetFileAge(file), age);
  double days = TFileUtils::GetLastWriteTime(file);
  // 2024-02-29 is day 45351 after 1899-12-30.
  EXPECT_NEAR(days, 45351.0 + (13 * 3600 + 45 * 60 + 58) / 86400.0, 1e-6);
}

TEST(TFileUtilsTest, CreateDirAndReadOnlyAttribute) {
  TempDir dir;
  std::string deep = (dir.path() / "a/b/c").string();
  TFileUtils::CreateDir(deep);
  EXPECT_TRUE(fs::is_directory(deep));
  std::string file = deep + "/f";
  WriteFile(file);
  // Read-only takes every write permission, the group's and others' too; without it the owner
  // may write again, and nobody else.
  fs::permissions(file, static_cast<fs::perms>(0666));
  TFileUtils::SetAttributes(file, faReadOnly | faArchive);
  EXPECT_EQ(static_cast<int>(fs::status(file).permissions()), 0444);
  TFileUtils::SetAttributes(file, faNormal);
  EXPECT_EQ(static_cast<int>(fs::status(file).permissions()), 0644);
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The file looked at is swapped for a link to another file right after the look (the hook stands
// in for a second user): the mode changes on the file looked at, now at the other name, and
// nothing the link names changes.
TEST(TFileUtilsTest, SetAttributesChangesOnlyTheFileItLookedAt) {
  TempDir dir;
  const fs::path file = dir.path() / "file", other = dir.path() / "other";
  const fs::path swap = dir.path() / "swap";
  WriteFile(file);
  WriteFile(other);
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(other.c_str(), 0600), 0);
  fs::create_symlink(other, swap);
  {
    qz::testing::ScopedCallHook hook(file, [&] { ExchangeEntries(file, swap); });
    TFileUtils::SetAttributes(file.string(), faReadOnly);
    EXPECT_TRUE(hook.Fired());
  }
  EXPECT_EQ(ModeOf(other), 0600u);
  EXPECT_EQ(ModeOf(swap), 0444u);
}

// A link already at the name is the entry changed, never the file it names: SetFileAge sets the
// link's own time, as `touch -h` does, and SetAttributes leaves it (links have no mode of their
// own); the file keeps its time and mode.
TEST(TFileUtilsTest, ALinkAtTheNameLeavesWhatItNames) {
  const std::int32_t age = ((2001 - 1980) << 25) | (1 << 21) | (2 << 16);
  struct Row {
    const char* what;
    std::function<void(const std::string& path)> change;
    bool sets_link_time;
  };
  const Row kRows[] = {
      {"SetFileAge", [&](const std::string& path) { TFileUtils::SetFileAge(path, age); }, true},
      {"SetAttributes",
       [](const std::string& path) { TFileUtils::SetAttributes(path, faReadOnly); }, false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    TempDir dir;
    const fs::path file = dir.path() / "file", link = dir.path() / "link";
    WriteFile(file);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    fs::create_symlink(file, link);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    row.change(link.string());
    struct stat after {
    }, of_link{};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    ASSERT_EQ(::lstat(link.c_str(), &of_link), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (row.sets_link_time) {
      EXPECT_NE(of_link.st_mtim.tv_sec, before.st_mtim.tv_sec);
    }
  }
}

TEST(TFileUtilsTest, DeleteFromDirNeverFollowsSymbolicLinks) {
  TempDir dir;
  fs::path outside = dir.path() / "outside";
  WriteFile(outside / "precious.txt");
  fs::path target = dir.path() / "target";
  WriteFile(target / "file.txt");
  WriteFile(target / "sub/deeper/file.txt");
  fs::create_directory_symlink(outside, target / "link-to-dir");
  fs::create_directory_symlink(outside, target / "sub/link-inside");
  fs::permissions(target / "sub/deeper", fs::perms::owner_read | fs::perms::owner_exec);

  TFileUtils::DeleteFromDir(target.string(), true, nullptr);

  EXPECT_TRUE(fs::is_empty(target));
  EXPECT_TRUE(fs::exists(outside / "precious.txt"));
}

// A folder without its write bit holds files that only its owner's restored permissions let go;
// root's override hides that, so the modes are made to hold.
TEST(TFileUtilsTest, DeleteFromDirEmptiesAFolderWithoutItsWriteBit) {
  TempDir dir;  // removed once the modes no longer hold
  const qz::testing::ScopedFolderModesHold modes;
  const fs::path target = dir.path() / "target";
  WriteFile(target / "closed/file.txt");
  fs::permissions(target / "closed", fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);

  TFileUtils::DeleteFromDir(target.string(), true, nullptr);

  EXPECT_TRUE(fs::is_empty(target));
}

TEST(TFileUtilsTest, DeleteFromDirDescendsOnlyWhereTheFilterAsks) {
  TempDir dir;
  fs::path target = dir.path() / "t";
  WriteFile(target / "keep/a.bpl");
  WriteFile(target / "keep/a.txt");
  WriteFile(target / "skip/b.bpl");
  WriteFile(target / "top.bpl");
  std::vector<std::string> seen;
  TFileUtils::DeleteFromDir(
      target.string(), true,
      [&](const std::string& path, bool is_dir, int depth, bool& process, bool& descend) {
        seen.push_back(fs::path(path).filename().string() + ":" + std::to_string(depth));
        process = !is_dir && path.ends_with(".bpl");
        descend = fs::path(path).filename() == "keep";
      });
  EXPECT_FALSE(fs::exists(target / "top.bpl"));
  EXPECT_FALSE(fs::exists(target / "keep/a.bpl"));
  EXPECT_TRUE(fs::exists(target / "keep/a.txt"));
  EXPECT_TRUE(fs::exists(target / "skip/b.bpl"));
  EXPECT_THAT(
      seen, ::testing::UnorderedElementsAre("keep:0", "skip:0", "top.bpl:0", "a.bpl:1", "a.txt:1"));
}

// A folder of the tree swapped for a link while the walk runs (renameat2 with RENAME_EXCHANGE,
// done here from the filter, between the look at the entry and its deletion) leads nowhere
// outside the tree; an entry the walk could not remove is named.
TEST(TFileUtilsTest, DeleteFromDirKeepsToTheTreeWhileItChanges) {
  struct Row {
    const char* name;
    const char* swapped;  // exchanged with "swap" beside the tree when the filter sees it
    bool process;         // else only descend into it
    const char* left;     // the entry named as left, or null
  };
  const Row kRows[] = {
      {"a folder to delete becomes a link", "a", true, nullptr},
      {"a folder to descend into becomes a link", "a", false, nullptr},
      {"a file to delete becomes a folder", "f", true, "f"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const fs::path target = dir.path() / "target", outside = dir.path() / "outside";
    WriteFile(target / "a/inner.txt");
    WriteFile(target / "f");
    WriteFile(outside / "precious.txt");
    ASSERT_EQ(::chmod(outside.c_str(), 0755), 0);
    if (std::string_view(row.swapped) == "a") {
      fs::create_directory_symlink(outside, dir.path() / "swap");
    } else {
      WriteFile(dir.path() / "swap/kept.txt");
    }
    const std::string swapped = (target / row.swapped).string();
    auto filter = [&](const std::string& path, bool, int, bool& process, bool& descend) {
      if (path == swapped) {
        ASSERT_EQ(::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, (dir.path() / "swap").c_str(),
                              RENAME_EXCHANGE),
                  0);
        process = row.process;
        descend = !row.process;
      }
    };
    if (row.left == nullptr) {
      EXPECT_NO_THROW(TFileUtils::DeleteFromDir(target.string(), true, filter));
    } else {
      const std::string left = (target / row.left).string();
      EXPECT_THAT([&] { TFileUtils::DeleteFromDir(target.string(), true, filter); },
                  ThrowsMessage<setup_internal::EOSError>(
                      StrEq("DeleteFromDir: \r\n" + target.string() + "\r\nCannot delete " + left +
                            ": Is a directory")));
    }
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
    EXPECT_EQ(static_cast<int>(fs::status(outside).permissions()), 0755);
  }
}

// The descriptors the process has open.
rlim_t OpenDescriptors() {
  rlim_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count - 1;  // not the listing's own
}

// Lowers the process's open-file limit to `more` beyond the descriptors it has open; false where
// it may not.
bool LimitOpenFiles(rlim_t more) {
  const rlim_t most = OpenDescriptors() + more;
  const rlimit limit{most, most};
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// Makes a chain of `levels` folders named `name` below `top`, a file "f" in each.
void MakeDeepTree(const fs::path& top, int levels, const std::string& name) {
  fs::create_directory(top);
  rtl::UniqueFd at(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (int depth = 0; depth < levels; ++depth) {
    ASSERT_EQ(::mkdirat(at.Get(), name.c_str(), 0700), 0);
    const rtl::UniqueFd file(::openat(at.Get(), "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_GE(file.Get(), 0);
    at = rtl::UniqueFd(::openat(at.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_GE(at.Get(), 0);
  }
}

// A tree goes whole however deep it is. No path is resolved from the top, so PATH_MAX does not
// bound the depth; the walk keeps only so many folders open and its levels on a stack of its own,
// so neither do the open-file limit (a tree of short names within PATH_MAX was left from level
// 1,020 under "ulimit -n 1024") nor the thread's stack (some 300 bytes a level: 10,000 levels ended
// the process in 2 MB). Each row runs in a child, which a crash ends alone.
TEST(TFileUtilsTest, DeleteFromDirReachesTheBottomOfAnyTree) {
  struct Row {
    const char* name;
    int levels;
    std::size_t name_length;
    rlim_t open_files;  // more than the child has open, or 0: as it is
    std::size_t stack;  // for the thread that deletes, or 0: as it is
  };
  const Row kRows[] = {
      {"deeper than PATH_MAX", 120, 40, 0, 0},  // 120 x 41 bytes
      {"deeper than the open-file limit", 100, 1, 30, 0},
      {"deeper than the stack holds", 2000, 1, 0, 256 << 10},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    TempDir dir(qz::testing::MemoryBackedBase());
    const fs::path target = dir.path() / "target";
    MakeDeepTree(target, row.levels, std::string(row.name_length, 'd'));
    const std::string outcome = qz::testing::InChild(
        [&] {
          if (row.open_files != 0 && !LimitOpenFiles(row.open_files)) {
            return std::string("no limit set");
          }
          if (row.stack != 0) {  // for the threads this child starts
            pthread_attr_t attributes;
            ::pthread_getattr_default_np(&attributes);
            ::pthread_attr_setstacksize(&attributes, row.stack);
            ::pthread_setattr_default_np(&attributes);
          }
          std::string error;
          std::thread([&] {
            try {
              TFileUtils::DeleteFromDir(target.string(), true, nullptr);
            } catch (const std::exception& e) {
              error = e.what();
            }
          }).join();
          return error;
        },
        60);
    EXPECT_EQ(outcome, "");
    EXPECT_TRUE(fs::is_empty(target));
  }
}

// Under a low open-file limit the walk closes the folders above the ones it works in and opens
// them again by name when it comes back. A folder replaced meanwhile by another of the same name
// (with the same names below it) is not taken for it: what is left in the folder it was is named,
// and nothing in the other one is touched.
TEST(TFileUtilsTest, DeleteFromDirTakesNoOtherFolderForOneItClosed) {
  TempDir dir(qz::testing::MemoryBackedBase());
  const fs::path target = dir.path() / "target";
  MakeDeepTree(target, 14, "d");
  auto level = [&](const fs::path& top, int depth) {
    fs::path path = top;
    for (int i = 0; i < depth; ++i) path /= "d";
    return path;
  };
  // Seen from the folder at level 10: level 3 is moved away, another folder with names down to
  // level 12 put in its place, and the folder at level 11 deleted whole.
  const fs::path planted = level(target, 12);
  auto filter = [&](const std::string& path, bool, int, bool& process, bool& descend) {
    process = path == level(target, 11).string();
    descend = true;
    if (!process) return;
    fs::rename(level(target, 3), dir.path() / "moved");
    fs::create_directories(planted);
  };
  const std::string outcome = qz::testing::InChild([&] {
    if (!LimitOpenFiles(7)) return std::string("no limit set");
    TFileUtils::DeleteFromDir(target.string(), true, filter);
    return std::string("deleted");
  });
  EXPECT_THAT(outcome, StartsWith("threw: DeleteFromDir: \r\n" + target.string() +
                                  "\r\nCannot delete " + level(target, 1).string()));
  EXPECT_THAT(outcome, HasSubstr(": No such file or directory (and "));
  EXPECT_TRUE(fs::is_directory(planted));
}

// The root folder and the home folder are never emptied, however they are written.
TEST(TFileUtilsTest, DeleteFromDirRefusesTheRootAndTheHomeFolder) {
  TempDir dir;
  const fs::path home = dir.path() / "home";
  WriteFile(home / "keep.txt");
  qz::testing::ScopedEnvironment home_env("HOME", home.string());
  fs::create_directory_symlink("/", dir.path() / "to-root");
  fs::create_directory_symlink(home, dir.path() / "to-home");
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);

  const std::string root_dirs[] = {"/",
                                   "//",
                                   "/.",
                                   "/..",
                                   "/tmp/..",
                                   dir.path() / "to-root",
                                   (dir.path() / "to-root").string() + "/"};
  const std::string home_dirs[] = {home,
                                   home.string() + "/",
                                   home.string() + "/.",
                                   dir.path() / "home/../home",
                                   dir.path() / "to-home",
                                   account->pw_dir};
  for (bool root : {true, false}) {
    for (const std::string& target :
         root ? std::span<const std::string>(root_dirs) : std::span<const std::string>(home_dirs)) {
      SCOPED_TRACE(target);
      bool asked = false;
      // Skips everything, so a missing refusal still deletes nothing.
      auto filter = [&](const std::string&, bool, int, bool& process, bool& descend) {
        process = false;
        descend = false;
        asked = true;
      };
      const std::string folder = root ? "the root folder" : "the home folder";
      EXPECT_THAT([&] { TFileUtils::DeleteFromDir(target, true, filter); },
                  ThrowsMessage<setup_internal::EOSError>(
                      StrEq("DeleteFromDir: \r\n" + target + "\r\nRefusing to empty " + folder)));
      EXPECT_FALSE(asked);  // refused before the folder is read
    }
  }
  EXPECT_TRUE(fs::exists(home / "keep.txt"));

  // A folder below them is the caller's to give.
  WriteFile(home / "sub/f.txt");
  TFileUtils::DeleteFromDir((home / "sub").string(), true, nullptr);
  EXPECT_TRUE(fs::is_empty(home / "sub"));
  EXPECT_TRUE(fs::exists(home / "keep.txt"));
}

// A copy into its own source would copy its copies until names grow too long.
TEST(TFileUtilsTest, CopyDirContentRefusesADestinationInsideTheSource) {
  TempDir dir;
  const fs::path src = dir.path() / "src";
  WriteFile(src / "a.txt", "a");
  WriteFile(src / "inner/b.txt", "b");
  fs::create_directory_symlink(src, dir.path() / "to-src");
  const std::vector<std::string> before = Tree(dir.path());

  const std::string kRefused[] = {
      src / "inner",      src / "new/deeper",          src,
      src.string() + "/", dir.path() / "to-src/inner", src / "inner/../other",
  };
  for (const std::string& to : kRefused) {
    SCOPED_TRACE(to);
    bool asked = false;
    auto filter = [&](const std::string&, bool, int, bool&, bool&) { asked = true; };
    EXPECT_THAT([&] { TFileUtils::CopyDirContent(src.string(), to, true, filter); },
                ThrowsMessage<setup_internal::EOSError>(
                    StrEq("CopyDirContent: \r\nFrom: " + src.string() + "\r\nTo: " + to +
                          "\r\nCannot copy a folder into itself")));
    EXPECT_FALSE(asked);
    EXPECT_EQ(Tree(dir.path()), before);
  }

  // Beside the source, or from inside the destination, is no copy into itself.
  TFileUtils::CopyDirContent(src.string(), (dir.path() / "src2").string(), true, nullptr);
  EXPECT_EQ(qz::testing::ReadFile(dir.path() / "src2/inner/b.txt"), "b");
  TFileUtils::CopyDirContent((src / "inner").string(), src.string(), true, nullptr);
  EXPECT_EQ(qz::testing::ReadFile(src / "b.txt"), "b");
}

// A link to a folder is copied as the link (as cp -r does), and the copy goes on.
TEST(TFileUtilsTest, CopyDirContentCopiesALinkToAFolderAsTheLink) {
  TempDir dir;
  const fs::path from = dir.path() / "from", to = dir.path() / "to";
  const fs::path outside = dir.path() / "outside";
  WriteFile(outside / "o.txt", "o");
  WriteFile(from / "1.txt", "1");
  WriteFile(from / "sub/b.txt", "b");
  fs::create_directory_symlink(outside, from / "link");
  fs::create_directory_symlink("sub", from / "relative");
  WriteFile(from / "z.txt", "z");
  fs::create_directory(to);

  for (int round = 0; round < 2; ++round) {  // the second copy replaces the links it made
    SCOPED_TRACE(round);
    TFileUtils::CopyDirContent(from.string(), to.string(), false, nullptr);
    EXPECT_EQ(qz::testing::ReadFile(to / "1.txt"), "1");
    EXPECT_EQ(qz::testing::ReadFile(to / "z.txt"), "z");
    EXPECT_EQ(qz::testing::ReadFile(to / "sub/b.txt"), "b");
    ASSERT_TRUE(fs::is_symlink(to / "link"));
    EXPECT_EQ(fs::read_symlink(to / "link"), outside);
    ASSERT_TRUE(fs::is_symlink(to / "relative"));
    EXPECT_EQ(fs::read_symlink(to / "relative"), "sub");
    EXPECT_THAT(Names(outside), ElementsAre("o.txt"));
  }
}

// Through a bind mount of the source the destination's path shows nothing of the source: the
// folders on its way up are compared by device and inode.
TEST(TFileUtilsTest, CopyDirContentRefusesTheSourceSeenThroughABindMount) {
  TempDir dir;
  const fs::path src = dir.path() / "src", view = dir.path() / "view";
  WriteFile(src / "a.txt", "a");
  fs::create_directory(view);
  const std::string to = (src / "copy").string();
  const std::string outcome = qz::testing::InChild(
      [&] {
        if (!OwnMountNamespace() ||
            ::mount(src.c_str(), view.c_str(), nullptr, MS_BIND, nullptr) != 0) {
          return std::string("not here");
        }
        TFileUtils::CopyDirContent(view.string(), to, true, nullptr);
        return std::string("copied");
      },
      10);
  if (outcome == "not here") GTEST_SKIP() << "no bind mounts allowed here";
  EXPECT_EQ(outcome, "threw: CopyDirContent: \r\nFrom: " + view.string() + "\r\nTo: " + to +
                         "\r\nCannot copy a folder into itself");
  EXPECT_THAT(Names(src), ElementsAre("a.txt"));
}

// With the destination bind-mounted inside the source (as containers and chroots leave it), the
// walk went into the destination through the source, copied the copy into itself and filled the
// file system (19,994 folders on a tmpfs of 20,000 inodes). A source folder that is the
// destination, a folder the copy made or one it is copying into is named and not entered, as
// cp -r refuses a copy into itself; ordinary copies stay as they were. Each row runs in a mount
// namespace of its own, on a small file system of its own; "outside" beside the trees is never
// touched.
TEST(TFileUtilsTest, CopyDirContentNeverCopiesItsOwnCopy) {
  struct Row {
    const char* name;
    const char* to;      // below the row's folder
    const char* bind;    // a folder of the source the destination is mounted at, or null
    const char* link;    // a link in the source to the destination, or null
    const char* thrown;  // what the copy throws after the text's prefix, or ""
    const char* tree;    // what the destination holds then, every path below it
    const char* bound;   // what is mounted at `bind`, below the row's folder; null: `to`
  };
  const Row kRows[] = {
      {"next to the source", "copy", nullptr, nullptr, "", "a.txt sub sub/b.txt", nullptr},
      {"into an empty folder", "empty", nullptr, nullptr, "", "a.txt sub sub/b.txt", nullptr},
      {"over an existing tree", "tree", nullptr, nullptr, "",
       "a.txt keep.txt sub sub/b.txt sub/keep.txt", nullptr},
      {"bind-mounted inside the source", "copy", "src/m", nullptr,
       "Not copied: src/m (Cannot copy a folder into itself)", "a.txt sub sub/b.txt", nullptr},
      {"bind-mounted deeper inside the source", "copy", "src/sub/m", nullptr,
       "Not copied: src/sub/m (Cannot copy a folder into itself)", "a.txt sub sub/b.txt", nullptr},
      {"a folder of it that was there, bind-mounted inside the folder copied into it", "tree",
       "src/sub/m", nullptr, "Not copied: src/sub/m (Cannot copy a folder into itself)",
       "a.txt keep.txt sub sub/b.txt sub/keep.txt", "tree/sub"},
      {"inside by a link to the source", "to-src/new", nullptr, nullptr,
       "Cannot copy a folder into itself", "", nullptr},
      {"linked to from inside the source", "copy", nullptr, "src/l", "", "a.txt l sub sub/b.txt",
       nullptr},
  };
  TempDir dir;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const fs::path base = dir.path() / "base";
    fs::create_directories(base);
    const std::string outcome = qz::testing::InChild(
        [&] {
          // The row's own small file system, seen by this child alone.
          if (!MountSmallFileSystem(base, "size=16m,nr_inodes=2000")) {
            return std::string("not here");
          }
          const fs::path src = base / "src", to = base / row.to;
          WriteFile(src / "a.txt", "a");
          WriteFile(src / "sub/b.txt", "b");
          WriteFile(base / "outside/secret.txt", "secret");
          fs::create_directory_symlink(src, base / "to-src");
          if (std::string_view(row.to) == "empty") fs::create_directories(to);
          if (std::string_view(row.to) == "tree") {
            WriteFile(to / "a.txt", "old");
            WriteFile(to / "keep.txt", "the user's");
            WriteFile(to / "sub/keep.txt", "the user's");
          }
          if (row.bind != nullptr) {
            const fs::path bound = row.bound != nullptr ? base / row.bound : to;
            fs::create_directories(bound);
            fs::create_directories(base / row.bind);
            if (::mount(bound.c_str(), (base / row.bind).c_str(), nullptr, MS_BIND, nullptr) != 0) {
              return std::string("not here");
            }
          }
          if (row.link != nullptr) {
            fs::create_directories(to);
            fs::create_directory_symlink(to, base / row.link);
          }
          std::string result;
          try {
            TFileUtils::CopyDirContent(src.string(), to.string(), true, nullptr);
          } catch (const std::exception& e) {
            const std::string prefix =
                "CopyDirContent: \r\nFrom: " + src.string() + "\r\nTo: " + to.string() + "\r\n";
            result = std::string(e.what()).starts_with(prefix)
                         ? std::string(e.what()).substr(prefix.size())
                         : e.what();
            for (std::size_t at; (at = result.find(base.string() + "/")) != std::string::npos;) {
              result.erase(at, base.string().size() + 1);
            }
          }
          result += "|";
          if (fs::is_directory(to) && row.bind == nullptr) {
            for (const std::string& path : Tree(to)) result += path + " ";
          } else if (row.bind != nullptr) {
            ::umount((base / row.bind).c_str());
            for (const std::string& path : Tree(to)) result += path + " ";
          }
          result += "|" + qz::testing::ReadFile(base / "outside/secret.txt");
          if (fs::exists(to / "a.txt") && qz::testing::ReadFile(to / "a.txt") != "a") {
            result += "|a.txt not copied";
          }
          return result.size() > 400 ? result.substr(0, 400) + "..." : result;
        },
        20);
    if (outcome == "not here") GTEST_SKIP() << "no mount namespace or tmpfs allowed here";
    std::string tree = row.tree;
    if (!tree.empty()) tree += " ";
    EXPECT_EQ(outcome, std::string(row.thrown) + "|" + tree + "|secret");
  }
}

// Every entry is copied as cp -r copies it, a link that names nothing and a FIFO included; what
// cannot be copied (a socket, a device) is named once the rest is copied.
TEST(TFileUtilsTest, CopyDirContentCopiesEveryKindOfEntryItCanAndNamesTheRest) {
  TempDir dir;
  const fs::path from = dir.path() / "from", to = dir.path() / "to";
  WriteFile(from / "a.txt", "a");
  WriteFile(from / "sub/b.txt", "b");
  fs::create_symlink("nowhere", from / "dangling");
  fs::create_symlink("a.txt", from / "to-a");
  ASSERT_EQ(::mkfifo((from / "fifo").c_str(), 0640), 0);
  WriteFile(from / "z.txt", "z");
  const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(socket_fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = (from / "socket").string();
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(::bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(socket_fd);
  fs::create_directory(to);
  WriteFile(to / "fifo", "an old file in the FIFO's place");

  EXPECT_THAT([&] { TFileUtils::CopyDirContent(from.string(), to.string(), true, nullptr); },
              ThrowsMessage<setup_internal::EOSError>(
                  StrEq("CopyDirContent: \r\nFrom: " + from.string() + "\r\nTo: " + to.string() +
                        "\r\nNot copied: " + socket_path + " (a socket)")));
  EXPECT_THAT(Names(to), ElementsAre("a.txt", "dangling", "fifo", "sub", "to-a", "z.txt"));
  EXPECT_EQ(qz::testing::ReadFile(to / "z.txt"), "z");
  EXPECT_EQ(qz::testing::ReadFile(to / "sub/b.txt"), "b");
  EXPECT_EQ(fs::read_symlink(to / "dangling"), "nowhere");
  EXPECT_EQ(fs::read_symlink(to / "to-a"), "a.txt");
  struct stat fifo {};
  ASSERT_EQ(::lstat((to / "fifo").c_str(), &fifo), 0);
  EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
  EXPECT_EQ(fifo.st_mode & 07777, 0640u);
}

// A folder that could not be listed was left out without a word: the copy said it had copied
// everything. It is named once the rest is copied, as cp -r names it; a source folder that is not
// there holds nothing to copy.
TEST(TFileUtilsTest, CopyDirContentNamesAFolderItCannotList) {
  const qz::testing::ScopedFolderModesHold modes;
  TempDir dir;
  const fs::path from = dir.path() / "from", to = dir.path() / "to";
  WriteFile(from / "a.txt", "a");
  WriteFile(from / "closed/b.txt", "b");
  WriteFile(from / "z.txt", "z");
  fs::create_directory(to);
  ASSERT_EQ(::chmod((from / "closed").c_str(), 0), 0);
  const std::unique_ptr<const fs::path, void (*)(const fs::path*)> open_again(
      &from, [](const fs::path* path) { ::chmod((*path / "closed").c_str(), 0700); });

  EXPECT_THAT([&] { TFileUtils::CopyDirContent(from.string(), to.string(), true, nullptr); },
              ThrowsMessage<setup_internal::EOSError>(
                  StrEq("CopyDirContent: \r\nFrom: " + from.string() + "\r\nTo: " + to.string() +
                        "\r\nNot copied: " + (from / "closed").string() + " (Permission denied)")));
  EXPECT_THAT(Tree(to), ElementsAre("a.txt", "closed", "z.txt"));
  EXPECT_NO_THROW(
      TFileUtils::CopyDirContent((dir.path() / "missing").string(), to.string(), true, nullptr));
}

// Nothing outside the trees is read or written, however they change: a link planted where a
// folder is to be made is refused, as cp -r refuses it, and an entry swapped for a link (renameat2
// with RENAME_EXCHANGE, done from the filter, between the look at the entry and its copy) is
// copied as the link. "outside" holds "secret.txt" and is what every link names.
TEST(TFileUtilsTest, CopyDirContentKeepsToTheTreesWhileTheyChange) {
  struct Row {
    const char* name;
    const char* seen;            // the source entry whose look by the filter swaps, or null
    const char* swapped;         // exchanged then with "swap", a link to "outside"
    const char* planted;         // a link to "outside" put in the destination first, or null
    const char* refused;         // the destination path refused as no folder, or null
    const char* copied_as_link;  // the destination entry that ends as the swapped-in link
  };
  const Row kRows[] = {
      {"a link where a folder is to be made", nullptr, nullptr, "to/sub", "to/sub", nullptr},
      {"a source file becomes a link", "from/f.txt", "from/f.txt", nullptr, nullptr, "to/f.txt"},
      {"a source folder becomes a link", "from/sub", "from/sub", nullptr, nullptr, "to/sub"},
      {"a destination folder becomes a link", "from/sub/b.txt", "to/sub", nullptr, nullptr,
       nullptr},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const fs::path outside = dir.path() / "outside", to = dir.path() / "to";
    WriteFile(outside / "secret.txt", "secret");
    WriteFile(dir.path() / "from/f.txt", "f");
    WriteFile(dir.path() / "from/sub/b.txt", "b");
    WriteFile(dir.path() / "from/sub/secret.txt", "copied");
    fs::create_directory(to);
    fs::create_directory_symlink(outside, dir.path() / "swap");
    if (row.planted != nullptr) fs::create_directory_symlink(outside, dir.path() / row.planted);
    // A destination folder swapped is one that was there: one the copy makes has another name
    // until it is whole.
    if (row.swapped != nullptr && std::string_view(row.swapped).starts_with("to/")) {
      fs::create_directories(dir.path() / row.swapped);
    }
    auto filter = [&](const std::string& path, bool, int, bool&, bool&) {
      if (row.seen != nullptr && path == (dir.path() / row.seen).string()) {
        ExchangeEntries(dir.path() / row.swapped, dir.path() / "swap");
      }
    };
    const auto copy = [&] {
      TFileUtils::CopyDirContent((dir.path() / "from").string(), to.string(), true, filter);
    };
    if (row.refused == nullptr) {
      EXPECT_NO_THROW(copy());
    } else {
      const std::string refused = (dir.path() / row.refused).string();
      EXPECT_THAT(copy, ThrowsMessage<setup_internal::EOSError>(
                            StrEq("CreateDir: \r\n" + refused + "\r\nNot a directory")));
    }
    EXPECT_THAT(Names(outside), ElementsAre("secret.txt"));
    EXPECT_EQ(qz::testing::ReadFile(outside / "secret.txt"), "secret");
    if (row.copied_as_link != nullptr) {
      EXPECT_TRUE(fs::is_symlink(dir.path() / row.copied_as_link));
    }
  }
}

// A bind mount of a folder below itself makes a loop: the folder that is one above it on the way
// is named and not entered, and the rest is copied once.
TEST(TFileUtilsTest, CopyDirContentNamesABindMountLoopAndCopiesTheRestOnce) {
  TempDir dir;
  const fs::path from = dir.path() / "from", to = dir.path() / "to";
  WriteFile(from / "a.txt", "a");
  fs::create_directories(from / "sub/loop");
  fs::create_directory(to);
  const std::string outcome = qz::testing::InChild(
      [&] {
        if (!OwnMountNamespace() ||
            ::mount(from.c_str(), (from / "sub/loop").c_str(), nullptr, MS_BIND, nullptr) != 0) {
          return std::string("not here");
        }
        TFileUtils::CopyDirContent(from.string(), to.string(), true, nullptr);
        return std::string("copied");
      },
      10);
  if (outcome == "not here") GTEST_SKIP() << "no bind mounts allowed here";
  EXPECT_EQ(outcome, "threw: CopyDirContent: \r\nFrom: " + from.string() + "\r\nTo: " +
                         to.string() + "\r\nNot copied: " + (from / "sub/loop").string() +
                         " (a loop: a folder above it on the way holds it)");
  EXPECT_THAT(Tree(to), ElementsAre("a.txt", "sub"));
}

// The copy walks as the deletion does: deeper than PATH_MAX and than the open-file limit allows
// (under "ulimit -n 64" it stopped at level 50 with "Too many open files").
TEST(TFileUtilsTest, CopyDirContentReachesTheBottomOfADeepTree) {
  struct Row {
    const char* name;
    int levels;
    std::size_t name_length;
    rlim_t open_files;  // more than the child has open, or 0: as it is
  };
  const Row kRows[] = {
      {"deeper than PATH_MAX", 120, 40, 0},
      {"deeper than the open-file limit", 100, 1, 30},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    TempDir dir(qz::testing::MemoryBackedBase());
    const fs::path from = dir.path() / "from", to = dir.path() / "to";
    const std::string name(row.name_length, 'd');
    MakeDeepTree(from, row.levels, name);
    const std::string outcome = qz::testing::InChild(
        [&] {
          if (row.open_files != 0 && !LimitOpenFiles(row.open_files)) {
            return std::string("no limit set");
          }
          TFileUtils::CopyDirContent(from.string(), to.string(), true, nullptr);
          return std::string("copied");
        },
        60);
    EXPECT_EQ(outcome, "copied");
    int levels = 0;
    for (rtl::UniqueFd at(::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); at.Get() >= 0;
         at = rtl::UniqueFd(::openat(at.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))) {
      struct stat file {};
      if (::fstatat(at.Get(), "f", &file, 0) != 0) break;
      ++levels;
    }
    EXPECT_EQ(levels, row.levels);
    TFileUtils::DeleteFromDir(dir.path().string(), true, nullptr);
  }
}

// The FIFO made for a FIFO of the source is swapped for a link right after it is made (the hook
// stands in for a second user): its mode goes on what was made, never on what the link names.
TEST(TFileUtilsTest, CopyDirContentSetsAFifosModeOnlyOnTheFifoItMade) {
  TempDir dir;
  const fs::path from = dir.path() / "from", to = dir.path() / "to";
  const fs::path other = dir.path() / "other", swap = dir.path() / "swap";
  fs::create_directories(from);
  fs::create_directory(to);
  ASSERT_EQ(::mkfifo((from / "fifo").c_str(), 0644), 0);
  WriteFile(other);
  ASSERT_EQ(::chmod(other.c_str(), 0600), 0);
  fs::create_symlink(other, swap);
  qz::testing::ScopedCallHook hook(to / "fifo", [&] { ExchangeEntries(to / "fifo", swap); });
  EXPECT_THAT([&] { TFileUtils::CopyDirContent(from.string(), to.string(), true, nullptr); },
              ThrowsMessage<setup_internal::EOSError>(
                  StartsWith("CopyFile: \r\nFrom: " + (from / "fifo").string())));
  EXPECT_TRUE(hook.Fired());
  EXPECT_EQ(ModeOf(other), 0600u);
}

// A folder the copy made had 0777 less the umask, whatever the source's mode: a private folder's
// copy was open to every user. A folder the copy makes gets the source's mode once its content is
// in, as cp -r gives it (a read-only one is filled too); a folder that was there keeps its own.
TEST(TFileUtilsTest, CopyDirContentGivesAFolderItMakesTheSourcesMode) {
  TempDir dir;
  const fs::path from = dir.path() / "from", to = dir.path() / "to";
  struct Row {
    const char* folder;
    mode_t mode;
    mode_t copied;
  };
  const Row rows[] = {{"private", 0700, 0700},
                      {"private/inner", 0750, 0750},
                      {"read-only", 0555, 0555},
                      {"shared", 0775, 0775},
                      {"there", 0700, 0755}};
  for (const Row& row : rows) WriteFile(from / row.folder / "f.txt", row.folder);
  fs::create_directories(to / "there");
  ASSERT_EQ(::chmod((to / "there").c_str(), 0755), 0);
  for (const Row& row : rows) ASSERT_EQ(::chmod((from / row.folder).c_str(), row.mode), 0);
  {
    const qz::testing::ScopedFolderModesHold modes;
    TFileUtils::CopyDirContent(from.string(), to.string(), true, nullptr);
  }
  for (const Row& row : rows) {
    EXPECT_EQ(ModeOf(to / row.folder), row.copied) << row.folder;
    EXPECT_EQ(qz::testing::ReadFile(to / row.folder / "f.txt"), row.folder);
    ::chmod((from / row.folder).c_str(), 0700);
    ::chmod((to / row.folder).c_str(), 0700);
  }
}

TEST(TFileUtilsTest, CopyDirContentSkipsHiddenAndSvn) {
  TempDir dir;
  fs::path from = dir.path() / "from", to = dir.path() / "to";
  WriteFile(from / "a.txt", "a");
  WriteFile(from / ".hidden", "h");
  WriteFile(from / "sub/b.txt", "b");
  WriteFile(from / ".svn/entries", "s");
  WriteFile(to / "a.txt", "old");
  ASSERT_EQ(::chmod((from / "a.txt").c_str(), 0751), 0);
  TFileUtils::CopyDirContent(from.string(), to.string(), false, nullptr);
  EXPECT_EQ(qz::testing::ReadFile(to / "a.txt"), "a");
  EXPECT_EQ(ModeOf(to / "a.txt"), 0751u);  // the source's, as CopyFile gives it
  EXPECT_EQ(qz::testing::ReadFile(to / "sub/b.txt"), "b");
  EXPECT_FALSE(fs::exists(to / ".hidden"));
  EXPECT_FALSE(fs::exists(to / ".svn"));
  TFileUtils::CopyDirContent(from.string(), to.string(), true, nullptr);
  EXPECT_TRUE(fs::exists(to / ".hidden"));
  EXPECT_FALSE(fs::exists(to / ".svn"));
}

TEST(TFileUtilsTest, FoldersOfTheUserAndTheModule) {
  qz::testing::FakeIdeEnvironment env;
  EXPECT_EQ(TFileUtils::MyDocumentsDir(), (env.Root() / "home/Documents").string());
  std::string module = TFileUtils::ModuleFileName();
  EXPECT_TRUE(fs::is_regular_file(module)) << module;
  EXPECT_EQ(TFileUtils::ModuleDir(), fs::path(module).parent_path().string());
}

TEST(TFileUtilsTest, CreateXmlDocumentReadsTheFile) {
  TempDir dir;
  const std::string file = (dir.path() / "group.groupproj").string();
  WriteFile(file, "<Project><ItemGroup><Projects Include=\"a.dproj\"/></ItemGroup></Project>");
  auto doc = TFileUtils::CreateXmlDocument(file);
  xml::Element root = doc->DocumentElement();
  EXPECT_EQ(root.Name(), "Project");
  EXPECT_EQ(root.FindChild("ItemGroup")->FindChild("Projects")->Attribute("Include"), "a.dproj");
}

TEST(TFileUtilsTest, CreateXmlDocumentNamesTheFileItCannotRead) {
  TempDir dir;
  const std::string missing = (dir.path() / "missing.xml").string();
  const std::string malformed = (dir.path() / "malformed.xml").string();
  WriteFile(malformed, "<a><b></a>");
  EXPECT_THAT([&] { TFileUtils::CreateXmlDocument(missing); },
              ::testing::ThrowsMessage<setup_internal::EOSError>(::testing::StrEq(
                  "CreateXmlDocument: \r\n" + missing + "\r\nNo such file or directory")));
  EXPECT_THAT([&] { TFileUtils::CreateXmlDocument(malformed); },
              ::testing::ThrowsMessage<setup_internal::EOSError>(
                  StartsWith("CreateXmlDocument: \r\n" + malformed + "\r\nline 1: ")));
  // An entity of 50,000 bytes referenced 20,000 times: 1 GB of text from a file of 110 KB.
  const std::string expanding = (dir.path() / "expanding.xml").string();
  std::string references;
  for (int i = 0; i < 20000; ++i) references += "&e;";
  WriteFile(expanding, "<!DOCTYPE r [<!ENTITY e \"" + std::string(50000, 'x') + "\">]>\n<r>" +
                           references + "</r>");
  EXPECT_THAT([&] { TFileUtils::CreateXmlDocument(expanding); },
              ::testing::ThrowsMessage<setup_internal::EOSError>(
                  StartsWith("CreateXmlDocument: \r\n" + expanding +
                             "\r\nline 2: entity references stand for more than ")));
}

TEST(TFileUtilsTest, BrowseForFolderAsksTheInstalledPicker) {
  TempDir dir;
  const std::string chosen = (dir.path() / "chosen").string();
  TFileUtils::CreateDir(chosen);
  std::string folder = "/start";
  EXPECT_FALSE(TFileUtils::BrowseForFolder(0, "Pick", folder));  // no picker installed
  EXPECT_EQ(folder, "/start");

  struct Row {
    bool confirmed;
    std::string picked;
    bool result;
    std::string folder;
  };
  const Row kRows[] = {
      {true, chosen, true, chosen},
      {false, chosen, false, "/start"},                            // cancelled
      {true, (dir.path() / "nowhere").string(), false, "/start"},  // not a folder
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.picked);
    std::string seen_caption, seen_folder;
    TFileUtils::SetFolderPicker([&](int, const std::string& caption, std::string& picked) {
      seen_caption = caption;
      seen_folder = picked;
      picked = row.picked;
      return row.confirmed;
    });
    folder = "/start";
    EXPECT_EQ(TFileUtils::BrowseForFolder(7, "Pick a folder", folder), row.result);
    EXPECT_EQ(folder, row.folder);
    EXPECT_EQ(seen_caption, "Pick a folder");
    EXPECT_EQ(seen_folder, "/start");
  }
  TFileUtils::SetFolderPicker(nullptr);
}

}  // namespace
}  // namespace qz
