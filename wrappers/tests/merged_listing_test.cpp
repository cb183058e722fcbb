#include "wrappers/internal/merged_listing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qz {
namespace {

using ::testing::ElementsAreArray;

// Pages that overlapped gave an item twice, or failed the whole listing; the later copy is the one
// kept, where it stands. An item without its id was listed, though nothing could address it.
TEST(MergedListingTest, HoldsEachIdOnceAsItsLastCopyWhereThatStands) {
  using Item = std::pair<std::string, std::string>;  // id, value
  struct Row {
    const char* what;
    std::vector<Item> added;
    std::vector<std::string> held;
  };
  const Row rows[] = {
      {"no overlap", {{"a", "1"}, {"b", "1"}}, {"a1", "b1"}},
      {"the last of a page again first on the next",
       {{"a", "1"}, {"b", "1"}, {"b", "2"}, {"c", "1"}},
       {"a1", "b2", "c1"}},
      {"an item moved ahead of the reading",
       {{"a", "1"}, {"b", "1"}, {"c", "1"}, {"a", "2"}},
       {"b1", "c1", "a2"}},
      {"three copies", {{"a", "1"}, {"a", "2"}, {"b", "1"}, {"a", "3"}}, {"b1", "a3"}},
      {"items without id are left out", {{"", "1"}, {"", "2"}, {"a", "1"}}, {"a1"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    cloudwrap_internal::MergedListing<Item> listing;
    for (const auto& item : row.added) listing.Add(item.first, item);
    std::vector<std::string> held;
    listing.ForEach([&](const Item& item) { held.push_back(item.first + item.second); });
    EXPECT_THAT(held, ElementsAreArray(row.held));
  }
}

// A deletion reported for a path drops what lies there and below it, nothing beside it: a name
// that only starts like it ("a b", "a.txt", "ab") is another item.
TEST(MergedListingTest, DropsAnIdAndWhatLiesBelowIt) {
  struct Row {
    const char* dropped;
    std::vector<std::string> held;
  };
  const Row rows[] = {
      {"/a", {"/a b", "/a.txt", "/ab", "/b"}},
      {"/a/x", {"/a", "/a b", "/a.txt", "/a/y", "/ab", "/b"}},
      {"/c", {"/a", "/a b", "/a.txt", "/a/x", "/a/x/z", "/a/y", "/ab", "/b"}},
      {"", {"/a", "/a b", "/a.txt", "/a/x", "/a/x/z", "/a/y", "/ab", "/b"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.dropped);
    cloudwrap_internal::MergedListing<std::string> listing;
    for (const char* id : {"/a", "/a b", "/a.txt", "/a/x", "/a/x/z", "/a/y", "/ab", "/b"}) {
      listing.Add(id, id);
    }
    listing.DropTree(row.dropped, '/');
    std::vector<std::string> held;
    listing.ForEach([&](const std::string& item) { held.push_back(item); });
    EXPECT_THAT(held, ElementsAreArray(row.held));
  }
}

}  // namespace
}  // namespace qz
