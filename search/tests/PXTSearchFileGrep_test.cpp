#include "search/PXTSearchFileGrep.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/rtl/date_time.h"
#include "platform/rtl/unique_fd.h"
#include "search/internal/file_content.h"
#include "tests/support/folder_modes_hold.h"
#include "tests/support/in_child.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// A small tree in a fresh temporary folder, removed at the end:
//   a.txt "apple pie", b.TXT "pear", big.log 200 bytes, empty.txt, .hidden.txt "apple",
//   ro.txt "apple" (read-only), .hiddenro.txt "apple" (hidden and read-only),
//   sub/c.txt "Apple and pear", sub/deeper/d.log "nothing", loop -> the root,
//   dangling.txt -> a missing file.
class FileTree {
 public:
  explicit FileTree(const fs::path& base = fs::temp_directory_path()) : dir_(base) {
    Write("a.txt", "apple pie");
    Write("b.TXT", "pear");
    Write("big.log", std::string(200, 'x'));
    Write("empty.txt", "");
    Write(".hidden.txt", "apple");
    Write("ro.txt", "apple");
    Write(".hiddenro.txt", "apple");
    fs::create_directories(root_ / "sub" / "deeper");
    Write("sub/c.txt", "Apple and pear");
    Write("sub/deeper/d.log", "nothing");
    ::chmod((root_ / "ro.txt").c_str(), 0444);
    ::chmod((root_ / ".hiddenro.txt").c_str(), 0444);
    fs::create_directory_symlink(root_, root_ / "loop");
    fs::create_symlink(root_ / "missing", root_ / "dangling.txt");
  }
  std::string Root() const { return root_.string(); }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
  void Write(const std::string& relative, const std::string& content) {
    std::ofstream(root_ / relative, std::ios::binary) << content;
  }

 private:
  qz::testing::TempDir dir_;
  const fs::path root_ = dir_.path();
};

// Where a test makes a deep tree: on a file system in memory when there is one, as a disk that
// discards what is freed takes seconds to remove a thousand folders.
fs::path DeepTreeBase() { return qz::testing::MemoryBackedBase(); }

// The found paths relative to the tree's root, sorted.
std::vector<std::string> Found(TPXTSearchFileGrep& grep, const FileTree& tree) {
  std::vector<std::string> out;
  TThreadStringList& list = grep.FileNames();
  list.LockList();
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list.Strings(i).substr(tree.Root().size() + 1));
  list.UnlockList();
  std::sort(out.begin(), out.end());
  return out;
}

using Paths = std::vector<std::string>;

// A search on the caller's thread over the tree.
struct Search {
  explicit Search(const FileTree& tree) {
    grep.ThreadedSearch = false;
    grep.Dirs = tree.Root();
  }
  TPXTSearchFileGrep grep;
};

TEST(TPXTSearchFileGrepTest, MasksAreTrimmedAndRepeatsDropped) {
  FileTree tree;
  Search s(tree);
  s.grep.FileMasks = "*.txt; *.TXT;;*.log";
  int file_changes = 0;
  s.grep.OnFileChange = [&](TPXTSearchFileGrep&, const std::string&) { ++file_changes; };
  s.grep.Execute();
  EXPECT_EQ(Found(s.grep, tree),
            (Paths{".hidden.txt", ".hiddenro.txt", "a.txt", "b.TXT", "big.log", "dangling.txt",
                   "empty.txt", "ro.txt", "sub/c.txt", "sub/deeper/d.log"}));
  EXPECT_EQ(file_changes, 10);  // each entry once: "*.TXT" was dropped as a repeat
}

// The search adds a path without looking it up when it cannot have added it before: each
// path still comes once when folders are searched twice, masks overlap, or a handler adds to
// the list itself.
TEST(TPXTSearchFileGrepTest, EachPathIsFoundOnce) {
  FileTree tree;
  for (const bool handler_adds : {false, true}) {
    SCOPED_TRACE(handler_adds ? "a handler adds a path" : "only the search adds");
    Search s(tree);
    s.grep.Dirs = tree.Root() + ";" + tree.Root() + "/;" + tree.Path("sub");
    s.grep.FileMasks = "*.txt;a*;c*";
    bool added = !handler_adds;
    s.grep.OnFound = [&](TPXTSearchFileGrep& g, PPXTSPFileRecord) {
      if (!std::exchange(added, true)) g.FileNames().Add(tree.Path("sub/c.txt"));
    };
    s.grep.Execute();
    EXPECT_EQ(Found(s.grep, tree), (Paths{".hidden.txt", ".hiddenro.txt", "a.txt", "b.TXT",
                                          "dangling.txt", "empty.txt", "ro.txt", "sub/c.txt"}));
  }
}

// Each mask finds what it matches, also beside a mask that matches every name.
TEST(TPXTSearchFileGrepTest, EveryMaskReportsItsOwnFinds) {
  FileTree tree;
  Search s(tree);
  s.grep.FileMasks = "*.log;*";
  s.grep.RecurseSubDirs = false;
  std::vector<std::string> found;
  s.grep.OnFound = [&](TPXTSearchFileGrep&, PPXTSPFileRecord r) { found.push_back(r->FileName); };
  s.grep.Execute();
  EXPECT_EQ(std::count(found.begin(), found.end(), "big.log"), 2);
  EXPECT_EQ(std::count(found.begin(), found.end(), "a.txt"), 1);
  EXPECT_EQ(found.size(), 11u);  // ten entries (with "loop" and "sub"), big.log twice
  EXPECT_EQ(Found(s.grep, tree).size(), 10u);
}

