// TQZHttpClient and TQZHttpRequest against the loopback server: the bytes on the wire, status
// handling, error capture, targets, failures, redirects and connection reuse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/QZ.Connection.Http.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tunnel_proxy.h"

namespace qz {
namespace {

using testing::LoopbackServer;
using testing::RecordedRequest;
using testing::ScriptedResponse;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

std::string Text(const rtl::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class HttpExchangeTest : public ::testing::Test {
 protected:
  LoopbackServer server_;
  TQZHttpClient client_{"unused.example"};

  std::string Head(std::string_view request_line) const {
    return std::string(request_line) + "\r\nHost: " + server_.Host() +
           "\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n";
  }
};

TEST_F(HttpExchangeTest, GetSendsExactlyTheHeadersGiven) {
  std::string body;
  EXPECT_EQ(client_.Get(server_.Url("/a%20b/c"))
                .Query("q", "x y")
                .Header("X-Empty", "")
                .Header("X-Trace", " 1 ")
                .Execute(body),
            200);
  EXPECT_EQ(server_.LastRequest().raw, Head("GET /a%20b/c?q=x%20y HTTP/1.1") +
                                           "X-Empty:\r\nX-Trace: 1\r\nContent-Length: 0\r\n\r\n");
}

// Curl resolved dot segments, so a path the library built reached another resource.
TEST_F(HttpExchangeTest, PathGoesOutAsBuilt) {
  for (const char* path : {"/files/F1/permissions/..", "/a/./b/../c?x=/../"}) {
    SCOPED_TRACE(path);
    client_.Delete(server_.Url(path)).Execute();
    EXPECT_EQ(server_.LastRequest().target, path);
  }
}

// A NUL in a header value went out as a header cut short where curl reads a C string;
// it is refused before sending, as line breaks are.
TEST_F(HttpExchangeTest, HeadersThatWouldNotGoOutAsGivenAreRefused) {
  struct Row {
    std::string name, value, refusal;
  };
  const Row kRows[] = {
      {"X-A", "v\r\nX-Evil: 1", "Header \"X-A\" holds CR or LF"},
      {"X-A", std::string("v\0X-Evil", 8), "Header \"X-A\" holds NUL"},
      {"X-A", std::string("\0", 1), "Header \"X-A\" holds NUL"},
      {std::string("X-\0", 3), "v", "Header \"X-?\" holds NUL"},
      {"X-\r", "v", "Header \"X-?\" holds CR or LF"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.refusal);
    EXPECT_THAT([&] { client_.Get(server_.Url("/h")).Header(row.name, row.value).Execute(); },
                ThrowsMessage<EQZHttpClient>(StrEq(row.refusal)));
  }
  EXPECT_EQ(server_.RequestCount(), 0u);
}

// The status line was read by hand, so "HTTP/1.1  200 OK" (two blanks, as RFC 9112
// allows and curl reads) raised "HTTP 0 200 OK", a success reported as a failure.
TEST_F(HttpExchangeTest, StatusLinesAreReadAsTheHttpLayerReadsThem) {
  struct Row {
    std::string status_line, refusal;  // no refusal: accepted
  };
  const Row kRows[] = {
      {"HTTP/1.1  200 OK", ""},
      {"HTTP/1.1 201  Created ", ""},
      {"HTTP/1.1  404   Not  Found", "HTTP 404 Not  Found"},
      // "HTTP 404 " ended in a blank.
      {"HTTP/1.1 404", "HTTP 404"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.status_line);
    ScriptedResponse answer = ScriptedResponse::Json(R"({"a":1})", 0, row.status_line);
    answer.fault = ScriptedResponse::Fault::kReasonIsStatusLine;
    server_.Enqueue(answer);
    std::string body;
    auto request = client_.Get(server_.Url("/s"));
    if (row.refusal.empty()) {
      EXPECT_EQ(request.Execute(body) / 100, 2);
      EXPECT_EQ(body, R"({"a":1})");
    } else {
      EXPECT_THAT([&] { request.Execute(body); },
                  ThrowsMessage<EQZHttpError>(StrEq(row.refusal + "\r\n{\"a\":1}")));
    }
  }
}

// Curl reads a status line of another spelling as 200 whatever its code, so an error
// page was the answer of a success and a download replaced the file it was meant for. Such a line
// is refused, naming it, and nothing reaches the target.
TEST_F(HttpExchangeTest, StatusLinesOfAnotherFormAreRefused) {
  const std::string unsupported = "Unsupported response code in HTTP response";
  struct Row {
    std::string status_line, refusal;
  };
  const Row kRows[] = {
      {"http/1.1 500 Internal Server Error", ""},
      {"Http/1.1 404 Not Found", ""},
      {"hTTP/1.1 200 OK", ""},
      {"HTTP/x 404", ""},
      {"HTTP/2 404", ""},
      {"HTTP/1.1 404Not Found", ""},
      {"HTTP/1.1 4o4 Not Found", unsupported},
      {"HTTP/1.1 20", unsupported},
      {"HTTP/1.1 2000", unsupported},
  };
  const qz::testing::TempDir dir;
  const std::string report = (dir.path() / "report.pdf").string();
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.status_line);
    const std::string refusal = !row.refusal.empty()
                                    ? row.refusal
                                    : "The answer's status line \"" + row.status_line +
                                          "\" is not of the form HTTP/n.n nnn";
    ScriptedResponse answer = ScriptedResponse::Text(0, row.status_line, "error page");
    answer.fault = ScriptedResponse::Fault::kReasonIsStatusLine;
    // Every request gets the line: curl may send a GET again when it refuses a line itself.
    server_.SetHandler([&](const RecordedRequest&) { return answer; });
    std::string body;
    EXPECT_THAT([&] { client_.Get(server_.Url("/s")).Execute(body); },
                ThrowsMessage<EQZHttpClient>(StrEq(refusal)));
    EXPECT_EQ(body, "");

    std::ofstream(report, std::ios::binary | std::ios::trunc) << "PDF";
    EXPECT_THROW(
        {
          rtl::ReplacingFile file(report);
          client_.Get(server_.Url("/report.pdf")).Execute(file);
          file.Commit();
        },
        EQZHttpClient);
    EXPECT_EQ(Text(rtl::ReadWholeFile(report)), "PDF");
  }

