// Answers from hostile loopback servers: the size limit of answers kept in memory and the memory
// they take, the time limit of a transfer, and the content encodings the client asks for and
// decodes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.Http.h"
#include "core/internal/answer_buffer.h"
#include "core/internal/json_text_decode.h"
#include "tests/support/compress.h"
#include "tests/support/loopback_server.h"

namespace qz {
namespace {

using std::chrono::milliseconds;
using testing::Compress;
using testing::LoopbackServer;
using testing::ScriptedResponse;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

class HttpAnswerLimitsTest : public ::testing::Test {
 protected:
  HttpAnswerLimitsTest() { client_.SetTransferTimeout(std::chrono::seconds(20)); }

  LoopbackServer server_;
  TQZHttpClient client_{"unused.example"};
};

TEST_F(HttpAnswerLimitsTest, DefaultsAreGenerous) {
  TQZHttpClient client("unused.example");
  EXPECT_EQ(client.MaxAnswerBytes(), std::size_t{256} << 20);
  EXPECT_EQ(client.TransferTimeout(), std::chrono::hours(1));
}

// An answer kept in memory may reach the limit, not pass it, however it arrives (an endless body,
// a small gzip body that inflates); a caller's stream takes any size.
TEST_F(HttpAnswerLimitsTest, AnswersInMemoryStopAtTheSizeLimit) {
  client_.SetMaxAnswerBytes(1000);
  const std::string exceeded = "The answer exceeds the limit of 1000 bytes";

  server_.Enqueue(ScriptedResponse::Text(200, "OK", std::string(1000, 'a')));
  std::string text;
  EXPECT_EQ(client_.Get(server_.Url("/")).Execute(text), 200);
  EXPECT_EQ(text.size(), 1000u);

  ScriptedResponse endless = ScriptedResponse::Text(200, "OK", std::string(300, 'e'));
  endless.fault = ScriptedResponse::Fault::kEndlessBody;
  ScriptedResponse inflating =
      ScriptedResponse::Text(200, "OK", Compress(std::string(5000, 'z'), true));
  inflating.headers.emplace_back("Content-Encoding", "gzip");
  for (const ScriptedResponse& answer :
       {ScriptedResponse::Text(200, "OK", std::string(1001, 'a')), endless, inflating}) {
    server_.Enqueue(answer);
    rtl::Bytes bytes;
    EXPECT_THAT([&] { client_.Get(server_.Url("/")).Execute(bytes); },
                ThrowsMessage<EQZHttpError>(StrEq("HTTP 200 OK\r\n" + exceeded)));
  }

  server_.Enqueue(ScriptedResponse::Text(200, "OK", std::string(5000, 's')));
  rtl::MemoryStream stream;
  EXPECT_EQ(client_.Get(server_.Url("/")).Execute(stream), 200);
  EXPECT_EQ(stream.Size(), 5000);
}

// The address space this process has mapped (VmSize), in bytes.
std::size_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

// What reading an endless answer raises in each form that keeps an answer in memory: bytes,
// text, decoded.
std::vector<std::string> EndlessAnswerErrors(LoopbackServer& server, TQZHttpClient& client) {
  std::vector<std::string> errors;
  for (int form = 0; form < 3; ++form) {
    ScriptedResponse endless = ScriptedResponse::Text(200, "OK", "");
    endless.fault = ScriptedResponse::Fault::kEndlessBody;
    server.Enqueue(endless);
    try {
      TQZHttpRequest request = client.Get(server.Url("/"));
      rtl::Bytes bytes;
      std::string text;
      QZList<QZString> decoded;
      if (form == 0) request.Execute(bytes);
      if (form == 1) request.Execute(text);
      if (form == 2) request.ExecuteDecode(decoded);
      errors.push_back("no error");
    } catch (const EQZHttpError& e) {
      errors.push_back(e.what());
    } catch (const std::bad_alloc&) {
      errors.push_back("std::bad_alloc");
    }
  }
  return errors;
}

// The buffer an answer is read into grows by doubling, but never past the size limit and the
// reader's padding: an answer that reaches the limit takes about the limit, not twice it.
TEST_F(HttpAnswerLimitsTest, TheAnswerBufferGrowsNoFurtherThanTheLimit) {
  constexpr std::size_t kLimit = (std::size_t{1} << 20) + 12345;
  client_.SetMaxAnswerBytes(kLimit);
  ScriptedResponse endless = ScriptedResponse::Text(200, "OK", "");
  endless.fault = ScriptedResponse::Fault::kEndlessBody;
  for (const ScriptedResponse& answer :
       {ScriptedResponse::Text(200, "OK", std::string(kLimit, 'a')), endless}) {
    server_.Enqueue(answer);
    core_internal::AnswerBuffer buffer;
    try {
      EXPECT_EQ(buffer.Receive(client_.Get(server_.Url("/"))), 200);
      EXPECT_EQ(buffer.Text().size(), kLimit);
    } catch (const EQZHttpError& e) {
      EXPECT_STREQ(e.what(), "HTTP 200 OK\r\nThe answer exceeds the limit of 1060921 bytes");
    }
    EXPECT_LE(buffer.Capacity(), kLimit + core_internal::kJsonPadding);
  }
}

// Under an address-space limit a little above the size limit, an answer passing the size limit
// raises the size error in every form; when the memory runs out below the size limit, the error
// is the library's too, never std::bad_alloc. Runs in a process of its own, which the address
// space limit would otherwise outlive.
TEST_F(HttpAnswerLimitsTest, AnswersInMemoryStayNearTheSizeLimit) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers map address space of their own";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr std::size_t kLimit = std::size_t{16} << 20;
  auto bounded_run = [&] {
    client_.SetMaxAnswerBytes(kLimit);
    server_.Enqueue(ScriptedResponse::Text(200, "OK", "warm"));  // libraries set up first
    std::string warm;
    client_.Get(server_.Url("/")).Execute(warm);
    // Beside the answer: room for the stacks of the server's threads, one for each connection.
    const rlim_t room = AddressSpaceInUse() + kLimit + (std::size_t{32} << 20);
    const rlimit address_space{room, room};
    if (setrlimit(RLIMIT_AS, &address_space) != 0) std::exit(2);

    bool as_expected = true;
    for (const std::string& error : EndlessAnswerErrors(server_, client_)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      as_expected &= error == "HTTP 200 OK\r\nThe answer exceeds the limit of 16777216 bytes";
    }
    client_.SetMaxAnswerBytes(std::size_t{1} << 30);
    for (const std::string& error : EndlessAnswerErrors(server_, client_)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      as_expected &= error.starts_with("HTTP 200 OK\r\nThe answer does not fit in memory (");
    }
    std::exit(as_expected ? 0 : 1);
  };
  EXPECT_EXIT(bounded_run(), ::testing::ExitedWithCode(0), "");
}

// A body that stops halfway keeps no request alive past the transfer time limit, whether it
// goes to memory or to a stream.
TEST_F(HttpAnswerLimitsTest, TransferTimeLimitEndsAStalledAnswer) {
  client_.SetTransferTimeout(milliseconds(300));
  for (const bool to_stream : {false, true}) {
    SCOPED_TRACE(to_stream);
    ScriptedResponse stalled = ScriptedResponse::Text(200, "OK", std::string(2000, 't'));
    stalled.fault = ScriptedResponse::Fault::kStallMidBody;
    server_.Enqueue(stalled);
    try {
      rtl::MemoryStream stream;
      std::string text;
      auto request = client_.Get(server_.Url("/slow"));
      to_stream ? request.Execute(stream) : request.Execute(text);
      FAIL() << "no exception";
    } catch (const EQZHttpError& e) {
      EXPECT_EQ(e.StatusCode(), 200);
      EXPECT_THAT(e.ErrorInfo(), StartsWith("Operation timed out after "));
    }
  }
}

TEST_F(HttpAnswerLimitsTest, AsksForGzipAndDeflateAndDecodesThem) {
  const std::string json = R"({"kind":"compressed","pad":")" + std::string(500, 'p') + "\"}";
  for (const bool gzip : {true, false}) {
    SCOPED_TRACE(gzip);
    ScriptedResponse answer = ScriptedResponse::Json(Compress(json, gzip));
    answer.headers.emplace_back("Content-Encoding", gzip ? "gzip" : "deflate");
    server_.Enqueue(answer);
    std::string text;
    EXPECT_EQ(client_.Get(server_.Url("/")).Execute(text), 200);
    EXPECT_EQ(text, json);
    EXPECT_EQ(server_.LastRequest().Header("Accept-Encoding"), "gzip, deflate");
  }
}

TEST_F(HttpAnswerLimitsTest, AnEncodingNotAskedForRaises) {
  for (const char* encoding : {"br", "compress", "gzip, zstd"}) {
    SCOPED_TRACE(encoding);
    ScriptedResponse answer = ScriptedResponse::Json("not what it claims");
    answer.headers.emplace_back("Content-Encoding", encoding);
    server_.Enqueue(answer);
    const std::string refused =
        std::string(encoding) == "gzip, zstd" ? "zstd" : std::string(encoding);
    std::string text;
    EXPECT_THAT([&] { client_.Get(server_.Url("/")).Execute(text); },
                ThrowsMessage<EQZHttpError>(StrEq("HTTP 200 OK\r\nContent-Encoding \"" + refused +
                                                  "\" was not asked for")));
    EXPECT_EQ(text, "");
  }
}

}  // namespace
}  // namespace qz
