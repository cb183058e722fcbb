#include "platform/rtl/escaped_controls.h"

#include <gtest/gtest.h>

namespace qz::rtl {
namespace {

// Only the bytes of what would break or turn a message are escaped; the rest of UTF-8 stays.
TEST(EscapeControlsTest, EscapesWhatWouldBreakOrTurnAMessage) {
  struct Row {
    const char* text;
    const char* escaped;
  };
  const Row kRows[] = {
      {"plain 100% text", "plain 100% text"},
      {"a\r\nb\x1B\x7F", "a%0D%0Ab%1B%7F"},
      {"\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD",
       "\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD"},
      {"next\xC2\x85line", "next%C2%85line"},  // C1 control
      {"a\xE2\x80\xAE"
       "b\xE2\x80\xAA"
       "c",
       "a%E2%80%AEb%E2%80%AAc"},  // overrides, embeddings
      {"\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C", "%E2%81%A6x%E2%81%A9%E2%80%8F%D8%9C"},
      {"\xFF\xFE", "%FF%FE"},                // never UTF-8
      {"\xC0\xAF", "%C0%AF"},                // overlong
      {"\xED\xA0\x80", "%ED%A0%80"},         // surrogate
      {"\xF4\x90\x80\x80", "%F4%90%80%80"},  // past U+10FFFF
      {"cut \xE2\x82", "cut %E2%82"},        // ends inside a character
      {"\xE2\x82"
       "A",
       "%E2%82A"},  // a character cut short by another
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.escaped);
    EXPECT_EQ(EscapeControls(row.text), row.escaped);
  }
}

}  // namespace
}  // namespace qz::rtl
