#include "core/internal/url_encoding.h"

#include <gtest/gtest.h>

namespace qz::core_internal {
namespace {

// Query values wrote a space as "+", which only servers that read queries as forms
// take for a space; paths and queries now write "%20", and only forms keep "+".
TEST(UrlEncodingTest, ComponentsAndFormsDifferOnlyInSpaces) {
  struct Row {
    std::string_view in, component, form;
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
    EXPECT_EQ(ComponentEncode(row.in, true), row.component);
    EXPECT_EQ(FormEncode(row.in, true), row.form);
  }
}

TEST(UrlEncodingTest, SlashKeptOnlyWhenAsked) {
  EXPECT_EQ(FormEncode("a b/c~", false), "a+b/c%7E");
  EXPECT_EQ(ComponentEncode("a/b c", false), "a/b%20c");
}

}  // namespace
}  // namespace qz::core_internal