  // A lower-case redirect is not followed either.
  ScriptedResponse moved = ScriptedResponse::Text(0, "http/1.1 302 Found", "");
  moved.fault = ScriptedResponse::Fault::kReasonIsStatusLine;
  moved.headers.emplace_back("Location", "/elsewhere");
  server_.Enqueue(moved);
  EXPECT_THROW(client_.Get(server_.Url("/moved")).Execute(), EQZHttpClient);
  EXPECT_EQ(server_.LastRequest().target, "/moved");
}

// The library and curl read some heads apart. A blank before a colon hid a
// Content-Length from curl, which read the body to its end; a field line spelled like a status
// line restarted the library's reading, so of two Locations the second was followed; an interim
// answer's fields were judged as the final answer's; two Locations refused an answer that no one
// redirects; a folded first field line raised curl's "A libcurl function was given a bad
// argument". Every head is read as curl reads it, and what it would read otherwise is refused.
// A name trimmed of a control character ("Content-Length\v") was a length to the library alone,
// as one with a blank before its colon had been.
TEST_F(HttpExchangeTest, HeadsAreReadAsCurlReadsThem) {
  client_.SetTransferTimeout(std::chrono::seconds(10));  // an endless body fails, not hangs
  LoopbackServer first, second;
  auto with_interim = [](std::string interim, ScriptedResponse answer) {
    answer.fault = ScriptedResponse::Fault::kReasonIsStatusLine;
    answer.reason = interim + "\r\nHTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason;
    return answer;
  };
  const auto endless_redirect_with = [&](std::string length_name) {
    ScriptedResponse answer{
        302, "Found", {{"Location", first.Url("/")}, {std::move(length_name), "0"}}, ""};
    answer.fault = ScriptedResponse::Fault::kEndlessBody;
    return answer;
  };
  struct Row {
    std::string what;
    ScriptedResponse answer;
    std::string refusal;  // "": the answer is read, its body is "body"
  };
  const Row kRows[] = {
      {"blank before a colon", endless_redirect_with("Content-Length "),
       "HTTP 302 Found\r\nThe answer's field \"Content-Length \" has a blank before its colon"},
      {"control character before a colon", endless_redirect_with("Content-Length\v"),
       "HTTP 302 Found\r\nThe answer's field \"Content-Length%0B\" has a control character in its "
       "name"},
      {"control character before a name", endless_redirect_with("\001Content-Length"),
       "HTTP 302 Found\r\nThe answer's field \"%01Content-Length\" has a control character in its "
       "name"},
      {"tab before a colon",
       {200, "OK", {{"X-Note\t", "a"}}, "body"},
       "HTTP 200 OK\r\nThe answer's field \"X-Note%09\" has a blank before its colon"},
      {"field spelled like a status line",
       {302,
        "Found",
        {{"Location", first.Url("/")}, {"HTTP/x", "1"}, {"Location", second.Url("/")}},
        ""},
       "HTTP 302 Found\r\nThe answer has two different Locations"},
      {"folded first field",
       {200, "OK", {{" X-Note", "a"}}, "body"},
       "HTTP 200 OK\r\nThe answer's head has a folded line that continues no field"},
      {"folded first field after an interim answer",
       with_interim("HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n",
                    {200, "OK", {{" X-Note", "a"}}, "body"}),
       "HTTP 200 OK\r\nThe answer's head has a folded line that continues no field"},
      {"two Locations in a success",
       {200, "OK", {{"Location", first.Url("/")}, {"Location", second.Url("/")}}, "body"},
       ""},
      {"an interim answer's fields",
       with_interim("HTTP/1.1 100 Continue\r\nContent-Encoding: br\r\nLocation: /a\r\n"
                    "Location: /b\r\nX-Note : a\r\n folded\r\n",
                    {200, "OK", {}, "body"}),
       ""},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    server_.Enqueue(row.answer);
    std::string body;
    auto request = client_.Get(server_.Url("/h"));
    if (row.refusal.empty()) {
      EXPECT_EQ(request.Execute(body), 200);
      EXPECT_EQ(body, "body");
    } else {
      EXPECT_THAT([&] { request.Execute(body); }, ThrowsMessage<EQZHttpError>(StrEq(row.refusal)));
    }
  }
  EXPECT_EQ(first.RequestCount() + second.RequestCount(), 0u);
}

// A head line beyond curl's limit was reported as "Out of memory".
TEST_F(HttpExchangeTest, AnOverlongHeadLineIsNamed) {
  const std::string exceeds = "A line of the answer's head exceeds 102400 bytes";
  ScriptedResponse long_header = ScriptedResponse::Text(200, "OK", "x");
  long_header.headers.emplace_back("X-Long", std::string(1 << 20, 'a'));
  server_.Enqueue(long_header);
  EXPECT_THAT([&] { client_.Get(server_.Url("/h")).Execute(); },
              ThrowsMessage<EQZHttpError>(StrEq("HTTP 200 OK\r\n" + exceeds)));

  ScriptedResponse long_status =
      ScriptedResponse::Text(0, "HTTP/1.1 200 " + std::string(1 << 20, 'k'), "x");
  long_status.fault = ScriptedResponse::Fault::kReasonIsStatusLine;
  server_.Enqueue(long_status);
  EXPECT_THAT([&] { client_.Get(server_.Url("/s")).Execute(); },
              ThrowsMessage<EQZHttpClient>(StrEq(exceeds)));
}

// A folded line was read as a field of its own, so the exchange followed a Location
// that no standard reader of the head sees. A folded line continues the field before it; a field
// that curl reads itself is refused folded, as curl would read it otherwise.
TEST_F(HttpExchangeTest, FoldedLinesBelongToTheFieldBefore) {
  LoopbackServer elsewhere;
  ScriptedResponse hidden{302, "Found", {{"X-Note", "a\r\n Location: " + elsewhere.Url("/")}}, ""};
  server_.Enqueue(hidden);
  EXPECT_THAT([&] { client_.Get(server_.Url("/h")).Execute(); },
              ThrowsMessage<EQZHttpError>(StrEq("HTTP 302 Found")));
  EXPECT_EQ(elsewhere.RequestCount(), 0u);

  server_.Enqueue({200, "OK", {{"X-Note", "a\r\n\tb"}, {"X-Other", "c\r\n \r\n d"}}, "body"});
  std::string body;
  EXPECT_EQ(client_.Get(server_.Url("/f")).Execute(body), 200);
  EXPECT_EQ(body, "body");

  for (const char* field : {"Content-Encoding", "Content-Length"}) {
    SCOPED_TRACE(field);
    server_.Enqueue({200, "OK", {{field, "4\r\n ,identity"}}, "body"});
    EXPECT_THAT([&] { client_.Get(server_.Url("/c")).Execute(body); },
                ThrowsMessage<EQZHttpError>(StrEq("HTTP 200 OK\r\nThe answer's " +
                                                  std::string(field) + " is folded over lines")));
  }
}

// libcurl 7.88 joined a folded first field to the last field of the answer its handle had read
// before, which it had freed: a server could corrupt the client's memory (a crash at best).
// Every request has a handle of its own, and connections are kept all the same.
TEST_F(HttpExchangeTest, AFoldedFirstFieldDoesNotReachAnEarlierAnswer) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    server_.Enqueue({200, "OK", {{"X-Earlier", std::string(40, 'e')}}, "body"});
    EXPECT_EQ(client_.Get(server_.Url("/earlier")).Execute(), 200);
    server_.Enqueue({200, "OK", {{" X-Folded", std::string(4000, 'f')}}, "body"});
    EXPECT_THROW(client_.Get(server_.Url("/folded")).Execute(), EQZHttpError);
  }
  EXPECT_EQ(server_.ConnectionCount(), 3u);  // each folded answer ends its connection
}

