// Every place of the core that takes an answer takes it only whole: a download over an existing
// file, to a stream and to bytes, a typed GET, an upload's answer and a token exchange, against
// answers that a transport could take for whole though they are not
// (tests/support/incomplete_answers.h). Each raises the library's HTTP error naming what is wrong,
// keeps the user's file byte for byte, and leaves the client's next request its own answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.Http.h"
#include "core/tests/test_record.h"
#include "platform/rtl/file_stream.h"
#include "platform/rtl/replacing_file.h"
#include "platform/rtl/stream.h"
#include "tests/support/compress.h"
#include "tests/support/incomplete_answers.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

using testing::LoopbackServer;
using testing::RecordedRequest;
using testing::ScriptedResponse;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

constexpr const char* kUsersFile = "the user's file, as it was";
constexpr const char* kNextAnswer = R"({"name":"next"})";

// A place that takes an answer, doing with it what its callers do; `file` exists.
struct Taker {
  const char* what;
  bool accepts_only_200;  // any other status is refused as such
  std::function<void(TQZHttpClient&, const std::string& url, const std::string& file)> take;
};

const Taker kTakers[] = {
    {"download over an existing file", false,
     [](TQZHttpClient& client, const std::string& url, const std::string& file) {
       rtl::ReplacingFile target(file);
       client.Get(url).Execute(target);
       target.Commit();
     }},
    {"download to a stream", false,
     [](TQZHttpClient& client, const std::string& url, const std::string&) {
       rtl::MemoryStream target;
       client.Get(url).Execute(target);
     }},
    {"download to bytes", false,
     [](TQZHttpClient& client, const std::string& url, const std::string&) {
       rtl::Bytes bytes;
       client.Get(url).Execute(bytes);
     }},
    {"typed GET", false,
     [](TQZHttpClient& client, const std::string& url, const std::string&) {
       std::unique_ptr<test::TTestRecord> record;
       client.Get(url).ExecuteDecode(record);
     }},
    {"upload", false,
     [](TQZHttpClient& client, const std::string& url, const std::string& file) {
       rtl::FileStream source(file);
       std::unique_ptr<test::TTestRecord> record;
       client.Post(url).Body("application/octet-stream", &source).ExecuteDecode(record);
     }},
    {"token exchange", true,
     [](TQZHttpClient& client, const std::string& url, const std::string&) {
       std::unique_ptr<TQZAuthToken> token;
       client.Post(url)
           .Body(TQZHttpForm::BeginForm().Prop("grant_type", "authorization_code").EndForm())
           .NoRedirects()
           .ValidResponse(200)
           .ExecuteDecode(token);
     }},
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AnswerCompletenessTest : public ::testing::Test {
 protected:
  AnswerCompletenessTest() {
    client_.SetTransferTimeout(std::chrono::seconds(10));  // a fault fails, never hangs
  }

  void WriteUsersFile() { std::ofstream(file_, std::ios::binary | std::ios::trunc) << kUsersFile; }

  // The client's next request gets its own answer.
  void ExpectNextAnswerIsItsOwn() {
    server_.Enqueue(ScriptedResponse::Json(kNextAnswer));
    std::string text;
    EXPECT_EQ(client_.Get(server_.Url("/next")).Execute(text), 200);
    EXPECT_EQ(text, kNextAnswer);
  }

  LoopbackServer server_;
  TQZHttpClient client_{"unused.example"};
  testing::TempDir dir_;
  const std::string file_ = (dir_.path() / "report.json").string();
};

TEST_F(AnswerCompletenessTest, AnAnswerThatIsNotWholeIsRefusedEverywhere) {
  for (const Taker& taker : kTakers) {
    for (const testing::IncompleteAnswer& row : testing::IncompleteAnswers()) {
      SCOPED_TRACE(std::string(taker.what) + ": " + row.what);
      WriteUsersFile();
      server_.Enqueue(row.answer);
      // A refused status is the news, followed by what the answer held.
      const ::testing::Matcher<std::string> message =
          taker.accepts_only_200 && row.answer.status != 200
              ? ::testing::Matcher<std::string>(StartsWith(row.status_text))
              : StrEq(row.Message());
      EXPECT_THAT([&] { taker.take(client_, server_.Url("/answer"), file_); },
                  ThrowsMessage<EQZHttpError>(message));
      EXPECT_EQ(ReadFile(file_), kUsersFile);
      ExpectNextAnswerIsItsOwn();
    }
  }
}

TEST_F(AnswerCompletenessTest, AWholeAnswerIsTakenAsBefore) {
  for (const testing::WholeAnswer& row : testing::WholeAnswers()) {
    SCOPED_TRACE(row.what);
    WriteUsersFile();
    server_.Enqueue(row.answer);
    kTakers[0].take(client_, server_.Url("/answer"), file_);
    EXPECT_EQ(ReadFile(file_), row.body);
    server_.Enqueue(row.answer);
    std::unique_ptr<test::TTestRecord> record;
    EXPECT_EQ(client_.Get(server_.Url("/answer")).ExecuteDecode(record), 200);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetName().Value(), "whole");
    ExpectNextAnswerIsItsOwn();
  }
}

