// What the file search holds while it walks a deep tree, counted on the heap of this executable
// (tests/support/allocation_count.h).
#include <gtest/gtest.h>

#include <cstddef>

#include "search/PXTSearchFileGrep.h"
#include "tests/support/allocation_count.h"
#include "tests/support/folder_chain.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

// The most bytes a search of a chain of `levels` folders of 13-letter names held beyond what
// was held before it.
size_t PeakBytesOfASearch(int levels) {
  const qz::testing::TempDir dir(qz::testing::MemoryBackedBase());
  EXPECT_TRUE(qz::testing::MakeFolderChain(dir.path(), levels, "abcdefghijklm", "bottom.txt"));
  TPXTSearchFileGrep grep;
  grep.ThreadedSearch = false;
  grep.Dirs = dir.path().string();
  grep.FileMasks = "*.txt";
  const size_t peak = qz::testing::PeakBytesOf([&] { grep.Execute(); });
  EXPECT_EQ(grep.FileNames().Count(), 1);
  return peak;
}

// Each level of the walk kept its whole path, and the search kept every folder's path besides,
// so what it held grew with the square of the depth (2 GB at 10,000 levels of 13-letter names).
// A level keeps its own name, and the search a hash of each folder's path: what the levels
// below the first 140 add is bounded a level (they added 9,200 bytes a level with the whole
// paths, 300 with the names). The trees stay within PATH_MAX, which the test's own clean-up
// needs.
TEST(SearchWalkMemoryTest, WhatTheWalkHoldsALevelIsBounded) {
  constexpr int kLevels = 140;
  constexpr size_t kBytesALevel = 1024;
  const size_t shallow = PeakBytesOfASearch(kLevels), deep = PeakBytesOfASearch(2 * kLevels);
  EXPECT_LT((deep - shallow) / kLevels, kBytesALevel);
}

}  // namespace
}  // namespace qz
