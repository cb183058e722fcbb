// Redirects against hostile loopback servers: which ones the client follows, and what
// reaches the place a redirect names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/QZ.Connection.Http.h"
#include "tests/support/loopback_server.h"

namespace qz {
namespace {

using testing::LoopbackServer;
using testing::RecordedRequest;
using testing::ScriptedResponse;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

ScriptedResponse Redirect(int status, const std::string& location) {
  return {status, "Moved", {{"Location", location}}, ""};
}

class HttpRedirectTest : public ::testing::Test {
 protected:
  HttpRedirectTest() { client_.SetTransferTimeout(std::chrono::seconds(20)); }

  LoopbackServer origin_;
  LoopbackServer elsewhere_;
  TQZHttpClient client_{"unused.example"};
};

// A body goes to another origin with neither 307 nor 308 nor any redirect that keeps the
// method; a request that a redirect turns into a GET follows without its body, its length and
// its credentials (it used to hang on the length of the body it no longer sent).
TEST_F(HttpRedirectTest, BodiesAndCredentialsStayWithTheirOrigin) {
  struct Row {
    TQZHttpMethod method;
    int status;
    bool followed;
  };
  const Row rows[] = {{hmPost, 307, false},  {hmPost, 308, false}, {hmPut, 301, false},
                      {hmPatch, 302, false}, {hmPut, 303, true},   {hmDelete, 303, true},
                      {hmPost, 301, true},   {hmPost, 302, true},  {hmPost, 303, true},
                      {hmGet, 307, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.method) + " " + std::to_string(row.status));
    const std::string target = elsewhere_.Url("/there");
    const std::size_t before = elsewhere_.RequestCount();
    origin_.Enqueue(Redirect(row.status, target));
    auto request = client_.NewRequest(row.method, origin_.Url("/here"))
                       .Header("Authorization", "Bearer secret")
                       .Body("text/plain", "refresh_token=secret");
    if (!row.followed) {
      EXPECT_THAT([&] { request.Execute(); },
                  ThrowsMessage<EQZHttpError>(
                      StrEq("HTTP " + std::to_string(row.status) + " Moved\r\nRedirect to " +
                            target + " refused: the body would go to another origin")));
      EXPECT_EQ(elsewhere_.RequestCount(), before);
      continue;
    }
    EXPECT_EQ(request.Execute(), 200);
    ASSERT_EQ(elsewhere_.RequestCount(), before + 1);
    const RecordedRequest sent = elsewhere_.LastRequest();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.body, "");
    EXPECT_EQ(sent.Header("Authorization"), "");
    EXPECT_THAT(sent.HeaderValues("Content-Length"),
                ::testing::AnyOf(::testing::IsEmpty(), ::testing::ElementsAre("0")));
  }
}

// Within one origin a 307 or 308 repeats the request, body and credentials included. A
// DELETE answered 303 was repeated as a DELETE, and a PATCH answered 301, 302 or 303 as a PATCH
// without its body. 303 turns every method into a GET without body or content type, 301 and 302
// turn only a POST into one, and the other redirects repeat method and body; credentials stay.
TEST_F(HttpRedirectTest, SameOriginRedirectRepeatsTheRequestOrTurnsItIntoAGet) {
  static constexpr const char* kNames[] = {"GET", "PUT", "POST", "DELETE", "PATCH", "OPTIONS"};
  for (const TQZHttpMethod method : {hmGet, hmPut, hmPost, hmDelete, hmPatch, hmOptions}) {
    for (const int status : {301, 302, 303, 307, 308}) {
      SCOPED_TRACE(std::string(kNames[method]) + " " + std::to_string(status));
      const bool becomes_get = status == 303 || (method == hmPost && status < 303);
      const bool has_body = (method == hmPut || method == hmPost || method == hmPatch);
      const bool keeps_body = has_body && !becomes_get;
      origin_.Enqueue(Redirect(status, "/again"));
      EXPECT_EQ(client_.NewRequest(method, origin_.Url("/first"))
                    .Header("Authorization", "Bearer t")
                    .Body("text/plain", "payload")
                    .Execute(),
                200);
      const RecordedRequest again = origin_.LastRequest();
      EXPECT_EQ(again.target, "/again");
      EXPECT_EQ(again.method, becomes_get ? "GET" : kNames[method]);
      EXPECT_EQ(again.body, keeps_body ? "payload" : "");
      EXPECT_EQ(again.Header("Content-Type"), keeps_body ? "text/plain" : "");
      EXPECT_EQ(again.Header("Authorization"), "Bearer t");
      EXPECT_EQ(again.HeaderValues("Content-Length"),
                std::vector<std::string>{keeps_body ? "7" : "0"});
    }
  }

  // Redirects are followed up to ten times. The text named neither status nor code.
  origin_.SetHandler([](const RecordedRequest&) { return Redirect(302, "/loop"); });
  const std::size_t before = origin_.RequestCount();
  EXPECT_THAT(
      [&] { client_.Get(origin_.Url("/loop")).Execute(); },
      ThrowsMessage<EQZHttpError>(StrEq("HTTP 302 Moved\r\nMaximum (10) redirects followed")));
  EXPECT_EQ(origin_.RequestCount(), before + 11);
}

