#include "core/internal/answer_watch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/QZ.Connection.DataTypes.h"
#include "core/datatypes/auth_token.h"
#include "core/QZ.Connection.Http.h"
#include "core/tests/test_record.h"
#include "tests/support/loopback_server.h"

namespace qz {
namespace {

using core_internal::AnswerWatch;
using testing::LoopbackServer;
using testing::ScriptedResponse;

using TEntry = test::TTestRecord;

std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A watch sees what each decode read and why it gave no value; the decode gives what it gives
// without a watch (null for text that is not JSON, a value within the nesting limit).
TEST(AnswerWatchTest, NamesWhyAnAnswerGaveNoValue) {
  struct Row {
    std::string body;
    std::string fault;
    bool value = false;
  };
  const std::string limit = std::to_string(TQZTypeInfo::kMaxJsonDepth);
  const Row kRows[] = {
      {"", ""},
      {" \r\n null \n", ""},
      {"<!DOCTYPE html>", "The answer is not JSON"},
      {"Service Unavailable", "The answer is not JSON"},
      {"\xEF\xBB\xBF{\"name\":\"a\"}",
       "The answer begins with a byte order mark, which JSON does not allow"},
      {R"({"name":"a \"quoted\" \\)", "The answer ends inside a string: it was cut short"},
      {R"({"name":"a \"quoted\"", "x":[{)", "The answer ends inside an object: it was cut short"},
      {R"({"x":[1,2)", "The answer ends inside an array: it was cut short"},
      {R"({"x":[1,2}})", "The answer is not valid JSON"},
      {R"({"name":"a"} {})", "The answer is not valid JSON"},
      {R"({"name":"a",})", "The answer is not valid JSON"},
      {"{\"x\":" + Nested(TQZTypeInfo::kMaxJsonDepth) + "}",
       "The answer nests deeper than " + limit + " levels"},
      {"{\"x\":" + Nested(TQZTypeInfo::kMaxJsonDepth - 1) + "}", "", true},
      {"{\"x\":" + std::string(TQZTypeInfo::kMaxJsonDepth - 1, '['),
       "The answer ends inside an array: it was cut short"},
  };
  LoopbackServer server;
  TQZHttpClient client("unused.example");
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.body.substr(0, 40));
    server.Enqueue(ScriptedResponse::Json(row.body));
    const AnswerWatch watch(*TEntry::Type());
    std::unique_ptr<TEntry> entry;
    EXPECT_EQ(client.Get(server.Url("/e")).ExecuteDecode(entry), 200);
    EXPECT_EQ(entry != nullptr, row.value);
    ASSERT_NE(watch.Last(), nullptr);
    EXPECT_EQ(watch.Last()->fault, row.fault);
    EXPECT_EQ(watch.Last()->size, row.body.size());
    EXPECT_EQ(watch.Last()->start, row.body.substr(0, AnswerWatch::kKeptBytes));
  }
}

// A value of the wrong kind still raises what callers catch; the watch names it, and keeps the
// answer's status and content type. A send that fails leaves no answer, a decode into another
// type (a token answer on the way) is not the watch's; a watch ends with its scope, the one it
// replaced seeing the decodes after.
TEST(AnswerWatchTest, KeepsTheAnswerOfTheLastDecodeOnly) {
  LoopbackServer server;
  TQZHttpClient client("unused.example");
  const AnswerWatch outer(*TEntry::Type());
  std::unique_ptr<TEntry> entry;
  {
    const AnswerWatch watch(*TEntry::Type());
    server.Enqueue({200, "Fine", {{"content-type", "application/json; charset=utf-8"}}, "[1,2,3]"});
    EXPECT_THROW(client.Get(server.Url("/e")).ExecuteDecode(entry), rtl::InvalidCast);
    ASSERT_NE(watch.Last(), nullptr);
    EXPECT_EQ(watch.Last()->status_text, "HTTP 200 Fine");
    EXPECT_EQ(watch.Last()->content_type, "application/json; charset=utf-8");
    EXPECT_EQ(watch.Last()->fault,
              "The answer does not fit the operation's result: '[1,2,3]' is not a valid object");

    server.Enqueue(ScriptedResponse::Text(200, "OK", "<html>"));
    std::unique_ptr<TQZAuthToken> token;
    client.Get(server.Url("/token")).ExecuteDecode(token);
    ASSERT_NE(watch.Last(), nullptr);
    EXPECT_EQ(watch.Last()->start, "[1,2,3]");

    server.Enqueue(ScriptedResponse::Text(404, "Not Found", "<html>"));
    EXPECT_THROW(client.Get(server.Url("/e")).ExecuteDecode(entry), EQZHttpError);
    EXPECT_EQ(watch.Last(), nullptr);
    EXPECT_EQ(outer.Last(), nullptr);
  }
  server.Enqueue(ScriptedResponse::Json(R"({"name":"a"})"));
  client.Get(server.Url("/e")).ExecuteDecode(entry);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(outer.Last(), nullptr);
  EXPECT_EQ(outer.Last()->fault, "");
  EXPECT_EQ(outer.Last()->start, R"({"name":"a"})");
}

}  // namespace
}  // namespace qz