// Of two different Locations the last was followed, of two different Content-Lengths
// the last was taken. Such an answer is refused; one value given twice is one value.
TEST_F(HttpExchangeTest, FieldsOfOneValueGivenTwoAreRefused) {
  LoopbackServer first, second;
  server_.Enqueue(
      {302, "Found", {{"Location", first.Url("/")}, {"Location", second.Url("/")}}, ""});
  EXPECT_THAT([&] { client_.Get(server_.Url("/l")).Execute(); },
              ThrowsMessage<EQZHttpError>(
                  StrEq("HTTP 302 Found\r\nThe answer has two different Locations")));
  server_.Enqueue({200, "OK", {{"Content-Length", "4"}, {"Content-Length", "2"}}, "body"});
  std::string body;
  EXPECT_THAT([&] { client_.Get(server_.Url("/c")).Execute(body); },
              ThrowsMessage<EQZHttpError>(
                  StrEq("HTTP 200 OK\r\nThe answer has two different Content-Lengths")));
  server_.Enqueue({200, "OK", {{"Content-Length", "4, 2"}}, "body"});
  EXPECT_THROW(client_.Get(server_.Url("/c")).Execute(body), EQZHttpError);
  EXPECT_EQ(first.RequestCount() + second.RequestCount(), 0u);

  server_.Enqueue(
      {302, "Found", {{"Location", first.Url("/once")}, {"Location", first.Url("/once")}}, ""});
  server_.Enqueue({200, "OK", {{"Content-Length", "4, 4"}, {"Content-Length", "4"}}, "body"});
  EXPECT_EQ(client_.Get(server_.Url("/l")).Execute(), 200);
  EXPECT_EQ(first.LastRequest().target, "/once");
  EXPECT_EQ(client_.Get(server_.Url("/c")).Execute(body), 200);
  EXPECT_EQ(body, "body");
}

