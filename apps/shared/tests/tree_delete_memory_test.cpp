// What a tree deletion holds while it walks a deep tree, counted on the heap of this executable
// (tests/support/allocation_count.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

#include "apps/shared/FileUtils.h"
#include "tests/support/allocation_count.h"
#include "tests/support/folder_chain.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

// The most bytes DeleteFromDir held beyond what was held before it, emptying a folder that holds
// a chain of `levels` folders of 13-letter names.
size_t PeakBytesOfADeletion(int levels) {
  const qz::testing::TempDir dir(qz::testing::MemoryBackedBase());
  EXPECT_TRUE(qz::testing::MakeFolderChain(dir.path(), levels, "abcdefghijklm"));
  const size_t peak = qz::testing::PeakBytesOf(
      [&] { TFileUtils::DeleteFromDir(dir.path().string(), true, nullptr); });
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  return peak;
}

// Each level of the walk kept its whole path, so what DeleteFromDir held grew with the square of
// the depth (700 MB at 10,000 levels of 13-letter names). A level keeps its own name: what the
// levels below the first 140 add is bounded a level (they added 3,300 bytes a level with the
// whole paths, 300 with the names). The trees stay within PATH_MAX, which the test's own
// clean-up needs should the deletion fail.
TEST(TreeDeleteMemoryTest, WhatTheWalkHoldsALevelIsBounded) {
  constexpr int kLevels = 140;
  constexpr size_t kBytesALevel = 1024;
  const size_t shallow = PeakBytesOfADeletion(kLevels), deep = PeakBytesOfADeletion(2 * kLevels);
  EXPECT_LT((deep - shallow) / kLevels, kBytesALevel);
}

}  // namespace
}  // namespace qz
