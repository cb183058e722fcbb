// The temporaries that ReplacingFile (downloads) and WritePrivateFile (token files) write beside
// their targets, and the sweep that removes what killed writers left, and nothing else.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"
#include "tests/support/temp_dir.h"

namespace qz::rtl {
namespace {

namespace fs = std::filesystem;

std::set<std::string> NamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// What a writer of `path` killed halfway leaves: its temporary, created and partly written but
// never renamed (both writers make theirs alike). Returns the temporary's file name.
std::string KilledWriterLeftover(const fs::path& path) {
  const std::set<std::string> before = NamesIn(path.parent_path());
  const pid_t child = ::fork();
  if (child == 0) {
    ReplacingFile download(path.string());
    download.Write("partial", 7);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  std::vector<std::string> added;
  for (const std::string& name : NamesIn(path.parent_path())) {
    if (!before.contains(name)) added.push_back(name);
  }
  EXPECT_EQ(added.size(), 1u);
  return added.empty() ? std::string() : added.front();
}

// A download removed the user's "video.mp4.part000001" (the output of split) beside
// "video.mp4", and a token save the user's "app.token.backup". Every file of the user's stays,
// whatever its name, mode or age; only what a killed writer of that very target left goes.
TEST(TemporaryFilesTest, WritersRemoveWhatKilledWritersLeftAndNoFileOfTheUsers) {
  qz::testing::TempDir dir;
  const auto at = [&](std::string_view name) { return (dir.path() / name).string(); };
  struct UserFile {
    std::string name;
    mode_t mode;
    bool old;  // two days old; else just made
  };
  const std::vector<UserFile> user_files = {
      // split -a 6 -d -b 1000000 video.mp4 video.mp4.part
      {"video.mp4.part000000", 0644, false},
      {"video.mp4.part000001", 0644, false},
      {"video.mp4.part000002", 0600, true},
      {"t.bin.part000001", 0644, false},
      {"app.token.backup", 0600, true},
      {"app.token.bak001", 0600, true},
      {"app.token.000001", 0600, true},
      // editors' backups and swap files
      {"video.mp4~", 0644, true},
      {"app.token~", 0600, false},
      {".app.token.swp", 0600, false},
      {".video.mp4.swp", 0644, true},
      {"#app.token#", 0600, false},
      // what earlier versions named their temporaries: left alone, not guessed at
      {"video.mp4.partAb3dE9", 0600, true},
      {"app.token.Ab3xYz", 0600, true},
      // our name without our mark, in a writer's slot too, and our mark without our name
      {".app.token.qz-part-Ab3dE9", 0600, true},
      {".video.mp4.qz-part-Ab3dE9", 0644, true},
      {".app.token.qz-part-000001", 0600, true},
      {".t.bin.qz-part-000000", 0644, false},
      {".app.token.qz-part-Ab3dE", 0200, true},
      {".app.token.qz-part-Ab3dE_", 0200, true},
      {"app.token.qz-part-Ab3dE9", 0200, true},
      {"app.token.Wr1te0", 0200, true},
  };
  for (const UserFile& file : user_files) {
    std::ofstream(at(file.name)) << "the user's";
    ASSERT_EQ(::chmod(at(file.name).c_str(), file.mode), 0) << file.name;
    if (file.old) {
      const timespec two_days_ago[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 2 * 86400, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, at(file.name).c_str(), two_days_ago, 0), 0);
    }
  }
  // Another target's leftover, and a link named like a leftover of ours.
  const std::string others = KilledWriterLeftover(dir.path() / "video.mp4x");
  ASSERT_EQ(::symlink(others.c_str(), at(".app.token.qz-part-L1nk00").c_str()), 0);
  // A link in the first name a writer of app.token tries.
  ASSERT_EQ(::symlink(others.c_str(), at(".app.token.qz-part-000000").c_str()), 0);
  // With the first slots held by living writers, a killed one's leftover is in the last slot.
  std::string last_leftover;
  {
    std::vector<std::unique_ptr<ReplacingFile>> living;
    for (int i = 0; i < 15; ++i) living.push_back(std::make_unique<ReplacingFile>(at("last.bin")));
    last_leftover = KilledWriterLeftover(dir.path() / "last.bin");
    for (const auto& writer : living) {
      writer->Write("l", 1);
      writer->Commit();
    }
  }
  EXPECT_EQ(last_leftover, ".last.bin.qz-part-000015");
  const std::string video_leftover = KilledWriterLeftover(dir.path() / "video.mp4");
  const std::string bin_leftover = KilledWriterLeftover(dir.path() / "t.bin");
  const std::string token_leftover = KilledWriterLeftover(dir.path() / "app.token");
  for (const std::string& leftover : {video_leftover, bin_leftover, token_leftover}) {
    EXPECT_TRUE(leftover.starts_with(".")) << leftover;
  }

  for (const char* target : {"video.mp4", "t.bin", "last.bin"}) {
    ReplacingFile download(at(target));
    download.Write("whole", 5);
    download.Commit();
  }
  WritePrivateFile(at("app.token"), {1, 2, 3});

  std::set<std::string> expected = {"video.mp4",
                                    "t.bin",
                                    "last.bin",
                                    "app.token",
                                    others,
                                    ".app.token.qz-part-L1nk00",
                                    ".app.token.qz-part-000000"};
  for (const UserFile& file : user_files) expected.insert(file.name);
  EXPECT_THAT(NamesIn(dir.path()), ::testing::ContainerEq(expected));
  for (const UserFile& file : user_files) {
    EXPECT_EQ(ReadWholeFile(at(file.name)),
              Bytes({'t', 'h', 'e', ' ', 'u', 's', 'e', 'r', '\'', 's'}))
        << file.name;
  }
}

// A living writer's temporary is never taken, by a writer of the same target or of another; each
// commit gives the target its own bytes.
TEST(TemporaryFilesTest, LivingWritersKeepTheirTemporaries) {
  qz::testing::TempDir dir;
  const std::string path = (dir.path() / "target.bin").string();
  ReplacingFile living(path);
  living.Write("first", 5);
  ReplacingFile next(path);
  WritePrivateFile(path + ".token", {1});
  next.Write("second", 6);
  living.Commit();
  EXPECT_EQ(ReadWholeFile(path), Bytes({'f', 'i', 'r', 's', 't'}));
  WritePrivateFile(path, {9});
  next.Commit();
  EXPECT_EQ(ReadWholeFile(path), Bytes({'s', 'e', 'c', 'o', 'n', 'd'}));
  EXPECT_THAT(NamesIn(dir.path()), ::testing::ElementsAre("target.bin", "target.bin.token"));
}

// More living writers of one target than the names a sweep probes: each still writes, and what
// they leave when they are done is the target alone.
TEST(TemporaryFilesTest, ManyLivingWritersOfOneTarget) {
  qz::testing::TempDir dir;
  const std::string path = (dir.path() / "target.bin").string();
  std::vector<std::unique_ptr<ReplacingFile>> writers;
  for (int i = 0; i < 40; ++i) {
    writers.push_back(std::make_unique<ReplacingFile>(path));
    writers.back()->Write("x", 1);
  }
  for (auto& writer : writers) writer->Commit();
  writers.clear();
  EXPECT_THAT(NamesIn(dir.path()), ::testing::ElementsAre("target.bin"));
}

// A target whose name leaves no room for the temporary's additions (a cloud file's name may take
// all 255 bytes) is written all the same, its temporary's name cut where no character is split;
// a new writer of such a target still removes what a killed one left.
TEST(TemporaryFilesTest, TargetsWithNamesOfTheLongestLength) {
  const auto repeat = [](std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  const std::string_view euro = "\xE2\x82\xAC";
  struct Case {
    std::string name;
    std::string temporary_prefix;  // before the six random characters
  };
  const Case cases[] = {
      {std::string(NAME_MAX, 'n'), "." + std::string(239, 'n') + ".qz-part-"},
      {repeat(euro, 85), "." + repeat(euro, 79) + ".qz-part-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temporary_prefix);
    for (const bool token : {false, true}) {
      qz::testing::TempDir dir;
      const std::string path = (dir.path() / c.name).string();
      const std::string leftover = KilledWriterLeftover(path);
      EXPECT_EQ(leftover.substr(0, leftover.size() - 6), c.temporary_prefix);
      if (token) {
        WritePrivateFile(path, {'w'});
      } else {
        ReplacingFile file(path);
        file.Write("w", 1);
        file.Commit();
      }
      EXPECT_EQ(ReadWholeFile(path), Bytes({'w'}));
      EXPECT_THAT(NamesIn(dir.path()), ::testing::ElementsAre(c.name));
    }
  }
}

}  // namespace
}  // namespace qz::rtl