// A refused Location put the peer's raw CR into the message. Control characters that
// come from a peer are escaped wherever a message shows them.
TEST_F(HttpExchangeTest, ControlCharactersFromAPeerAreEscapedInMessages) {
  struct Row {
    ScriptedResponse answer;
    std::string message;
  };
  ScriptedResponse reason = ScriptedResponse::Text(0, "HTTP/1.1 404 Not\x01\rFound", "");
  reason.fault = ScriptedResponse::Fault::kReasonIsStatusLine;
  const Row rows[] = {
      {{302, "Found", {{"Location", "http://x/\ry\x7f"}}, ""},
       "HTTP 302 Found\r\nRedirect to http://x/%0Dy%7F refused: not a URL"},
      {{200, "O\x1bK", {{"Content-Encoding", "b\r\x02r"}}, "x"},
       "HTTP 200 O%1BK\r\nContent-Encoding \"b%0D%02r\" was not asked for"},
      {reason, "HTTP 404 Not%01%0DFound"},
      // A right-to-left override turned the rest of a log line around, and bytes that are not
      // UTF-8 reached the message as they came.
      {ScriptedResponse::Text(404, "Not\xE2\x80\xAE Found \xC3\xA4 \xFF\xC0\xAF", ""),
       "HTTP 404 Not%E2%80%AE Found \xC3\xA4 %FF%C0%AF"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    server_.Enqueue(row.answer);
    EXPECT_THAT([&] { client_.Get(server_.Url("/p")).Execute(); },
                ThrowsMessage<EQZHttpError>(StrEq(row.message)));
  }
}

TEST_F(HttpExchangeTest, MethodsAndBodiesOnTheWire) {
  struct Row {
    TQZHttpMethod method;
    const char* name;
    bool has_body;
  };
  const Row kRows[] = {{hmGet, "GET", false},    {hmPut, "PUT", true},
                       {hmPost, "POST", true},   {hmDelete, "DELETE", false},
                       {hmPatch, "PATCH", true}, {hmOptions, "OPTIONS", false}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    auto json = TQZJson::Encode().Value(TQZJson::jvBeginObject).Prop("k").Value("v").EndObject();
    client_.NewRequest(row.method, server_.Url("/m")).Body(json).Execute();
    const RecordedRequest request = server_.LastRequest();
    EXPECT_EQ(request.method, row.name);
    const std::string sent = row.has_body ? R"({ "k": "v" })" : "";
    EXPECT_EQ(request.body, sent);
    EXPECT_EQ(request.HeaderValues("Content-Length"),
              std::vector<std::string>{std::to_string(sent.size())});
    // A method that sends no body claims no content type, though the request holds one.
    EXPECT_EQ(
        request.HeaderValues("Content-Type"),
        row.has_body ? std::vector<std::string>{"application/json"} : std::vector<std::string>{});
  }
}

TEST_F(HttpExchangeTest, PostWithoutContentTypeSendsNone) {
  client_.Post(server_.Url("/raw")).Body("", rtl::Bytes{1, 2, 3}).Execute();
  EXPECT_EQ(server_.LastRequest().raw,
            Head("POST /raw HTTP/1.1") + "Content-Length: 3\r\n\r\n\x01\x02\x03");
}

TEST_F(HttpExchangeTest, MultipartLengthIsTheBytesReceived) {
  auto request = client_.Post(server_.Url("/upload"))
                     .BodyBeginMultipart("multipart/related")
                     .BodyNextPart()
                     .Body(TQZJson::Encode().Value(TQZJson::jvBeginObject).EndObject())
                     .BodyNextPart()
                     .Body("image/png", std::string(70000, 'p'));
  request.Execute();
  const RecordedRequest received = server_.LastRequest();
  const auto& root = *request.Get()->Body;
  EXPECT_EQ(received.Header("Content-Type"), "multipart/related; boundary=" + root.Boundary());
  EXPECT_EQ(received.Header("Content-Length"), std::to_string(received.body.size()));
  TQZHttpRequest::TDataReader reader(root);
  std::string expected(static_cast<std::size_t>(reader.Size()), '\0');
  expected.resize(reader.Read(expected.data(), expected.size()));
  EXPECT_TRUE(received.body == expected);  // 70 KB: no printout
}

// A request executed twice carries one Content-Length each time (#3).
TEST_F(HttpExchangeTest, ExecutingTwiceSendsTheSameRequest) {
  auto request = client_.Put(server_.Url("/twice")).Header("X-A", "1").Body("text/plain", "abc");
  request.Execute();
  request.Execute();
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].raw, requests[1].raw);
  EXPECT_EQ(requests[1].HeaderValues("Content-Length"), std::vector<std::string>{"3"});
  EXPECT_EQ(requests[1].HeaderValues("X-A"), std::vector<std::string>{"1"});
}