TEST(TPXTSearchFileGrepTest, SizeBounds) {
  FileTree tree;
  struct Row {
    int64_t min, max;
    Paths found;
  };
  const Row kRows[] = {
      {100, 0, {"big.log"}}, {0, 4, {"b.TXT", "empty.txt"}},  // a dangling link has its own size
  };
  for (const auto& row : kRows) {
    Search s(tree);
    s.grep.FileMasks = "*.txt;*.log";
    s.grep.RecurseSubDirs = false;
    s.grep.MinSize = row.min;
    s.grep.MaxSize = row.max;
    s.grep.Execute();
    EXPECT_EQ(Found(s.grep, tree), row.found);
  }
}

TEST(TPXTSearchFileGrepTest, AttributesMustAllBePresent) {
  FileTree tree;
  Search s(tree);
  s.grep.Attributes = {TPXTSPFileAttribute::fmHidden, TPXTSPFileAttribute::fmReadOnly};
  s.grep.ResultValues = {TPXTSPResult::srsDir, TPXTSPResult::srsFilename, TPXTSPResult::srsAttr,
                         TPXTSPResult::srsSize};
  std::vector<TPXTSPFileRecord> records;
  s.grep.OnFound = [&](TPXTSearchFileGrep&, PPXTSPFileRecord r) { records.push_back(*r); };
  s.grep.Execute();
  EXPECT_EQ(Found(s.grep, tree), Paths{".hiddenro.txt"});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Directory, tree.Root() + "/");
  EXPECT_EQ(records[0].FileName, ".hiddenro.txt");
  EXPECT_EQ(records[0].AttributeString, "rah");
  EXPECT_EQ(records[0].FileSize, 5);
  EXPECT_TRUE(records[0].Attributes.Contains(TPXTSPFileAttribute::fmHidden));
  EXPECT_FALSE(records[0].Attributes.Contains(TPXTSPFileAttribute::fmSystem));

  // Archive: files and links that are not to a folder; folders are not listed.
  Search archive(tree);
  archive.grep.RecurseSubDirs = false;
  archive.grep.Attributes = {TPXTSPFileAttribute::fmArchive};
  archive.grep.Execute();
  EXPECT_EQ(Found(archive.grep, tree),
            (Paths{"a.txt", "b.TXT", "big.log", "dangling.txt", "empty.txt", "ro.txt"}));
}

TEST(TPXTSearchFileGrepTest, AnyFileAlsoFindsFoldersButNotThroughLinks) {
  FileTree tree;
  Search s(tree);
  s.grep.FileMasks = "*";
  std::vector<std::string> dirs;
  s.grep.OnDirChange = [&](TPXTSearchFileGrep&, const std::string& d) { dirs.push_back(d); };
  s.grep.Execute();
  Paths found = Found(s.grep, tree);
  EXPECT_NE(std::find(found.begin(), found.end(), "sub"), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), "loop"), found.end());
  // The link to the root is listed but not entered.
  EXPECT_EQ(dirs, (std::vector<std::string>{tree.Root() + "/", tree.Root() + "/sub/",
                                            tree.Root() + "/sub/deeper/"}));
}

TEST(TPXTSearchFileGrepTest, ContentSearchSkipsFoldersAndReportsUnreadableFiles) {
  FileTree tree;
  Search s(tree);
  s.grep.FileMasks = "*";
  s.grep.SetTemplate(u"apple");
  EXPECT_TRUE(s.grep.TemplateValid());
  std::vector<std::string> errors;
  s.grep.OnErrorOpenFile = [&](TPXTSearchFileGrep&, const std::string& p) { errors.push_back(p); };
  s.grep.Execute();
  EXPECT_EQ(Found(s.grep, tree),
            (Paths{".hidden.txt", ".hiddenro.txt", "a.txt", "ro.txt", "sub/c.txt"}));
  EXPECT_EQ(errors, std::vector<std::string>{tree.Path("dangling.txt")});

  s.grep.SearchOptions().SetMatchCase(true);
  s.grep.SetTemplate(u"Apple AND pear");
  s.grep.Execute();
  EXPECT_EQ(Found(s.grep, tree), Paths{"sub/c.txt"});
}

// A folder that could not be opened was skipped without a word. A missing folder
// still yields nothing and no event.
TEST(TPXTSearchFileGrepTest, AFolderThatCannotBeOpenedIsReported) {
  FileTree tree;
  fs::create_symlink(tree.Path("self"), tree.Path("self"));  // opening it loops
  fs::create_directory(tree.Path("sub/locked"));
  ::chmod(tree.Path("sub/locked").c_str(), 0);  // no access, but for the super-user
  const bool locked = ::geteuid() != 0;
  Search s(tree);
  s.grep.Dirs = tree.Root() + ";" + tree.Path("self") + ";" + tree.Path("missing");
  s.grep.FileMasks = "*.txt";
  std::vector<std::string> errors;
  s.grep.OnErrorOpenFile = [&](TPXTSearchFileGrep&, const std::string& p) { errors.push_back(p); };
  s.grep.Execute();
  std::vector<std::string> expected;
  if (locked) expected.push_back(tree.Path("sub/locked") + "/");
  expected.push_back(tree.Path("self") + "/");
  EXPECT_EQ(errors, expected);
  EXPECT_EQ(Found(s.grep, tree).size(), 8u);  // the rest is searched
}