// A DELETE redirected with "Location: #x" went to the parent resource (".../P/"), with
// the bearer token. A Location is resolved as RFC 3986 says: a fragment keeps path and query.
TEST_F(HttpRedirectTest, ALocationIsResolvedAgainstTheRequestAsTheStandardSays) {
  const std::string from = "/files/F/permissions/P/redir?q=1";
  struct Row {
    std::string location, target;
  };
  const Row rows[] = {
      {"#x", from},
      {"?y", "/files/F/permissions/P/redir?y"},
      {"g;x", "/files/F/permissions/P/g;x"},
      {"../g", "/files/F/permissions/g"},
      {"/a/./b/../c", "/a/c"},
  };
  for (const int status : {301, 307, 308}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::to_string(status) + " " + row.location);
      origin_.Enqueue(Redirect(status, row.location));
      EXPECT_EQ(client_.Delete(origin_.Url(from)).Header("Authorization", "Bearer t").Execute(),
                200);
      const RecordedRequest again = origin_.LastRequest();
      EXPECT_EQ(again.method, "DELETE");
      EXPECT_EQ(again.target, row.target);
    }
  }
}

// The body of a redirect that is followed is nobody's answer: a content coding it cannot be
// decoded from failed the whole request ("Error while processing content unencoding").
TEST_F(HttpRedirectTest, TheBodyOfAFollowedRedirectIsIgnored) {
  for (const char* coding : {"gzip", "x-unheard-of"}) {
    SCOPED_TRACE(coding);
    ScriptedResponse moved = Redirect(302, "/next");
    moved.headers.emplace_back("Content-Encoding", coding);
    moved.body = "not in that coding";
    origin_.Enqueue(moved);
    std::string text;
    EXPECT_EQ(client_.Get(origin_.Url("/first")).Execute(text), 200);
    EXPECT_EQ(origin_.LastRequest().target, "/next");
    EXPECT_EQ(text, "");
  }
}

