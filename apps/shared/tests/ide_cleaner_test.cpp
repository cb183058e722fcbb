/*
 * Runs `TPXTIDECleaner::Cleanup` against a fake IDE installation and checks what is left on disk
 * and in the registry as well as the progress lines. A test first writes settings and files
 * through the environment, then runs the clean-up, which gets a newly built `TPXTIDEParams`, and
 * finally reads the settings again. One test runs the clean-up in a second thread to check how it
 * shares a path list with another writer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>

#include <chrono>
#include <future>
#include <thread>

#include "apps/shared/IDEUtils.h"
#include "apps/shared/tests/fake_ide.h"
#include "platform/registry/registry_store.h"
#include "platform/rtl/unique_fd.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using qz::testing::FakeIdeEnvironment;
using qz::testing::WriteFile;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr TPXTIDE kIde = TPXTIDE::iDelphi29;

class TPXTIDECleanerTest : public ::testing::Test {
 protected:
  // `env_` is declared before `root_`, so the environment is ready when the installation is made.
  TPXTIDECleanerTest() : root_(env_.Install(kIde)) {}

  std::vector<std::string> Run(TPXTIdeCleanup kind) {
    TPXTIDEParams ide(kIde);
    std::vector<std::string> lines;
    TPXTIDECleaner::Cleanup(ide, kind, [&](const std::string& line) { lines.push_back(line); });
    return lines;
  }

  FakeIdeEnvironment env_;
  fs::path root_;
};

TEST_F(TPXTIDECleanerTest, DeletesPackageFilesByMask) {
  // With $(BDS) as the installation folder and $(Platform) as Win32, this leads to "bpl/Win32"
  // below `root_`.
  env_.SetUserValue(kIde, "Library\\Win32", "Package DPL Output", "$(BDS)/bpl/$(Platform)");
  // The blanks around the value are deliberate: the files in "dcp" must be found in spite of them.
  env_.SetUserValue(kIde, "Library\\Win64x", "Package DCP Output", " $(BDS)/dcp ");
  fs::path bpl = root_ / "bpl/Win32", dcp = root_ / "dcp";
  // The three names that go have a known prefix and end in three digits, in either letter case.
  // "dclpxt.bpl" has no digits, "qzcore29.bpl" only two, and "other290.bpl" lacks the prefix, so
  // they stay.
  for (const char* name : {"dclpxt290.bpl", "dclpxt.bpl", "DCLPXTX123.BPL", "other290.bpl",
                           "qzcore29.bpl", "pxtpostbuild370.bpl"}) {
    WriteFile(bpl / name);
  }
  for (const char* name : {"pxtrtAnything.dcp", "qzfoo.a", "qz.lib", "foo.dcp", "qzcore.dcp.bak"}) {
    WriteFile(dcp / name);
  }
  // A folder whose name looks like a package file must not be deleted.
  fs::create_directories(dcp / "qzfolder.dcp");

  std::vector<std::string> lines = Run(icBplDcp);

  std::vector<std::string> left;
  for (const fs::path& dir : {bpl, dcp}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      left.push_back(entry.path().filename().string());
    }
  }
  EXPECT_THAT(left, ::testing::UnorderedElementsAre("dclpxt.bpl", "other290.bpl", "qzcore29.bpl",
                                                    "foo.dcp", "qzcore.dcp.bak", "qzfolder.dcp"));
  EXPECT_EQ(lines.front(), "Searching for PXT packages files");
  // One heading, three files from "bpl/Win32" and three from "dcp".
  EXPECT_EQ(lines.size(), 7u);
  EXPECT_THAT(lines, Contains("Delete package files: " + (bpl / "dclpxt290.bpl").string()));
  EXPECT_THAT(lines, Contains("Delete package files: " + (dcp / "qzfoo.a").string()));
}

TEST_F(TPXTIDECleanerTest, UnregistersMatchingPackages) {
  env_.SetUserValue(kIde, "Known Packages", "/bpl/dclpxt290.bpl", "PXT");
  // Checks that the file name is found after a backslash as well as a slash, and that letter case
  // does not matter.
  env_.SetUserValue(kIde, "Known Packages", "C:\\bpl\\QZCore290.bpl", "QZ");
  env_.SetUserValue(kIde, "Known Packages", "/bpl/other290.bpl", "Other");
  env_.SetUserValue(kIde, "Known Packages x64", "/bpl64/pxtrt290.bpl", "RT");
  env_.SetUserValue(kIde, "Disabled Packages", "/bpl/dclqz290.bpl", "Off");

  // The order is part of the check: the entry starting with "C:" comes last although it is in the
  // same list as the first one.
  EXPECT_THAT(Run(icPackReg), ElementsAre("Searching for PXT registered packages",
                                          "Unregister package: /bpl/dclpxt290.bpl",
                                          "Unregister package: /bpl64/pxtrt290.bpl",
                                          "Unregister package: /bpl/dclqz290.bpl",
                                          "Unregister package: C:\\bpl\\QZCore290.bpl"));
  // Built after the run, so it holds what the registry contains now.
  TPXTIDEParams after(kIde);
  EXPECT_THAT(after.KnownPackages, ElementsAre("/bpl/other290.bpl=Other"));
  EXPECT_THAT(after.KnownPackagesX64, IsEmpty());
  EXPECT_THAT(after.DisabledPackages, IsEmpty());
}

TEST_F(TPXTIDECleanerTest, RemovesProductFoldersFromPathLists) {
  fs::path product = root_ / "src/pxt";
  // This file is what marks the folder as a product folder. Its name is spelled in other letter
  // cases in the tests below, and it has to be recognised in each.
  WriteFile(product / "pxtcmps.INC");
  // Registered folders are removed even without the marker file. "/Used/Dir/" must match "
  // /used/dir " in the list below, so case, outer blanks and the final slash do not count.
  TPXTIDECleaner::RegUsedLibPaths({"/Used/Dir/", "$(BDS)\\Used"});
  std::string search = "/a;" + product.string() + ";/b";
  env_.SetUserValue(kIde, "Library\\Win32", "Search Path", search);
  // The value is written as "Clang32" but read and reported as "CLang32", so value names are
  // matched without regard to case.
  env_.SetUserValue(kIde, "C++\\Paths\\Win32", "BrowsingPath_Clang32",
                    product.string() + "; /used/dir ;$(BDS)\\used;$(BDS)\\other");
  // Nothing here is to be removed, so the text must come back exactly as written, blanks included.
  env_.SetUserValue(kIde, "Library\\Win64", "Search Path", " /a ; /b ");

  std::vector<std::string> lines = Run(icLibPaths);

  EXPECT_EQ(env_.UserValue(kIde, "Library\\Win32", "Search Path"), "/a;/b");
  EXPECT_EQ(env_.UserValue(kIde, "C++\\Paths\\Win32", "BrowsingPath_CLang32"), "$(BDS)\\other");
  EXPECT_EQ(env_.UserValue(kIde, "Library\\Win64", "Search Path"), " /a ; /b ");  // untouched
  // 18 headings, one for each path list, plus four removals: one from the Win32 search path and
  // three from the browsing path.
  ASSERT_EQ(lines.size(), 18u + 4u);
  EXPECT_EQ(lines[0], "Searching for PXT paths: Library\\Win32>Search Path");
  EXPECT_EQ(lines[1], "Remove path from [Library\\Win32>Search Path]: " + product.string());
  EXPECT_EQ(lines[2], "Searching for PXT paths: Library\\Win64>Search Path");
  EXPECT_THAT(lines, Contains("Remove path from [C++\\Paths\\Win32>BrowsingPath_CLang32]: "
                              "$(BDS)\\used"));
  // The product folder is first in its list but is reported last.
  EXPECT_EQ(lines.back(),
            "Remove path from [C++\\Paths\\Win32>BrowsingPath_CLang32]: " + product.string());
}

// A folder that another process adds to a path list while the clean-up works on that list stays:
// the list is read, changed and written under one lock. The clean-up looks for product folders on
// a snapshot it reads without the lock; here the other writer holds the lock from before that
// read and adds its folder once the snapshot has been read (the store's file closed after
// reading), so the clean-up's change has to wait for it and must not write the snapshot back.
TEST_F(TPXTIDECleanerTest, KeepsWhatOthersAddToAPathListMeanwhile) {
  const fs::path product = root_ / "src/pxt";
  WriteFile(product / "PXTCmps.inc");
  env_.SetUserValue(kIde, "Library\\Win32", "Search Path", "/a;" + product.string());
  registry::Store store = env_.User();
  // The first promise tells the test that the cleaner has reached the list; the second tells the
  // cleaner that the store is locked and it may go on.
  std::promise<void> snapshot_next, writer_locked;
  // The future is taken while the lambda is built, in the test's own thread, before the cleaner
  // starts.
  std::thread cleaner([&, locked = writer_locked.get_future()] {
    TPXTIDEParams ide(kIde);
    TPXTIDECleaner::Cleanup(ide, icLibPaths, [&](const std::string& line) {
      // Other headings pass straight through: a promise can be set only once, and a second call
      // would throw.
      if (line != "Searching for PXT paths: Library\\Win32>Search Path") return;
      snapshot_next.set_value();
      locked.wait();
    });
  });
  // Covers the early returns of the ASSERT macros. A cleaner still waiting would never finish, and
  // destroying a thread that was not joined ends the program, so this releases it and then joins.
  // It is declared after the thread and the promises, so it is destroyed before them.
  struct Joined {
    std::thread& thread;
    std::promise<void>& locked;
    bool told = false;
    ~Joined() {
      if (!told) locked.set_value();
      if (thread.joinable()) thread.join();
    }
  } joined{cleaner, writer_locked};

  // The lock is taken only after the cleaner has stopped at its heading, so its snapshot cannot
  // have been read yet.
  ASSERT_EQ(snapshot_next.get_future().wait_for(std::chrono::seconds(10)),
            std::future_status::ready);
  store.Update([&](registry::Hive& hive) {
    // The watch is in place before the cleaner is released; otherwise the file could be closed
    // before anyone was watching and the wait would run out.
    const rtl::UniqueFd watch(::inotify_init1(IN_CLOEXEC));
    ASSERT_GE(::inotify_add_watch(watch.Get(), store.File().c_str(), IN_CLOSE_NOWRITE), 0);
    // Set first, so that the guard does not set the same promise again.
    joined.told = true;
    writer_locked.set_value();
    pollfd read_done{watch.Get(), POLLIN, 0};
    // `poll` returns 1 once the file has been closed after reading, or 0 after five seconds.
    EXPECT_EQ(::poll(&read_done, 1, 5000), 1) << "the clean-up read no snapshot";
    registry::Key* key = hive.Find(TPXTIDEParams(kIde).RegPath + "\\Library\\Win32");
    ASSERT_NE(key, nullptr);
    // Adds to the value held under the lock, which still contains the product folder:
    // "/a;<product>;/added".
    key->Write("Search Path", key->ReadString("Search Path") + ";/added");
  });
  // Must come after `Update` has returned, because the cleaner needs the lock to make its change.
  cleaner.join();
  // The product folder is gone and the addition is kept. Writing back the snapshot would have
  // given just "/a".
  EXPECT_EQ(env_.UserValue(kIde, "Library\\Win32", "Search Path"), "/a;/added");
}

// A name cannot forge a progress line: its control characters show escaped, as in error texts.
TEST_F(TPXTIDECleanerTest, ProgressLinesEscapeControlCharacters) {
  env_.SetUserValue(kIde, "Library\\Win32", "Package DPL Output", "$(BDS)/bpl");
  // One single file name: it begins with "dclpxt" and ends in "290.bpl", so it is deleted, and
  // unescaped its middle would look like a second progress line.
  WriteFile(root_ / "bpl/dclpxt\r\nDelete package files: C:\\fake290.bpl");
  env_.SetUserValue(kIde, "Known Packages", "/bpl/dclpxt\n290.bpl", "PXT");
  const fs::path product = root_ / "src/p\rx";
  WriteFile(product / "PXTCmps.inc");
  env_.SetUserValue(kIde, "Library\\Win32", "Search Path", product.string());

  // The three kinds are flags, so one run covers file names, registry names and folder names.
  const std::vector<std::string> lines = Run(icBplDcp | icPackReg | icLibPaths);
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  EXPECT_THAT(lines, Contains("Delete package files: " + (root_ / "bpl").string() +
                              "/dclpxt%0D%0ADelete package files: C:\\fake290.bpl"));
  EXPECT_THAT(lines, Contains("Unregister package: /bpl/dclpxt%0A290.bpl"));
  EXPECT_THAT(lines, Contains("Remove path from [Library\\Win32>Search Path]: " +
                              (root_ / "src").string() + "/p%0Dx"));
}

TEST_F(TPXTIDECleanerTest, RunsTheStepsInOrder) {
  // The flags are given in another order than the steps run, which shows that the order comes from
  // the cleaner.
  std::vector<std::string> lines = Run(icLibPaths | icBplDcp | icPackReg);
  // Nothing matches in a new environment, so only headings appear: one for files, one for packages
  // and 18 for path lists, at positions 2 to 19.
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Searching for PXT packages files");
  EXPECT_EQ(lines[1], "Searching for PXT registered packages");
  EXPECT_EQ(lines[2], "Searching for PXT paths: Library\\Win32>Search Path");
  EXPECT_EQ(lines[19], "Searching for PXT paths: C++\\Paths\\Win32>BrowsingPath_CLang32");
}

}  // namespace
}  // namespace qz