// A bind mount puts a folder below itself: with four binds stacked, the search listed 25 entries
// where find lists 5 and reports the loop. A folder that is one above it on the walk, by device
// and inode, is reported as one that cannot be opened (after its folder change, as a loop of
// links is) and not entered. The bind is made in a mount namespace of a child's own.
TEST(TPXTSearchFileGrepTest, AFolderBoundBelowItselfIsReportedAndNotEntered) {
  FileTree tree;
  const std::string top = tree.Path("top");
  fs::create_directories(top + "/sub");
  tree.Write("top/a.txt", "a");
  const std::string outcome = qz::testing::InChild(
      [&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(top.c_str(), (top + "/sub").c_str(), nullptr, MS_BIND, nullptr) != 0) {
          return std::string("not here");
        }
        Search s(tree);
        s.grep.Dirs = top;
        s.grep.FileMasks = "*.txt";
        std::string events;
        s.grep.OnDirChange = [&](TPXTSearchFileGrep&, const std::string& p) {
          events += "folder " + p.substr(top.size()) + "\n";
        };
        s.grep.OnErrorOpenFile = [&](TPXTSearchFileGrep&, const std::string& p) {
          events += "error " + p.substr(top.size()) + "\n";
        };
        s.grep.OnFound = [&](TPXTSearchFileGrep&, const TPXTSPFileRecord* found) {
          events += "found " + found->Directory.substr(top.size()) + found->FileName + "\n";
        };
        s.grep.Execute();
        return events;
      },
      10);
  if (outcome == "not here") GTEST_SKIP() << "no bind mounts allowed here";
  EXPECT_EQ(outcome, "folder /\nfound /a.txt\nfolder /sub/\nerror /sub/\n");
}

// A folder that may be read but not entered (mode 644) was reported as unreadable and its
// entries were lost: its listing opened "." inside it, which needs the right to enter. Its
// entries are listed, as find lists them; what needs entering it fails: reading its files and
// walking its folders.
TEST(TPXTSearchFileGrepTest, AFolderThatCanBeReadButNotEnteredIsListed) {
  const qz::testing::ScopedFolderModesHold modes;
  FileTree tree;
  fs::create_directories(tree.Path("closed/inner"));
  tree.Write("closed/a.txt", "apple");
  tree.Write("closed/inner/b.txt", "apple");
  const std::string closed = tree.Path("closed");
  ASSERT_EQ(::chmod(closed.c_str(), 0644), 0);
  const std::unique_ptr<const std::string, void (*)(const std::string*)> open_again(
      &closed, [](const std::string* path) { ::chmod(path->c_str(), 0700); });
  for (const bool by_content : {false, true}) {
    SCOPED_TRACE(by_content ? "by content" : "by name");
    Search s(tree);
    s.grep.Dirs = closed;
    s.grep.FileMasks = "*.txt";
    if (by_content) s.grep.SetTemplate(u"apple");
    std::vector<std::string> errors;
    s.grep.OnErrorOpenFile = [&](TPXTSearchFileGrep&, const std::string& p) {
      errors.push_back(p);
    };
    s.grep.Execute();
    EXPECT_EQ(Found(s.grep, tree), by_content ? Paths{} : Paths{"closed/a.txt"});
    std::vector<std::string> expected{closed + "/inner/"};
    if (by_content) expected.insert(expected.begin(), closed + "/a.txt");
    EXPECT_EQ(errors, expected);
  }
}

TEST(TPXTSearchFileGrepTest, InvalidTemplateIsReportedAndNotTaken) {
  FileTree tree;
  Search s(tree);
  int invalid = 0;
  s.grep.OnTemplateInvalid = [&](TPXTSearchFileGrep&) { ++invalid; };
  s.grep.SetTemplate(u"apple pear");
  EXPECT_EQ(invalid, 1);
  EXPECT_FALSE(s.grep.TemplateValid());
  EXPECT_EQ(s.grep.GetTemplate(), u"");

  std::u16string notice;
  SetPXTInvalidTemplateNotice([&](const std::u16string& text) { notice = text; });
  s.grep.OnTemplateInvalid = nullptr;
  s.grep.SetTemplate(u"(");
  EXPECT_EQ(notice, u"Invalid search expression");
  SetPXTInvalidTemplateNotice(nullptr);
}

