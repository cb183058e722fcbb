// Resolution of URI references, as redirects use it.
#include "core/internal/uri_reference.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qz::core_internal {
namespace {

// The examples of RFC 3986 section 5.4, normal and abnormal, read by a strict parser.
TEST(UriReferenceTest, ResolvesTheStandardsExamples) {
  constexpr std::string_view kBase = "http://a/b/c/d;p?q";
  struct Row {
    std::string_view reference, target;
  };
  constexpr Row kRows[] = {
      // normal
      {"g:h", "g:h"},
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"},
      {"g#s", "http://a/b/c/g#s"},
      {"g?y#s", "http://a/b/c/g?y#s"},
      {";x", "http://a/b/c/;x"},
      {"g;x", "http://a/b/c/g;x"},
      {"g;x?y#s", "http://a/b/c/g;x?y#s"},
      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},
      {"./", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../..", "http://a/"},
      {"../../", "http://a/"},
      {"../../g", "http://a/g"},
      // abnormal
      {"../../../g", "http://a/g"},
      {"../../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"/../g", "http://a/g"},
      {"g.", "http://a/b/c/g."},
      {".g", "http://a/b/c/.g"},
      {"g..", "http://a/b/c/g.."},
      {"..g", "http://a/b/c/..g"},
      {"./../g", "http://a/b/g"},
      {"./g/.", "http://a/b/c/g/"},
      {"g/./h", "http://a/b/c/g/h"},
      {"g/../h", "http://a/b/c/h"},
      {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
      {"g;x=1/../y", "http://a/b/c/y"},
      {"g?y/./x", "http://a/b/c/g?y/./x"},
      {"g?y/../x", "http://a/b/c/g?y/../x"},
      {"g#s/./x", "http://a/b/c/g#s/./x"},
      {"g#s/../x", "http://a/b/c/g#s/../x"},
      {"http:g", "http:g"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.reference);
    EXPECT_EQ(ResolveUriReference(kBase, row.reference), row.target);
  }
}

// A base with an authority and no path takes "/" before a relative path; an empty query and an
// empty fragment are kept as written.
TEST(UriReferenceTest, KeepsEmptyComponentsApartFromAbsentOnes) {
  EXPECT_EQ(ResolveUriReference("http://a", "g"), "http://a/g");
  EXPECT_EQ(ResolveUriReference("http://a/b?q", "?"), "http://a/b?");
  EXPECT_EQ(ResolveUriReference("http://a/b?q", "#"), "http://a/b?q#");
  EXPECT_EQ(ResolveUriReference("http://a/b", "//c"), "http://c");
}

// What is no scheme by the standard's syntax is the start of a path.
TEST(UriReferenceTest, OnlyASchemeAsWrittenIsOne) {
  EXPECT_EQ(ResolveUriReference("http://a/b/c", "\\\\d:1/e"), "http://a/b/\\\\d:1/e");
  EXPECT_EQ(ResolveUriReference("http://a/b/c", "1x:y"), "http://a/b/1x:y");
  EXPECT_EQ(ResolveUriReference("http://a/b/c", "x-1.+:y"), "x-1.+:y");
}

}  // namespace
}  // namespace qz::core_internal