TEST_F(HttpExchangeTest, RejectedStatusRaisesWithReasonAndCapture) {
  server_.Enqueue(ScriptedResponse::Text(404, "Not Found", "no such file"));
  std::string body;
  try {
    client_.Get(server_.Url("/missing")).Execute(body);
    FAIL() << "no exception";
  } catch (const EQZHttpError& e) {
    EXPECT_EQ(e.StatusCode(), 404);
    EXPECT_EQ(e.StatusText(), "HTTP 404 Not Found");
    EXPECT_EQ(e.ErrorInfo(), "no such file");
    EXPECT_STREQ(e.what(), "HTTP 404 Not Found\r\nno such file");
  }
  EXPECT_EQ(body, "");

  server_.Enqueue(ScriptedResponse::Text(201, "Created", "made"));
  EXPECT_THAT([&] { client_.Post(server_.Url("/x")).ValidResponse(200).Execute(body); },
              ThrowsMessage<EQZHttpError>(StrEq("HTTP 201 Created\r\nmade")));

  // Without a target nothing is captured.
  server_.Enqueue(ScriptedResponse::Text(500, "Internal Server Error", "boom"));
  EXPECT_THAT([&] { client_.Get(server_.Url("/x")).Execute(); },
              ThrowsMessage<EQZHttpError>(StrEq("HTTP 500 Internal Server Error")));

  server_.Enqueue(ScriptedResponse::Text(409, "Conflict", "c"));
  EXPECT_EQ(client_.Get(server_.Url("/x")).ValidResponse({200, 409}).Execute(), 409);
}

// A throttled answer gave its status and body but not the wait it asked for, which services send
// only as the Retry-After field. A refusal keeps the fields of its own answer, not those of an
// answer that redirected to it; an error that is no refusal has none.
TEST_F(HttpExchangeTest, ARefusedAnswerKeepsItsHeaderFields) {
  LoopbackServer throttling;
  ScriptedResponse redirect{307, "Temporary Redirect", {{"Location", throttling.Url("/t")}}, ""};
  redirect.headers.emplace_back("Retry-After", "1");
  server_.Enqueue(redirect);
  throttling.Enqueue({429,
                      "Too Many Requests",
                      {{"Retry-After", " 120 "}, {"X-Note", "a\r\n b"}, {"retry-after", "7"}},
                      "slow down"});
  std::string body;
  try {
    client_.Get(server_.Url("/r")).Execute(body);
    FAIL() << "no exception";
  } catch (const EQZHttpError& e) {
    EXPECT_EQ(e.StatusCode(), 429);
    EXPECT_EQ(e.Header("RETRY-AFTER"), "120");
    EXPECT_EQ(e.Header("X-Note"), "a b");
    EXPECT_EQ(e.Header("Location"), "");
    const auto& headers = e.Headers();
    EXPECT_EQ(std::count_if(headers.begin(), headers.end(),
                            [](const auto& field) { return field.first == "retry-after"; }),
              1);
  }

  ScriptedResponse cut = ScriptedResponse::Text(200, "OK", std::string(1000, 'c'));
  cut.headers.emplace_back("Retry-After", "5");
  cut.fault = ScriptedResponse::Fault::kCloseMidBody;
  server_.Enqueue(cut);
  try {
    client_.Get(server_.Url("/cut")).Execute(body);
    FAIL() << "no exception";
  } catch (const EQZHttpError& e) {
    EXPECT_EQ(e.StatusCode(), 200);
    EXPECT_TRUE(e.Headers().empty());
  }
}