// An expression confirmed in the builder takes SetTemplate's way: one that does not compile is
// reported and not kept.
TEST(TPXTSearchFileGrepTest, BuilderResultIsCheckedAsSetTemplateChecksIt) {
  FileTree tree;
  Search s(tree);
  s.grep.SetTemplate(u"apple");
  int invalid = 0;
  s.grep.OnTemplateInvalid = [&](TPXTSearchFileGrep&) { ++invalid; };
  std::u16string typed;
  SetPXTBuilderDialogRunner([&](TPXTRefine& r, TCustomForm*, int, int) {
    r.SetTemplate(typed);
    r.MatchCase = true;
    return true;
  });
  typed = u"apple pear";
  EXPECT_TRUE(s.grep.ShowBuilderDialog(nullptr, -1, -1));
  EXPECT_EQ(invalid, 1);
  EXPECT_FALSE(s.grep.TemplateValid());
  EXPECT_EQ(s.grep.GetTemplate(), u"apple");
  EXPECT_TRUE(s.grep.SearchOptions().MatchCase());

  typed = u"apple AND pear";
  EXPECT_TRUE(s.grep.ShowBuilderDialog(nullptr, -1, -1));
  EXPECT_EQ(invalid, 1);
  EXPECT_TRUE(s.grep.TemplateValid());
  EXPECT_EQ(s.grep.GetTemplate(), u"apple AND pear");
  SetPXTBuilderDialogRunner(nullptr);
}

TEST(TPXTSearchFileGrepTest, DateBoundsUseTheChosenTime) {
  FileTree tree;
  // a.txt was last written on 2001-02-03 (local noon); the rest now.
  const double old_date = rtl::EncodeDate(2001, 2, 3) + 0.5;
  const double utc_seconds = (rtl::LocalToUtc(old_date) - rtl::kUnixEpochDays) * 86400.0;
  timespec times[2] = {{static_cast<time_t>(utc_seconds), 0},
                       {static_cast<time_t>(utc_seconds), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, tree.Path("a.txt").c_str(), times, 0), 0);

  Search s(tree);
  s.grep.FileMasks = "*.txt";
  s.grep.RecurseSubDirs = false;
  s.grep.SetModifiedBefore(TPXTDateTime(rtl::EncodeDate(2001, 2, 4)));
  s.grep.Execute();  // not in force yet
  EXPECT_EQ(Found(s.grep, tree).size(), 7u);

  s.grep.CheckDates = {TPXTSPCheckDate::scdModifiedBefore};
  s.grep.Execute();
  EXPECT_EQ(Found(s.grep, tree), Paths{"a.txt"});

  s.grep.SetAccessedBefore(TPXTDateTime(1.0));  // changes only that bound
  EXPECT_EQ(s.grep.ModifiedBefore().DateTime, rtl::EncodeDate(2001, 2, 4));
  s.grep.CheckDates = {TPXTSPCheckDate::scdModifiedAfter};
  s.grep.SetModifiedAfter(TPXTDateTime(old_date));  // inclusive
  s.grep.Execute();
  EXPECT_EQ(Found(s.grep, tree).size(), 7u);

  // The last access was set with the last write; creation is the file's birth, today.
  s.grep.SetAccessedBefore(TPXTDateTime(rtl::EncodeDate(2001, 2, 4)));
  s.grep.SetCreatedAfter(TPXTDateTime(rtl::EncodeDate(2001, 2, 4)));
  s.grep.CheckDates = {TPXTSPCheckDate::scdAccessedBefore, TPXTSPCheckDate::scdCreateAfter};
  s.grep.ResultValues = {TPXTSPResult::srsFilename, TPXTSPResult::srsLastAccessDate};
  std::vector<TPXTSPFileRecord> records;
  s.grep.OnFound = [&](TPXTSearchFileGrep&, PPXTSPFileRecord r) { records.push_back(*r); };
  s.grep.Execute();
  EXPECT_EQ(Found(s.grep, tree), Paths{"a.txt"});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NEAR(records[0].LastAccess, old_date, 1e-6);
}

// Events of a threaded search, recorded in order; waits for OnEnd with a deadline.
struct EventLog {
  explicit EventLog(TPXTSearchFileGrep& grep) {
    grep.OnFinished = [this](TPXTSearchFileGrep&) { Add("finished"); };
    grep.OnCancel = [this](TPXTSearchFileGrep&) { Add("cancel"); };
    grep.OnEnd = [this](TPXTSearchFileGrep&) {
      Add("end");
      ended.set_value();
    };
  }
  void Add(const std::string& e) {
    std::lock_guard lock(mutex);
    events.push_back(e);
  }
  bool WaitForEnd() {
    return ended.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  }
  std::mutex mutex;
  std::vector<std::string> events;
  std::promise<void> ended;
};

TEST(TPXTSearchFileGrepTest, CancelledThreadedSearchEndsWithCancelThenEnd) {
  FileTree tree;
  TPXTSearchFileGrep grep;
  grep.Dirs = tree.Root();
  {
    EventLog log(grep);
    grep.SetPaused(true);
    grep.SetPaused(true);  // a second pause is harmless
    grep.Execute();
    grep.Execute();  // a search is running: nothing happens
    grep.Cancel();
    ASSERT_TRUE(log.WaitForEnd());
    EXPECT_EQ(log.events, (std::vector<std::string>{"cancel", "end"}));
    grep.SetPaused(false);
    grep.SetPaused(false);
  }
  while (grep.Running()) std::this_thread::yield();
  EventLog log(grep);
  grep.Execute();
  ASSERT_TRUE(log.WaitForEnd());
  EXPECT_EQ(log.events, (std::vector<std::string>{"finished", "end"}));
  EXPECT_EQ(Found(grep, tree).size(), 13u);  // ten entries, two in sub, one deeper
}

