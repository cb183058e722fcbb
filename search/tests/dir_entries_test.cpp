#include "search/internal/dir_entries.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace qz::search_internal {
namespace {

// A folder of many entries was listed to its end before a Cancel could act (1.6 s for 400,000
// files). The listing asks between entries and ends when told to stop; the same descriptor can
// be listed again from its start.
TEST(ListFolderTest, StopsBetweenEntriesWhenAsked) {
  constexpr int kFiles = 20;
  qz::testing::TempDir dir;
  for (int i = 0; i < kFiles; ++i) std::ofstream(dir.path() / ("f" + std::to_string(i)));
  const rtl::UniqueFd folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_GE(folder.Get(), 0);
  for (const int stop_at : {1, 7, 0}) {  // 0: never
    SCOPED_TRACE(stop_at);
    int asked = 0;
    bool unreadable = true;
    const std::vector<DirEntry> entries =
        ListFolder(folder.Get(), EntryNeeds{}, unreadable, [&] { return ++asked == stop_at; });
    EXPECT_FALSE(unreadable);
    EXPECT_EQ(entries.size(), stop_at == 0 ? kFiles + 2u : 0u);  // with "." and ".."
    EXPECT_EQ(asked, stop_at == 0 ? kFiles + 2 : stop_at);
  }
}

// The sort after the listing asked nothing, so a Cancel or a Pause in a folder of 400,000
// entries waited for it (70-157 ms). The sort asks too, and ends when told to stop.
TEST(ListFolderTest, StopsDuringTheSortWhenAsked) {
  constexpr int kFiles = 3000;
  qz::testing::TempDir dir(qz::testing::MemoryBackedBase());
  for (int i = 0; i < kFiles; ++i) std::ofstream(dir.path() / ("f" + std::to_string(i)));
  const rtl::UniqueFd folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_GE(folder.Get(), 0);
  constexpr int kListed = kFiles + 2;  // with "." and ".."
  int asked = 0;
  bool unreadable = true;
  const std::vector<DirEntry> entries =
      ListFolder(folder.Get(), EntryNeeds{}, unreadable, [&] { return ++asked > kListed; });
  EXPECT_FALSE(unreadable);
  EXPECT_EQ(entries.size(), 0u);
  EXPECT_EQ(asked, kListed + 1);
}

}  // namespace
}  // namespace qz::search_internal
