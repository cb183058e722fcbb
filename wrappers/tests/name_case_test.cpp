#include "wrappers/internal/name_case.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qz {
namespace {

// A folder named "Photos" was not found as "photos" in Dropbox, which compares names without
// regard to case, beyond ASCII letters too.
TEST(NameCaseTest, NamesMatchWhateverTheLetterCase) {
  struct Row {
    std::string_view a, b;
    bool same;
  };
  constexpr Row kRows[] = {
      {"Photos", "photos", true},
      {"PHOTOS", "photos", true},
      {"Ärger", "ärger", true},
      {"ÉTÉ", "été", true},
      {"Фото", "фото", true},
      {"ΣΟΣ", "σος", true},          // final sigma too
      {"Straße", "STRASSE", false},  // one character is not two
      {"Photos", "Photo", false},
      {"Photos", "Photoz", false},
      {"", "", true},
      {"a\xFF", "A\xFF", true},  // no UTF-8: byte for byte
      {"a\xFF", "a\xFE", false},
      {"\xC3", "ä", false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string(row.a) + " / " + std::string(row.b));
    EXPECT_EQ(cloudwrap_internal::SameNameIgnoringCase(row.a, row.b), row.same);
    EXPECT_EQ(cloudwrap_internal::SameNameIgnoringCase(row.b, row.a), row.same);
    EXPECT_EQ(cloudwrap_internal::FoldCase(row.a) == cloudwrap_internal::FoldCase(row.b), row.same);
  }
}

}  // namespace
}  // namespace qz