// A refusal whose body broke off, or came in an encoding that was not asked for, raised its error
// without the fields, so a throttled caller could not read how long to wait.
TEST_F(HttpExchangeTest, ARefusalThatFailsAfterItsHeadKeepsItsHeaderFields) {
  ScriptedResponse cut = ScriptedResponse::Text(503, "Service Unavailable", std::string(1000, 'u'));
  cut.fault = ScriptedResponse::Fault::kCloseMidBody;
  ScriptedResponse encoded = ScriptedResponse::Text(429, "Too Many Requests", "slow down");
  encoded.headers.emplace_back("Content-Encoding", "br");
  for (ScriptedResponse answer : {cut, encoded}) {
    SCOPED_TRACE(answer.status);
    answer.headers.emplace_back("Retry-After", "30");
    server_.Enqueue(answer);
    std::string body;
    try {
      client_.Get(server_.Url("/t")).Execute(body);
      ADD_FAILURE() << "no exception";
    } catch (const EQZHttpError& e) {
      EXPECT_EQ(e.StatusCode(), answer.status);
      EXPECT_EQ(e.Header("Retry-After"), "30");
    }
  }
}

TEST_F(HttpExchangeTest, CaptureOfALargeErrorIsBounded) {
  std::string big(200000, 'e');
  big.replace(0, 5, "start");
  server_.Enqueue(ScriptedResponse::Text(400, "Bad Request", big));
  rtl::Bytes bytes;
  try {
    client_.Get(server_.Url("/big")).Execute(bytes);
    FAIL() << "no exception";
  } catch (const EQZHttpError& e) {
    EXPECT_GE(e.ErrorInfo().size(), 4096u);
    EXPECT_LE(e.ErrorInfo().size(), 4096u + 16384u);  // plus at most one curl write
    EXPECT_EQ(e.ErrorInfo().substr(0, 5), "start");
  }
  EXPECT_TRUE(bytes.empty());
}

// A rejected answer is never written to the caller's target (#3).
TEST_F(HttpExchangeTest, RejectedAnswerLeavesTheTargetUntouched) {
  rtl::MemoryStream target(rtl::Bytes{'k', 'e', 'e', 'p'});
  target.Seek(2, rtl::SeekOrigin::kBegin);
  server_.Enqueue(ScriptedResponse::Text(403, "Forbidden", "denied"));
  EXPECT_THROW(client_.Get(server_.Url("/file")).Execute(target), EQZHttpError);
  EXPECT_EQ(Text(target.Data()), "keep");
  EXPECT_EQ(target.Position(), 2);

  server_.Enqueue(ScriptedResponse::Text(200, "OK", "XYZ"));
  EXPECT_EQ(client_.Get(server_.Url("/file")).Execute(target), 200);
  EXPECT_EQ(Text(target.Data()), "keXYZ");
}

TEST_F(HttpExchangeTest, ResultForms) {
  server_.SetHandler([](const RecordedRequest&) {
    ScriptedResponse response = ScriptedResponse::Json("{\"\xC3\xA4\":1}");
    response.chunk_bytes = 3;
    return response;
  });
  std::string text;
  rtl::Bytes bytes;
  EXPECT_EQ(client_.Get(server_.Url("/")).Execute(text), 200);
  EXPECT_EQ(client_.Get(server_.Url("/")).Execute(bytes), 200);
  EXPECT_EQ(client_.Get(server_.Url("/")).Execute(), 200);
  EXPECT_EQ(text, "{\"\xC3\xA4\":1}");
  EXPECT_EQ(Text(bytes), text);
}

