#include "tests/support/loopback_server.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qz::testing {
namespace {

struct CurlFree {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using Curl = std::unique_ptr<CURL, CurlFree>;

size_t Collect(char* data, size_t, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, n);
  return n;
}

// One request with a plain libcurl handle; returns the curl code, fills status and body.
CURLcode Fetch(CURL* curl, const std::string& url, long& status, std::string& body,
               const char* post = nullptr) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_CAINFO, LoopbackServer::CaCertFile().c_str());
  if (post != nullptr) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return code;
}

TEST(LoopbackServerTest, RecordsRequestsAndAnswersFromTheScript) {
  for (auto scheme : {LoopbackServer::Scheme::kHttp, LoopbackServer::Scheme::kHttps}) {
    LoopbackServer server(scheme);
    server.Enqueue(ScriptedResponse::Json(R"({"a":1})", 201, "Created"));
    server.SetHandler([](const RecordedRequest& request) {
      return ScriptedResponse::Text(404, "Not Found", "no " + request.target);
    });
    Curl curl(curl_easy_init());
    long status = 0;
    std::string body;
    ASSERT_EQ(Fetch(curl.get(), server.Url("/x?y=1"), status, body, "hello"), CURLE_OK);
    EXPECT_EQ(status, 201);
    EXPECT_EQ(body, R"({"a":1})");
    body.clear();
    curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    ASSERT_EQ(Fetch(curl.get(), server.Url("/z"), status, body), CURLE_OK);
    EXPECT_EQ(status, 404);
    EXPECT_EQ(body, "no /z");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/x?y=1");
    EXPECT_EQ(requests[0].body, "hello");
    EXPECT_EQ(requests[0].Header("content-length"), "5");
    EXPECT_EQ(requests[0].raw.substr(0, 22), "POST /x?y=1 HTTP/1.1\r\n");
    EXPECT_EQ(requests[0].raw.substr(requests[0].raw.size() - 9), "\r\n\r\nhello");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(server.ConnectionCount(), 1u);  // the handle kept its connection
  }
}

TEST(LoopbackServerTest, ClosesWithoutAnswerAndRefusesOnAnUnusedPort) {
  LoopbackServer server;
  ScriptedResponse drop;
  drop.fault = ScriptedResponse::Fault::kCloseBeforeAnswer;
  server.Enqueue(drop);
  Curl curl(curl_easy_init());
  long status = 0;
  std::string body;
  EXPECT_EQ(Fetch(curl.get(), server.Url("/"), status, body), CURLE_GOT_NOTHING);
  EXPECT_EQ(server.RequestCount(), 1u);
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort());
  EXPECT_EQ(Fetch(curl.get(), refused, status, body), CURLE_COULDNT_CONNECT);
}

}  // namespace
}  // namespace qz::testing
