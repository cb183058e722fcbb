/*
 * Puts the same table of moves through `RenameNoReplace` and `RenameByClaim` and expects the same
 * error number and the same files afterwards from both. Each pairing of function and row works in
 * its own temporary folder, so nothing left by one move can affect the next. The checks cover the
 * return value first, then the source's content, then the target.
 */
#include "apps/shared/internal/file_move.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "apps/shared/tests/fake_ide.h"
#include "tests/support/temp_dir.h"

namespace qz::setup_internal {
namespace {

namespace fs = std::filesystem;
using qz::testing::ReadFile;
using qz::testing::TempDir;
using qz::testing::WriteFile;

// The atomic rename and its fallback for file systems without RENAME_NOREPLACE answer alike.
TEST(RenameNoReplaceTest, RefusesEveryExistingTargetAndLeavesNoClaim) {
  enum Kind { kNothing, kFile, kFolder };
  struct Row {
    const char* name;
    Kind from, to;
    const char* to_path;  // below the row's folder
    // The value the move returns: 0 for success, otherwise an errno number.
    int error;
  };
  const Row kRows[] = {
      {"file to a new name", kFile, kNothing, "to", 0},
      {"folder to a new name", kFolder, kNothing, "to", 0},
      {"file over a file", kFile, kFile, "to", EEXIST},
      {"file over a folder", kFile, kFolder, "to", EEXIST},
      {"folder over an empty folder", kFolder, kFolder, "to", EEXIST},
      {"folder over a file", kFolder, kFile, "to", EEXIST},
      {"missing source", kNothing, kNothing, "to", ENOENT},
      {"into a missing folder", kFile, kNothing, "missing/to", ENOENT},
      {"folder into itself", kFolder, kNothing, "from/inside", EINVAL},
  };
  for (auto move : {&RenameNoReplace, &RenameByClaim}) {
    for (const Row& row : kRows) {
      SCOPED_TRACE(std::string(row.name) + (move == &RenameByClaim ? " (by claim)" : ""));
      TempDir dir;
      const fs::path from = dir.path() / "from", to = dir.path() / row.to_path;
      if (row.from == kFile) WriteFile(from, "from");
      // A source folder holds one file, so the later check can tell that its content travelled
      // with it.
      if (row.from == kFolder) WriteFile(from / "f", "from");
      if (row.to == kFile) WriteFile(to, "to");
      if (row.to == kFolder) fs::create_directories(to);

      EXPECT_EQ(move(from.string(), to.string()), row.error);

      // A refused move must leave the source whole. For "folder over a file" the result is EEXIST,
      // so `moved` is "from" and "from/f" must still read "from".
      const fs::path moved = row.error == 0 ? to : from;
      if (row.from != kNothing) {
        EXPECT_EQ(ReadFile(row.from == kFolder ? moved / "f" : moved), "from");
      }
      if (row.error != 0) {
        EXPECT_EQ(fs::exists(to), row.to != kNothing);  // no claim left behind
        if (row.to == kFile) {
          EXPECT_EQ(ReadFile(to), "to");
        } else if (row.to == kFolder) {
          // The source must not have been moved inside the existing folder either.
          EXPECT_TRUE(fs::is_empty(to));
        }
      }
    }
  }
}

}  // namespace
}  // namespace qz::setup_internal