// A caller could not tell a service's own success from any other 2xx (a portal's page, a
// proxy's): the head of the answer a send accepted stays with the request, that of the answer a
// redirect led to; a send that fails leaves none.
TEST_F(HttpExchangeTest, TheAcceptedAnswersHeadStaysWithTheRequest) {
  LoopbackServer target;
  ScriptedResponse redirect{302, "Found", {{"Location", target.Url("/t")}, {"X-Hop", "1"}}, ""};
  server_.Enqueue(redirect);
  ScriptedResponse accepted = ScriptedResponse::Text(200, "OK", "page");
  accepted.headers.emplace_back("x-result", "{\"id\":1}");
  target.Enqueue(accepted);
  TQZHttpRequest request = client_.Get(server_.Url("/r"));
  EXPECT_TRUE(request.AnswerFields().empty());
  rtl::MemoryStream body;
  EXPECT_EQ(request.Execute(body), 200);
  EXPECT_EQ(request.AnswerStatusText(), "HTTP 200 OK");
  EXPECT_EQ(request.AnswerField("Content-Type"), "text/plain; charset=utf-8");
  EXPECT_EQ(request.AnswerField("X-Result"), "{\"id\":1}");
  EXPECT_EQ(request.AnswerField("X-Hop"), "");

  server_.Enqueue(ScriptedResponse::Text(404, "Not Found", "gone"));
  EXPECT_THROW(request.Execute(body), EQZHttpError);
  EXPECT_EQ(request.AnswerStatusText(), "");
  EXPECT_TRUE(request.AnswerFields().empty());
}

TEST_F(HttpExchangeTest, NetworkFailuresWithAndWithoutAnAnswer) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort());
  EXPECT_THROW(client_.Get(refused).Execute(), EQZHttpClient);

  ScriptedResponse drop;
  drop.fault = ScriptedResponse::Fault::kCloseBeforeAnswer;
  server_.Enqueue(drop);
  EXPECT_THROW(client_.Get(server_.Url("/")).Execute(), EQZHttpClient);

  ScriptedResponse cut = ScriptedResponse::Text(200, "OK", std::string(1000, 'c'));
  cut.fault = ScriptedResponse::Fault::kCloseMidBody;
  server_.Enqueue(cut);
  // The text was the reason phrase alone ("OK"), where a refusal says the status too.
  try {
    std::string body;
    client_.Get(server_.Url("/")).Execute(body);
    FAIL() << "no exception";
  } catch (const EQZHttpError& e) {
    EXPECT_EQ(e.StatusCode(), 200);
    EXPECT_EQ(e.StatusText(), "HTTP 200 OK");
    EXPECT_STREQ(e.what(), "HTTP 200 OK\r\ntransfer closed with 500 bytes remaining to read");
  }
}

// A kept connection that closed after the server had read a request, before any answer, made
// curl send the request again on a new connection: a POST that the server had carried out was
// carried out twice, and the caller saw one success. A request whose method is not idempotent
// fails instead; the others may go again.
TEST(HttpResendTest, ARequestThatMayHaveTakenEffectIsNotSentAgain) {
  struct Row {
    TQZHttpMethod method;
    const char* body;  // "" : none
    bool sent_again;
  };
  // The POST without a body has nothing to rewind: curl sent it again all the same.
  const Row kRows[] = {
      {hmPost, "commit", false}, {hmPost, "", false},   {hmPatch, "{}", false},
      {hmGet, "", true},         {hmPut, "same", true}, {hmDelete, "", true},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::to_string(row.method) + row.body);
    LoopbackServer server;
    TQZHttpClient client("unused.example");
    client.Get(server.Url("/open")).Execute();  // the connection that the next request reuses
    ScriptedResponse drop;
    drop.fault = ScriptedResponse::Fault::kCloseBeforeAnswer;
    server.Enqueue(drop);
    auto request = client.NewRequest(row.method, server.Url("/op"));
    if (*row.body != '\0') request.Body("text/plain", row.body);
    if (row.sent_again) {
      EXPECT_EQ(request.Execute(), 200);
    } else {
      EXPECT_THAT([&] { request.Execute(); },
                  ThrowsMessage<EQZHttpClient>(StrEq(
                      "The connection was lost before an answer came; the request is not sent "
                      "again, as the server may have carried it out")));
    }
    EXPECT_EQ(server.RequestCount(), row.sent_again ? 3u : 2u);
  }
}

// A download whose body ended with its connection, without a length, was taken whole even where
// the answer states the size of what it carries (a Dropbox download: 10 MiB of 20 arrived).
TEST_F(HttpExchangeTest, ABodyEndedByItsConnectionIsCheckedAgainstTheStatedSize) {
  struct Row {
    const char* stated;
    const char* refusal;  // nullptr: accepted
  };
  const Row kRows[] = {
      {R"({"name":"a.bin","size":2000})",
       "HTTP 200 OK\r\nThe answer ended after 1000 of the 2000 bytes its Dropbox-API-Result "
       "states"},
      {R"({"size":1001})",
       "HTTP 200 OK\r\nThe answer ended after 1000 of the 1001 bytes its Dropbox-API-Result "
       "states"},
      {R"({"size":1000})", nullptr},
      {R"({"size":999})", nullptr},  // more than stated: the body is whole
      {R"({"name":"a.bin"})", nullptr},
      {"not JSON", nullptr},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.stated);
    ScriptedResponse answer = ScriptedResponse::Text(200, "OK", std::string(1000, 'd'));
    answer.headers.emplace_back("Dropbox-API-Result", row.stated);
    answer.fault = ScriptedResponse::Fault::kCloseDelimited;
    server_.Enqueue(answer);
    rtl::MemoryStream target;
    auto request = client_.Post(server_.Url("/2/files/download"));
    if (row.refusal == nullptr) {
      EXPECT_EQ(request.Execute(target), 200);
      EXPECT_EQ(target.Size(), 1000);
    } else {
      EXPECT_THAT([&] { request.Execute(target); },
                  ThrowsMessage<EQZHttpError>(StrEq(row.refusal)));
    }
  }
}