// A followed redirect's own body is not the answer: cut, coded and cut, or followed by more, it
// neither fails a whole answer after it nor lets a cut one pass.
TEST_F(AnswerCompletenessTest, ARedirectsOwnBodyDecidesNothing) {
  const std::string gzip = testing::Compress(testing::WholeBody(), true);
  ScriptedResponse cut_gzip{302,
                            "Found",
                            {{"Location", "/next"}, {"Content-Encoding", "gzip"}},
                            gzip.substr(0, gzip.size() / 2)};
  ScriptedResponse cut_by_close{307, "Temporary Redirect", {{"Location", "/next"}}, gzip};
  cut_by_close.fault = ScriptedResponse::Fault::kCloseMidBody;
  ScriptedResponse followed{308, "Permanent Redirect", {{"Location", "/next"}}, ""};
  followed.after = "HTTP/1.1 200 OK\r\nContent-Length: 15\r\n\r\n" + std::string(kNextAnswer);
  for (const ScriptedResponse& moved : {cut_gzip, cut_by_close, followed}) {
    SCOPED_TRACE(moved.status);
    for (const testing::WholeAnswer& row : testing::WholeAnswers()) {
      SCOPED_TRACE(row.what);
      server_.Enqueue(moved);
      server_.Enqueue(row.answer);
      std::string text;
      EXPECT_EQ(client_.Get(server_.Url("/first")).Execute(text), 200);
      EXPECT_EQ(text, row.body);
    }
    const testing::IncompleteAnswer cut = testing::IncompleteAnswers().at(3);  // gzip body cut
    server_.Enqueue(moved);
    server_.Enqueue(cut.answer);
    std::string text;
    EXPECT_THAT([&] { client_.Get(server_.Url("/first")).Execute(text); },
                ThrowsMessage<EQZHttpError>(StrEq(cut.Message())));
    ExpectNextAnswerIsItsOwn();
  }
}

// Bytes that a server sends past an answer once the client has taken it: the next request goes on
// another connection and gets its own answer. Over TLS curl takes a connection where bytes wait for
// a live one.
TEST(AnswerCompletenessLateBytesTest, BytesThatComeAfterTheAnswerWasTakenAreNoAnswer) {
  for (const auto scheme : {LoopbackServer::Scheme::kHttp, LoopbackServer::Scheme::kHttps}) {
    SCOPED_TRACE(scheme == LoopbackServer::Scheme::kHttp ? "HTTP" : "HTTPS");
    LoopbackServer server(scheme);
    TQZHttpClient client("unused.example");
    client.SetTransferTimeout(std::chrono::seconds(10));
    std::mutex mutex;
    std::condition_variable changed;
    bool taken = false;
    bool sent = false;
    ScriptedResponse answer = ScriptedResponse::Json("");
    answer.after = "HTTP/1.1 200 OK\r\nContent-Length: 16\r\n\r\n{\"name\":\"smug\"}";
    answer.around_after = [&](bool after_sent) {
      std::unique_lock lock(mutex);
      if (!after_sent) return changed.wait(lock, [&] { return taken; });
      sent = true;
      changed.notify_all();
    };
    server.Enqueue(answer);
    std::string text;
    EXPECT_EQ(client.Get(server.Url("/answer")).Execute(text), 200);
    {
      std::unique_lock lock(mutex);
      taken = true;
      changed.notify_all();
      changed.wait(lock, [&] { return sent; });
    }
    server.Enqueue(ScriptedResponse::Json(kNextAnswer));
    EXPECT_EQ(client.Get(server.Url("/next")).Execute(text), 200);
    EXPECT_EQ(text, kNextAnswer);
    EXPECT_EQ(server.ConnectionCount(), 2u);
  }
}

// Threads of one client, with answers that are not whole among theirs, over HTTP and HTTPS: each
// request that gets an answer gets its own. Over TLS curl reads a record past an answer's end,
// drops the bytes it read there and kept the connection, whose next records then became the
// answer of a later request.
TEST(AnswerCompletenessThreadsTest, EachThreadGetsItsOwnAnswers) {
  constexpr int kThreads = 8;
  constexpr int kRequests = 60;
  const std::vector<testing::IncompleteAnswer> rows = testing::IncompleteAnswers();
  for (const auto scheme : {LoopbackServer::Scheme::kHttp, LoopbackServer::Scheme::kHttps}) {
    SCOPED_TRACE(scheme == LoopbackServer::Scheme::kHttp ? "HTTP" : "HTTPS");
    LoopbackServer server(scheme);
    // "/own/<n>" is answered with <n>; "/not-whole/<n>" with a row.
    server.SetHandler([&rows](const RecordedRequest& request) {
      const std::string_view target = request.target;
      const std::string number(target.substr(target.rfind('/') + 1));
      if (target.starts_with("/not-whole/")) return rows[std::stoul(number) % rows.size()].answer;
      return ScriptedResponse::Json(R"({"name":")" + number + "\"}");
    });
    TQZHttpClient client("unused.example");
    client.SetTransferTimeout(std::chrono::seconds(10));
    std::atomic<int> wrong{0};
    std::atomic<int> taken_though_not_whole{0};  // raised no error
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
      threads.emplace_back([&, thread] {
        for (int i = 0; i < kRequests; ++i) {
          const std::string number = std::to_string(thread * kRequests + i);
          std::string text;
          try {
            if (i % 3 == 1) {
              client.Get(server.Url("/not-whole/" + number)).Execute(text);
              ++taken_though_not_whole;
            } else if (i % 2 == 0) {
              client.Get(server.Url("/own/" + number)).Execute(text);
              if (text != R"({"name":")" + number + "\"}") ++wrong;
            } else {
              client.Post(server.Url("/own/" + number)).Body("text/plain", "x").Execute(text);
              if (text != R"({"name":")" + number + "\"}") ++wrong;
            }
          } catch (const std::exception&) {
            if (i % 3 != 1) ++failed;
          }
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(taken_though_not_whole, 0);
  }
}

}  // namespace
}  // namespace qz
