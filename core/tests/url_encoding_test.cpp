#include "core/internal/url_encoding.h"

#include <gtest/gtest.h>

namespace qz::core_internal {
namespace {

TEST(UrlEncodingTest, PathAndQueryDifferOnlyInSpaces) {
  struct Row {
    std::string_view in, path, query;
  };
  constexpr Row kRows[] = {
      {"a b", "a%20b", "a+b"},
      {"100%", "100%25", "100%25"},
      {"plain-._*", "plain-._*", "plain-._*"},
      {"a b/c~", "a%20b%2Fc%7E", "a+b%2Fc%7E"},
      {"x+y&z=\xC3\xA4", "x%2By%26z%3D%C3%A4", "x%2By%26z%3D%C3%A4"},
      {"", "", ""},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.in);
    EXPECT_EQ(PathEncode(row.in, true), row.path);
    EXPECT_EQ(QueryEncode(row.in, true), row.query);
  }
}

TEST(UrlEncodingTest, SlashKeptOnlyWhenAsked) {
  EXPECT_EQ(QueryEncode("a b/c~", false), "a+b/c%7E");
  EXPECT_EQ(PathEncode("a/b c", false), "a/b%20c");
}

}  // namespace
}  // namespace qz::core_internal