// A followed redirect's body was read to its end, so an endless one held the request
// for as long as it lasted and a dripping one up to the transfer's time limit. Such a body is not
// waited for (its connection is given up); a redirect that announces no body keeps its connection.
TEST_F(HttpRedirectTest, AFollowedRedirectsBodyIsNotWaitedFor) {
  ScriptedResponse endless = Redirect(302, "/next");
  endless.fault = ScriptedResponse::Fault::kEndlessBody;
  ScriptedResponse dripping = Redirect(307, "/next");
  dripping.body = std::string(2000, 'd');
  dripping.fault = ScriptedResponse::Fault::kStallMidBody;
  ScriptedResponse chunked = Redirect(301, "/next");
  chunked.headers.emplace_back("Transfer-Encoding", "chunked");
  chunked.headers.emplace_back("Content-Length", "0");
  chunked.fault = ScriptedResponse::Fault::kStallMidBody;
  struct Row {
    const char* what;
    ScriptedResponse answer;
    std::size_t connections;
  };
  const Row rows[] = {{"endless", endless, 2},
                      {"dripping", dripping, 2},
                      {"chunked", chunked, 2},
                      {"none", Redirect(308, "/next"), 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LoopbackServer server;
    server.Enqueue(row.answer);
    std::string text;
    EXPECT_EQ(client_.Get(server.Url("/first")).Execute(text), 200);
    EXPECT_EQ(text, "");
    EXPECT_EQ(server.LastRequest().target, "/next");
    EXPECT_EQ(server.ConnectionCount(), row.connections);
  }
}

// A place a redirect names that gives no answer fails as a request without one does: the
// redirect's own status and head were taken for the new place's ("HTTP 302" for a refused
// connection, "Out of memory" for an overlong status line).
TEST_F(HttpRedirectTest, APlaceThatGivesNoAnswerIsANetworkFailure) {
  ScriptedResponse drop;
  drop.fault = ScriptedResponse::Fault::kCloseBeforeAnswer;
  ScriptedResponse long_status =
      ScriptedResponse::Text(0, "HTTP/1.1 200 " + std::string(1 << 20, 'k'), "x");
  long_status.fault = ScriptedResponse::Fault::kReasonIsStatusLine;
  struct Row {
    ScriptedResponse answer;
    std::string error;
  };
  const Row rows[] = {{drop, "Empty reply from server"},
                      {long_status, "A line of the answer's head exceeds 102400 bytes"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    origin_.Enqueue(Redirect(302, elsewhere_.Url("/there")));
    elsewhere_.Enqueue(row.answer);
    EXPECT_THAT([&] { client_.Get(origin_.Url("/here")).Execute(); },
                ThrowsMessage<EQZHttpClient>(StrEq(row.error)));
  }
  origin_.Enqueue(
      Redirect(302, "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort())));
  EXPECT_THROW(client_.Get(origin_.Url("/here")).Execute(), EQZHttpClient);
}

TEST_F(HttpRedirectTest, OnlyHttpAndHttpsAreFollowed) {
  const std::string ftp = "ftp://127.0.0.1:" + std::to_string(elsewhere_.Port()) + "/pub";
  struct Row {
    std::string location;
    std::string refused;
  };
  const Row rows[] = {{ftp, ftp}, {"file:///etc/passwd", "file:///etc/passwd"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.location);
    origin_.Enqueue(Redirect(302, row.location));
    EXPECT_THAT([&] { client_.Get(origin_.Url("/x")).Execute(); },
                ThrowsMessage<EQZHttpError>(StrEq("HTTP 302 Moved\r\nRedirect to " + row.refused +
                                                  " refused: only http and https are followed")));
  }
  EXPECT_EQ(elsewhere_.ConnectionCount(), 0u);
}

// A Location with user info sent it as Basic credentials to the next place, and
// "http://a\@b/" went to b where a browser goes to a. Locations that curl or a browser would
// read otherwise than the standard are not followed.
TEST_F(HttpRedirectTest, LocationsReadOtherwiseByBrowsersAreRefused) {
  const std::string there = elsewhere_.Host();
  const std::string here = origin_.Url("");
  struct Row {
    std::string location, refused, why;
  };
  const Row rows[] = {
      {"http://user:secret@" + there + "/x", "http://user:secret@" + there + "/x",
       "it carries user info"},
      {"//token@" + there + "/x", "http://token@" + there + "/x", "it carries user info"},
      {"http://" + there + "\\@127.0.0.2/", "http://" + there + "\\@127.0.0.2/",
       "it holds a backslash"},
      {"\\\\" + there + "/x", here + "/\\\\" + there + "/x", "it holds a backslash"},
      {"/a\\b?c\\d", here + "/a\\b?c\\d", "it holds a backslash"},
      {"http:" + there, "http:" + there, "it names no host"},
      {"http:/x", "http:/x", "it names no host"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.location);
    origin_.Enqueue(Redirect(302, row.location));
    EXPECT_THAT([&] { client_.Get(origin_.Url("/from")).Execute(); },
                ThrowsMessage<EQZHttpError>(StrEq("HTTP 302 Moved\r\nRedirect to " + row.refused +
                                                  " refused: " + row.why)));
  }
  EXPECT_EQ(elsewhere_.ConnectionCount(), 0u);
  EXPECT_EQ(origin_.RequestCount(), std::size(rows));

  // A backslash after the query is the query's.
  origin_.Enqueue(Redirect(302, "/a?c\\d"));
  EXPECT_EQ(client_.Get(origin_.Url("/from")).Execute(), 200);
  EXPECT_EQ(origin_.LastRequest().target, "/a?c\\d");
}

TEST_F(HttpRedirectTest, HttpsNeverFallsBackToHttp) {
  LoopbackServer secure(LoopbackServer::Scheme::kHttps);
  const std::string plain = origin_.Url("/plain");
  secure.Enqueue(Redirect(302, plain));
  EXPECT_THAT([&] { client_.Get(secure.Url("/start")).Execute(); },
              ThrowsMessage<EQZHttpError>(
                  StrEq("HTTP 302 Moved\r\nRedirect to " + plain + " refused: it leaves https")));
  EXPECT_EQ(origin_.ConnectionCount(), 0u);

  secure.Enqueue(Redirect(302, "/secure"));
  EXPECT_EQ(client_.Get(secure.Url("/start")).Execute(), 200);
  EXPECT_EQ(secure.LastRequest().target, "/secure");
}

TEST_F(HttpRedirectTest, ARequestThatRefusesRedirectsRaises) {
  origin_.Enqueue(Redirect(302, "/same-origin"));
  EXPECT_THAT([&] { client_.Get(origin_.Url("/token")).NoRedirects().Execute(); },
              ThrowsMessage<EQZHttpError>(
                  StrEq("HTTP 302 Moved\r\nRedirect to /same-origin refused: this request is never "
                        "redirected")));
  EXPECT_EQ(origin_.RequestCount(), 1u);
}

}  // namespace
}  // namespace qz