// A Cancel after the search had ended made the next search end at once, cancelled.
TEST(TPXTSearchFileGrepTest, ACancelWithNoSearchRunningDoesNothing) {
  FileTree tree;
  for (const bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "threaded" : "on the caller's thread");
    TPXTSearchFileGrep grep;
    grep.Dirs = tree.Root();
    grep.ThreadedSearch = threaded;
    grep.Cancel();  // before any search
    for (int search = 0; search < 2; ++search) {
      EventLog log(grep);
      grep.Execute();
      ASSERT_TRUE(log.WaitForEnd());
      while (grep.Running()) std::this_thread::yield();
      EXPECT_EQ(log.events, (std::vector<std::string>{"finished", "end"}));
      EXPECT_EQ(Found(grep, tree).size(), 13u);
      grep.Cancel();  // after the search has ended
    }
  }
}

TEST(TPXTSearchFileGrepTest, PausedSearchResumesFromAnotherThread) {
  FileTree tree;
  TPXTSearchFileGrep grep;
  grep.Dirs = tree.Root();
  EventLog log(grep);
  std::atomic<int> found{0};
  grep.OnFound = [&](TPXTSearchFileGrep& g, PPXTSPFileRecord) {
    if (++found == 1) g.SetPaused(true);  // paused on the worker itself
  };
  grep.Execute();
  while (!grep.Paused()) std::this_thread::yield();
  std::thread([&] { grep.SetPaused(false); }).join();
  ASSERT_TRUE(log.WaitForEnd());
  EXPECT_EQ(log.events, (std::vector<std::string>{"finished", "end"}));
  EXPECT_EQ(found.load(), 13);
}

TEST(TPXTSearchFileGrepTest, DestroyingAPausedSearchCancelsAndJoins) {
  FileTree tree;
  std::vector<std::string> events;
  {
    TPXTSearchFileGrep grep;
    grep.Dirs = tree.Root();
    grep.OnCancel = [&](TPXTSearchFileGrep&) { events.push_back("cancel"); };
    grep.OnEnd = [&](TPXTSearchFileGrep&) { events.push_back("end"); };
    grep.SetPaused(true);
    grep.Execute();
  }
  EXPECT_EQ(events, (std::vector<std::string>{"cancel", "end"}));
}

// Cancel on one thread while Execute replaces the worker on another, search after
// search. Bounded in count; ThreadSanitizer in CI reports any unguarded access to the handle.
TEST(TPXTSearchFileGrepTest, CancelRacingExecuteIsSafe) {
  constexpr int kSearches = 100;
  constexpr int kMaxCancels = 1000000;
  FileTree tree;
  TPXTSearchFileGrep grep;
  grep.Dirs = tree.Root();
  std::latch start(2);
  std::atomic<bool> searched{false};
  {
    std::jthread canceller([&] {
      start.arrive_and_wait();
      for (int i = 0; i < kMaxCancels && !searched; ++i) {
        grep.Cancel();
        std::this_thread::yield();
      }
    });
    start.arrive_and_wait();
    for (int i = 0; i < kSearches; ++i) {
      grep.Execute();
      while (grep.Running()) std::this_thread::yield();
    }
    searched = true;
  }
  while (grep.Running()) std::this_thread::yield();

  EventLog log(grep);  // a Cancel that came after the last search does not touch this one
  grep.Execute();
  ASSERT_TRUE(log.WaitForEnd());
  EXPECT_EQ(log.events, (std::vector<std::string>{"finished", "end"}));
  EXPECT_EQ(Found(grep, tree).size(), 13u);
}