class FailingStream : public rtl::MemoryStream {
 public:
  std::size_t Read(void*, std::size_t) override { throw std::logic_error("disk gone"); }
  std::int64_t Size() override { return 10; }
};

TEST_F(HttpExchangeTest, StreamErrorsPassThrough) {
  EXPECT_THAT(
      [&] { client_.Post(server_.Url("/")).Body("", std::make_unique<FailingStream>()).Execute(); },
      ThrowsMessage<std::logic_error>(StrEq("disk gone")));
}

TEST_F(HttpExchangeTest, FollowsRedirects) {
  server_.Enqueue({302, "Found", {{"Location", "/final"}}, "moved"});
  server_.Enqueue(ScriptedResponse::Text(200, "OK", "here"));
  std::string body;
  EXPECT_EQ(client_.Get(server_.Url("/start")).Execute(body), 200);
  EXPECT_EQ(body, "here");
  EXPECT_EQ(server_.LastRequest().target, "/final");
}

// A proxy's answer to CONNECT came first to the head reader, which would take it for the answer.
TEST(HttpConnectionTest, AnAnswerThroughAProxyTunnelIsTheServers) {
  LoopbackServer server(LoopbackServer::Scheme::kHttps);
  testing::TunnelProxy proxy;
  const testing::ScopedEnvironment https_proxy("https_proxy", proxy.Url());
  const testing::ScopedEnvironment no_proxy("no_proxy", std::nullopt);
  const testing::ScopedEnvironment no_proxy_upper("NO_PROXY", std::nullopt);
  TQZHttpClient client("unused.example");
  server.Enqueue(ScriptedResponse::Text(404, "Not Found", "none"));
  EXPECT_THAT([&] { client.Get(server.Url("/missing")).Execute(); },
              ThrowsMessage<EQZHttpError>(StrEq("HTTP 404 Not Found")));
  server.Enqueue(ScriptedResponse::Text(200, "OK", "here"));
  std::string body;
  EXPECT_EQ(client.Get(server.Url("/found")).Execute(body), 200);
  EXPECT_EQ(body, "here");
  EXPECT_EQ(proxy.Tunnels(), 1);
}

TEST(HttpConnectionTest, OneClientKeepsItsConnection) {
  for (auto scheme : {LoopbackServer::Scheme::kHttp, LoopbackServer::Scheme::kHttps}) {
    LoopbackServer server(scheme);
    TQZHttpClient client(server.Host());
    for (int i = 0; i < 3; ++i) {
      std::string body;
      // A relative URL expands to https://<server>/...
      auto request = scheme == LoopbackServer::Scheme::kHttps ? client.Get("/n")
                                                              : client.Get(server.Url("/n"));
      EXPECT_EQ(request.Execute(body), 200);
    }
    EXPECT_EQ(server.RequestCount(), 3u);
    EXPECT_EQ(server.ConnectionCount(), 1u);
  }
}

// What a server sends behind an answer that has no body by definition cannot be told from the
// next answer, however late it comes: such a connection is never used again.
TEST(HttpConnectionTest, AConnectionAfterAnAnswerWithoutBodyIsNotUsedAgain) {
  for (auto scheme : {LoopbackServer::Scheme::kHttp, LoopbackServer::Scheme::kHttps}) {
    for (const int status : {204, 304}) {
      SCOPED_TRACE(std::to_string(status) +
                   (scheme == LoopbackServer::Scheme::kHttps ? " https" : ""));
      LoopbackServer server(scheme);
      TQZHttpClient client(server.Host());
      server.Enqueue({status, "No Body", {}, ""});
      EXPECT_EQ(client.Get(server.Url("/none")).ValidResponse(status).Execute(), status);
      EXPECT_EQ(client.Get(server.Url("/next")).Execute(), 200);
      EXPECT_EQ(server.ConnectionCount(), 2u);
    }
  }
}

}  // namespace
}  // namespace qz
