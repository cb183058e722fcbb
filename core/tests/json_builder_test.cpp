/*
 * Pins the exact text that the fluent JSON builder writes, so a change to spacing, escaping or
 * number format fails here even when the result is still valid JSON. Each chain starts with
 * Encode, opens an object or array through Value, puts Prop or Elem before each member, and closes
 * in reverse order before the text is taken. Expected strings are compared byte for byte, not
 * parsed.
 */
#include "core/http/json_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/exceptions.h"

namespace qz {
namespace {

using J = TQZJson;

TEST(TQZJsonTest, EscapesControlCharactersQuotesAndSolidus) {
  struct Row {
    std::string_view in, out;
  };
  // The row that starts with a zero byte gives its length, because a string_view made from the
  // bare literal would end at that byte and be empty. Control characters without a short form
  // become four upper-case hex digits, while 0x7F and multi-byte UTF-8 pass through unchanged.
  constexpr Row kRows[] = {
      {"tab\t/\x1F", "tab\\t\\/\\u001F"},
      {"\b\f\n\r", "\\b\\f\\n\\r"},
      {std::string_view("\0\x01\x0B", 3), "\\u0000\\u0001\\u000B"},
      {"\"q\" \\", "\\\"q\\\" \\\\"},
      {"\x7F \xC3\xA4 \xF0\x9F\x98\x80", "\x7F \xC3\xA4 \xF0\x9F\x98\x80"},
      {"", ""},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.in);
    EXPECT_EQ(J::Escape(row.in), row.out);
  }
}

// The two spaces after a comma are intended: the separator is a comma and a space, and one more
// space stands where the formatted layout breaks the line. Empty containers get no inner space.
TEST(TQZJsonTest, CompactLayout) {
  EXPECT_EQ(J::Encode().Value(J::jvBeginObject).EndObject().ToString(), "{}");
  EXPECT_EQ(J::Encode().Value(J::jvBeginArray).EndArray().ToString(), "[]");
  EXPECT_EQ(J::Encode().Value(J::jvBeginArray).Elem().Value(1).EndArray().ToString(), "[ 1 ]");
  EXPECT_EQ(J::Encode()
                .Value(J::jvBeginObject)
                .Prop("a")
                .Value(1)
                .Prop("b")
                .Value(2)
                .EndObject()
                .ToString(),
            R"({ "a": 1,  "b": 2 })");
  EXPECT_EQ(J::Encode()
                .Value(J::jvBeginObject)
                .Prop("o")
                .Value(J::jvBeginObject)
                .EndObject()
                .Prop("l")
                .Value(J::jvBeginArray)
                .Elem()
                .Value(J::jvNull)
                .Elem()
                .Value("x")
                .EndArray()
                .EndObject()
                .ToString(),
            R"({ "o": {},  "l": [ null,  "x" ] })");
}

TEST(TQZJsonTest, FormattedLayout) {
  const std::string text = J::Encode(true)
                               .Value(J::jvBeginObject)
                               .Prop("a")
                               .Value(true)
                               .Prop("l")
                               .Value(J::jvBeginArray)
                               .Elem()
                               .Value(1)
                               .Elem()
                               .Value(J::jvBeginObject)
                               .EndObject()
                               .EndArray()
                               .Prop("e")
                               .Value(J::jvBeginArray)
                               .EndArray()
                               .EndObject()
                               .ToString();
  // Lines end in CRLF, and the space after each comma stays before the break. Indentation is two
  // spaces per level, so the elements of "l", at depth two, get four.
  EXPECT_EQ(text,
            "{\r\n"
            "  \"a\": true, \r\n"
            "  \"l\": [\r\n"
            "    1, \r\n"
            "    {}\r\n"
            "  ], \r\n"
            "  \"e\": []\r\n"
            "}");
}

TEST(TQZJsonTest, ValuesAndNames) {
  const std::string text = J::Encode()
                               .Value(J::jvBeginObject)
                               .Prop("na\"me")
                               .Value(false)
                               .Prop("min")
                               .Value(std::numeric_limits<std::int64_t>::min())
                               .Prop("f")
                               .Value(0.1)
                               .Prop("g")
                               .Value(1e20)
                               .Prop("s")
                               .Value(std::string("a/b"))
                               .Prop("j")
                               .ValueJson(R"({"x":[1.50]})")
                               .EndObject()
                               .ToString();
  // ValueJson text goes in verbatim: 1.50 keeps its zero and no spaces are added, whereas the
  // string "a/b" is escaped.
  EXPECT_EQ(text, R"({ "na\"me": false,  "min": -9223372036854775808,  "f": 0.1,  "g": 1E20,  )"
                  R"("s": "a\/b",  "j": {"x":[1.50]} })");
}

TEST(TQZJsonTest, CopiesShareOneOutput) {
  auto builder = J::Encode();
  auto copy = builder;
  // The array is opened through one handle and closed through the other, which gives a complete
  // text only if both write to the same output.
  copy.Value(J::jvBeginArray).Elems([](J::TBuilder& b) { b.Elem().Value(1).Elem().Value(2); });
  builder.EndArray();
  EXPECT_EQ(copy.ToString(), "[ 1,  2 ]");
  const std::string text = copy.ToString();
  EXPECT_EQ(copy.ToUtf8(), rtl::Bytes(text.begin(), text.end()));
}

// JSON has no notation for infinity or NaN.
TEST(TQZJsonTest, RefusesNonFiniteFloats) {
  auto builder = J::Encode();
  EXPECT_THROW(builder.Value(std::numeric_limits<double>::infinity()), rtl::ConvertError);
  EXPECT_THROW(builder.Value(std::nan("")), rtl::ConvertError);
}

}  // namespace
}  // namespace qz