// Binds a socket at `path`, which stays when the socket is closed; 0 when done.
int BindSocketAt(const std::string& path) {
  const rtl::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  path.copy(address.sun_path, path.size());
  return ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

// A file whose size reads 0 (as in /proc) was searched as empty, and a device in the
// tree was read as empty too, so "NOT needle" listed it. Devices and sockets are skipped as grep
// skips them when it recurses; a FIFO is still reported as unreadable.
TEST(TPXTSearchFileGrepTest, FilesOfSizeZeroAreReadAndDevicesSkipped) {
  TPXTSearchFileGrep proc;
  proc.ThreadedSearch = false;
  proc.Dirs = "/proc/self";
  proc.FileMasks = "status";
  proc.RecurseSubDirs = false;
  proc.SetTemplate(u"VmSize");
  proc.Execute();
  EXPECT_EQ(proc.FileNames().Count(), 1);

  FileTree tree;
  fs::create_directory(tree.Path("special"));
  fs::create_symlink("/dev/zero", tree.Path("special/zero"));
  fs::create_symlink("/dev/null", tree.Path("special/null"));
  ASSERT_EQ(::mkfifo(tree.Path("special/fifo").c_str(), 0600), 0);
  ASSERT_EQ(BindSocketAt(tree.Path("special/socket")), 0);
  tree.Write("special/plain.txt", "hay");

  Search s(tree);
  s.grep.Dirs = tree.Path("special");
  s.grep.SetTemplate(u"NOT needle");
  std::vector<std::string> errors;
  s.grep.OnErrorOpenFile = [&](TPXTSearchFileGrep&, const std::string& p) { errors.push_back(p); };
  s.grep.Execute();
  EXPECT_EQ(Found(s.grep, tree), Paths{"special/plain.txt"});
  EXPECT_EQ(errors, std::vector<std::string>{tree.Path("special/fifo")});
}

// A file replaced after its folder was listed was read as the listing described it: a link to
// a device put in its place was read as a file (/dev/null as empty, so "NOT needle" listed it;
// /dev/zero without end). What is opened decides: a device or a folder is skipped as a listed
// one is, and a FIFO still fails. A socket, which cannot be opened, gave an error event where a
// listed one is skipped; it is skipped alike.
TEST(TPXTSearchFileGrepTest, WhatWasOpenedDecidesWhetherAFileIsRead) {
  struct Row {
    const char* what;
    std::function<int(const std::string& path)> put;  // 0 when done
    bool fails;
  };
  const Row kRows[] = {
      {"a link to /dev/null",
       [](const std::string& p) { return ::symlink("/dev/null", p.c_str()); }, false},
      {"a link to /dev/zero",
       [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()); }, false},
      {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700); }, false},
      {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600); }, true},
      {"a socket", BindSocketAt, false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    FileTree tree;
    fs::create_directory(tree.Path("swap"));
    tree.Write("swap/a.txt", "hay");
    tree.Write("swap/z.txt", "hay");
    TPXTSearchFileGrep grep;  // on a worker, which a Cancel ends should the read not end
    grep.Dirs = tree.Path("swap");
    grep.SetTemplate(u"NOT needle");
    const std::string swapped = tree.Path("swap/z.txt");
    grep.OnFileChange = [&](TPXTSearchFileGrep&, const std::string& name) {
      if (name != "z.txt") return;
      ASSERT_EQ(::unlink(swapped.c_str()), 0);
      ASSERT_EQ(row.put(swapped), 0);
    };
    std::vector<std::string> errors;
    grep.OnErrorOpenFile = [&](TPXTSearchFileGrep&, const std::string& p) { errors.push_back(p); };
    EventLog log(grep);
    grep.Execute();
    const bool ended = log.WaitForEnd();
    EXPECT_TRUE(ended) << "still reading";
    if (!ended) grep.Cancel();
    while (grep.Running()) std::this_thread::yield();
    EXPECT_EQ(Found(grep, tree), Paths{"swap/a.txt"});
    EXPECT_EQ(errors, row.fails ? std::vector<std::string>{swapped} : std::vector<std::string>{});
  }
}

// Removes the files of the open folder `fd`; returns the name of a subfolder, empty when none.
std::string RemoveFilesFindFolder(int fd) {
  DIR* dir = ::fdopendir(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir == nullptr) return {};
  std::string folder;
  while (const dirent* e = ::readdir(dir)) {
    const std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (e->d_type != DT_DIR) {
      ::unlinkat(fd, entry.c_str(), 0);
    } else if (folder.empty()) {
      folder = entry;
    }
  }
  ::closedir(dir);
  return folder;
}

// Removes the folder `name` of the open folder `parent` with all it holds, however deep: it goes
// down one open folder at a time and back up through "..", so neither the stack nor the open
// files grow with the depth.
void RemoveTree(int parent, const char* name) {
  std::vector<std::string> names{name};  // the folders from `parent` down to `fd`
  rtl::UniqueFd fd(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  ASSERT_GE(fd.Get(), 0);
  for (;;) {
    std::string folder = RemoveFilesFindFolder(fd.Get());
    if (!folder.empty()) {
      fd = rtl::UniqueFd(
          ::openat(fd.Get(), folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      ASSERT_GE(fd.Get(), 0);
      names.push_back(std::move(folder));
      continue;
    }
    const std::string empty = std::move(names.back());
    names.pop_back();
    if (names.empty()) break;
    fd = rtl::UniqueFd(::openat(fd.Get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_GE(fd.Get(), 0);
    ASSERT_EQ(::unlinkat(fd.Get(), empty.c_str(), AT_REMOVEDIR), 0);
  }
  fd.Reset();
  ASSERT_EQ(::unlinkat(parent, name, AT_REMOVEDIR), 0);
}

// Folders were opened by their whole path, so a search stopped where the path grew
// beyond PATH_MAX (level 204 here) and missed the file at the bottom.
TEST(TPXTSearchFileGrepTest, FoldersDeeperThanPathMaxAreSearched) {
  constexpr int kLevels = 300;
  const std::string kFolder = "folder-of-19-chars-";  // with the '/', 20 bytes a level
  FileTree tree(DeepTreeBase());
  std::string deepest = tree.Path("deep");
  {
    ASSERT_EQ(::mkdir(deepest.c_str(), 0700), 0);
    rtl::UniqueFd fd(::open(deepest.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int level = 0; level < kLevels; ++level) {
      ASSERT_EQ(::mkdirat(fd.Get(), kFolder.c_str(), 0700), 0);
      fd = rtl::UniqueFd(::openat(fd.Get(), kFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      ASSERT_GE(fd.Get(), 0);
      deepest += "/" + kFolder;
    }
    const rtl::UniqueFd file(
        ::openat(fd.Get(), "bottom.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    ASSERT_EQ(::write(file.Get(), "needle", 6), 6);
  }
  ASSERT_GT(deepest.size(), static_cast<size_t>(PATH_MAX));
  for (const bool by_content : {false, true}) {
    SCOPED_TRACE(by_content ? "by content" : "by name");
    Search s(tree);
    s.grep.Dirs = tree.Path("deep");
    s.grep.FileMasks = "*.txt";
    if (by_content) s.grep.SetTemplate(u"needle");
    std::vector<std::string> errors;
    s.grep.OnErrorOpenFile = [&](TPXTSearchFileGrep&, const std::string& p) {
      errors.push_back(p);
    };
    int folders = 0;
    s.grep.OnDirChange = [&](TPXTSearchFileGrep&, const std::string&) { ++folders; };
    s.grep.Execute();
    EXPECT_EQ(errors.size(), 0u);
    EXPECT_EQ(folders, kLevels + 1);
    ASSERT_EQ(s.grep.FileNames().Count(), 1);
    EXPECT_TRUE(s.grep.FileNames().Strings(0) == deepest + "/bottom.txt");
  }
  // std::filesystem removes by whole paths, which this tree outgrows.
  RemoveTree(AT_FDCWD, tree.Path("deep").c_str());
}

// The soft limit of open files set for a test, the old one back at its end.
class ScopedOpenFileLimit {
 public:
  explicit ScopedOpenFileLimit(rlim_t soft) {
    ::getrlimit(RLIMIT_NOFILE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = soft;
    ok_ = soft <= old_.rlim_max && ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
  }
  ~ScopedOpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  bool ok_ = false;
};

// The stack size of the threads started while it lives, the old one back at its end.
class ScopedThreadStack {
 public:
  explicit ScopedThreadStack(size_t bytes) {
    ::pthread_getattr_default_np(&old_);
    pthread_attr_t attr;
    ::pthread_getattr_default_np(&attr);
    ::pthread_attr_setstacksize(&attr, bytes);
    ::pthread_setattr_default_np(&attr);
    ::pthread_attr_destroy(&attr);
  }
  ~ScopedThreadStack() {
    ::pthread_setattr_default_np(&old_);
    ::pthread_attr_destroy(&old_);
  }

 private:
  pthread_attr_t old_;
};

// Found in review: the walk recursed a level a folder, so where enough files may be open a deep
// tree overflowed the thread's stack (near level 15,000 in 8 MB) and ended the process. Then one
// folder stayed open a level, so the walk stopped where the open-file limit was reached (level
// 1,020 of 1,024) and missed the bottom. The walk now goes to the bottom. A small stack keeps
// the tree small.
TEST(TPXTSearchFileGrepTest, TreesDeeperThanTheStackHoldsAreSearched) {
  constexpr int kOpenFiles = 1000;  // twice the levels the old walk reached in the stack below
  constexpr int kLevels = kOpenFiles + 100;
#if defined(__SANITIZE_THREAD__)
  const ScopedThreadStack stack(1 << 20);  // ThreadSanitizer starts no thread on less
#else
  const ScopedThreadStack stack(256 << 10);
#endif
  const ScopedOpenFileLimit limit(kOpenFiles);
  if (!limit.ok()) GTEST_SKIP() << "fewer than " << kOpenFiles << " files may be open";
  FileTree tree(DeepTreeBase());
  {
    ASSERT_EQ(::mkdir(tree.Path("deep").c_str(), 0700), 0);
    tree.Write("deep/top.txt", "");
    rtl::UniqueFd fd(::open(tree.Path("deep").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int level = 0; level < kLevels; ++level) {
      ASSERT_EQ(::mkdirat(fd.Get(), "d", 0700), 0);
      fd = rtl::UniqueFd(::openat(fd.Get(), "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      ASSERT_GE(fd.Get(), 0);
    }
    const rtl::UniqueFd file(
        ::openat(fd.Get(), "bottom.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    ASSERT_GE(file.Get(), 0);
  }
  // std::filesystem removes by whole paths, which this tree outgrows.
  const std::unique_ptr<void, void (*)(void*)> remove(&tree, [](void* t) {
    RemoveTree(AT_FDCWD, static_cast<FileTree*>(t)->Path("deep").c_str());
  });

  Search s(tree);
  s.grep.Dirs = tree.Path("deep");
  s.grep.FileMasks = "*.txt";
  std::vector<std::string> errors;
  s.grep.OnErrorOpenFile = [&](TPXTSearchFileGrep&, const std::string& p) { errors.push_back(p); };
  size_t deepest = 0;
  s.grep.OnDirChange = [&](TPXTSearchFileGrep&, const std::string& folder) {
    deepest = std::max(deepest, folder.size());
  };
  bool finished = false;
  s.grep.OnFinished = [&](TPXTSearchFileGrep&) { finished = true; };
  // The search runs on its caller's thread, here one with the small stack.
  std::thread([&] { s.grep.Execute(); }).join();
  EXPECT_TRUE(finished);
  EXPECT_EQ(errors, std::vector<std::string>{});
  std::string bottom = "deep/";
  for (int level = 0; level < kLevels; ++level) bottom += "d/";
  EXPECT_EQ(deepest, tree.Path(bottom).size());
  EXPECT_EQ(Found(s.grep, tree), (Paths{bottom + "bottom.txt", "deep/top.txt"}));
}

// The descriptors the process has open.
int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count - 1;  // not the listing's own
}

// Under the open-file limit the walk closes the folders above the one it searches, and opens
// them again by name when it comes back to walk their other subfolders. A low limit keeps the
// tree small: deep/d/d/.../bottom.txt, and beside every d a folder e with leaf.txt, walked after
// the d below it.
TEST(TPXTSearchFileGrepTest, FoldersClosedOnTheWayDownAreOpenedAgainOnTheWayBack) {
  constexpr int kLevels = 40;
  FileTree tree(DeepTreeBase());
  {
    ASSERT_EQ(::mkdir(tree.Path("deep").c_str(), 0700), 0);
    rtl::UniqueFd fd(::open(tree.Path("deep").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int level = 0; level < kLevels; ++level) {
      ASSERT_EQ(::mkdirat(fd.Get(), "d", 0700), 0);
      ASSERT_EQ(::mkdirat(fd.Get(), "e", 0700), 0);
      const rtl::UniqueFd leaf(
          ::openat(fd.Get(), "e/leaf.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
      ASSERT_GE(leaf.Get(), 0);
      fd = rtl::UniqueFd(::openat(fd.Get(), "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      ASSERT_GE(fd.Get(), 0);
    }
    const rtl::UniqueFd file(
        ::openat(fd.Get(), "bottom.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_GE(file.Get(), 0);
  }
  const ScopedOpenFileLimit limit(static_cast<rlim_t>(OpenDescriptors() + 12));
  ASSERT_TRUE(limit.ok());
  for (const bool by_content : {false, true}) {
    SCOPED_TRACE(by_content ? "by content" : "by name");
    Search s(tree);
    s.grep.Dirs = tree.Path("deep");
    s.grep.FileMasks = "*.txt";
    if (by_content) s.grep.SetTemplate(u"NOT needle");
    std::vector<std::string> errors;
    s.grep.OnErrorOpenFile = [&](TPXTSearchFileGrep&, const std::string& p) {
      errors.push_back(p);
    };
    s.grep.Execute();
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(s.grep.FileNames().Count(), kLevels + 1);
  }
}

// A file of several chunks with the term only at its end.
std::string LargeFileWithTermAtItsEnd() {
  return std::string(3 * search_internal::kContentChunkBytes, 'x') + " needle";
}

// Cancel and Pause acted only between files, so a search inside a large file read it
// to its end, and reported it, before it noticed either.
TEST(TPXTSearchFileGrepTest, CancelActsBetweenTheChunksOfAFile) {
  FileTree tree;
  tree.Write("large.txt", LargeFileWithTermAtItsEnd());
  Search s(tree);
  s.grep.FileMasks = "large.txt";
  s.grep.SetTemplate(u"needle");
  EventLog log(s.grep);
  s.grep.OnFileChange = [](TPXTSearchFileGrep& g, const std::string&) { g.Cancel(); };
  s.grep.Execute();
  EXPECT_EQ(Found(s.grep, tree), Paths{});
  EXPECT_EQ(log.events, (std::vector<std::string>{"cancel", "end"}));

  s.grep.OnFileChange = nullptr;
  s.grep.OnEnd = nullptr;
  s.grep.Execute();
  EXPECT_EQ(Found(s.grep, tree), Paths{"large.txt"});
}

TEST(TPXTSearchFileGrepTest, PauseActsBetweenTheChunksOfAFile) {
  FileTree tree;
  tree.Write("large.txt", LargeFileWithTermAtItsEnd());
  TPXTSearchFileGrep grep;
  grep.Dirs = tree.Root();
  grep.FileMasks = "large.txt";
  grep.SetTemplate(u"needle");
  EventLog log(grep);
  grep.OnFileChange = [](TPXTSearchFileGrep& g, const std::string&) { g.SetPaused(true); };
  grep.Execute();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!grep.Paused() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // Paused inside the file: the cancel ends the search before the file was read to its end.
  grep.Cancel();
  ASSERT_TRUE(log.WaitForEnd());
  EXPECT_EQ(log.events, (std::vector<std::string>{"cancel", "end"}));
  EXPECT_EQ(Found(grep, tree), Paths{});
}

// IndexOf is answered by a hash index; the list's order and contents stay.
TEST(TThreadStringListTest, IndexOfFindsTheFirstOfEqualStrings) {
  TThreadStringList list;
  EXPECT_EQ(list.Add("/a"), 0);
  EXPECT_EQ(list.Add("/b"), 1);
  EXPECT_EQ(list.Add("/a"), 2);
  EXPECT_EQ(list.IndexOf("/a"), 0);
  EXPECT_EQ(list.IndexOf("/b"), 1);
  EXPECT_EQ(list.IndexOf("/A"), -1);
  for (int i = 0; i < 1000; ++i)
    list.Add("/many/" + std::to_string(i));  // the index's storage grows
  EXPECT_EQ(list.IndexOf("/many/999"), 1002);
  EXPECT_EQ(list.Strings(2), "/a");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.IndexOf("/a"), -1);
  EXPECT_EQ(list.Add("/b"), 0);
  EXPECT_EQ(list.IndexOf("/b"), 0);
}

}  // namespace
}  // namespace qz
