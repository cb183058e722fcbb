// Every place of the core that takes an answer takes it only whole: a download over an existing
// file, to a stream and to bytes, a typed GET, an upload's answer and a token refresh, against
// answers that a transport could take for whole though they are not
// (tests/support/incomplete_answers.h), over HTTP and HTTPS. Each raises the library's HTTP error
// naming what is wrong, keeps the user's file byte for byte, and leaves the client's next request
// its own answer; a whole answer is taken whatever the connection does after it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.Http.h"
#include "core/internal/content_decoder.h"
#include "core/internal/error_capture.h"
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

// The request a taker sends, with the method it gives, to the row's address and with what the
// row asks for.
using NewRequest = std::function<TQZHttpRequest(TQZHttpMethod)>;

// A place that takes an answer, doing with it what its callers do; `file` exists. Returns what the
// caller got: the bytes of a download, the name of a decoded record, the refresh token of a token
// answer (testing::WholeBody() holds "whole" in both).
struct Taker {
  const char* what;
  bool accepts_only_200;  // any other status is refused as such
  bool keeps_bytes;       // returns the body as it came
  bool to_stream;         // the answer goes to a stream of the caller's, which no size bounds
  std::function<std::string(const NewRequest& request, const std::string& file)> take;
};

std::string NameOf(const std::unique_ptr<test::TTestRecord>& record) {
  return record == nullptr ? "no record" : record->GetName().Value();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const Taker kTakers[] = {
    {"download over an existing file", false, true, true,
     [](const NewRequest& request, const std::string& file) {
       rtl::ReplacingFile target(file);
       request(hmGet).Execute(target);
       target.Commit();
       return ReadFile(file);
     }},
    {"download to a stream", false, true, true,
     [](const NewRequest& request, const std::string&) {
       rtl::MemoryStream target;
       request(hmGet).Execute(target);
       return std::string(target.Data().begin(), target.Data().end());
     }},
    {"download to bytes", false, true, false,
     [](const NewRequest& request, const std::string&) {
       rtl::Bytes bytes;
       request(hmGet).Execute(bytes);
       return std::string(bytes.begin(), bytes.end());
     }},
    {"typed GET", false, false, false,
     [](const NewRequest& request, const std::string&) {
       std::unique_ptr<test::TTestRecord> record;
       request(hmGet).ExecuteDecode(record);
       return NameOf(record);
     }},
    {"upload", false, false, false,
     [](const NewRequest& request, const std::string& file) {
       rtl::FileStream source(file);
       std::unique_ptr<test::TTestRecord> record;
       request(hmPost).Body("application/octet-stream", &source).ExecuteDecode(record);
       return NameOf(record);
     }},
    {"token refresh", true, false, false,
     [](const NewRequest& request, const std::string&) {
       std::unique_ptr<TQZAuthToken> token;
       request(hmPost)
           .Body(TQZHttpForm::BeginForm().Prop("grant_type", "refresh_token").EndForm())
           .NoRedirects()
           .ValidResponse(200)
           .ExecuteDecode(token);
       return token == nullptr ? "no token" : std::string(token->GetRefreshToken().Value());
     }},
};

std::string SchemeName(const ::testing::TestParamInfo<LoopbackServer::Scheme>& info) {
  return info.param == LoopbackServer::Scheme::kHttp ? "Http" : "Https";
}

// A server and a client, the user's file and the client's next request.
class AnswerFixture {
 protected:
  explicit AnswerFixture(LoopbackServer::Scheme scheme) : server_(scheme) {
    client_.SetTransferTimeout(std::chrono::seconds(10));  // a fault fails, never hangs
  }

  void WriteUsersFile() { std::ofstream(file_, std::ios::binary | std::ios::trunc) << kUsersFile; }

  // The requests of a row: to "/answer", asking for `range` where one is given.
  NewRequest RequestsTo(std::string range = {}) {
    return [this, range](TQZHttpMethod method) {
      TQZHttpRequest request = client_.NewRequest(method, server_.Url("/answer"));
      if (!range.empty()) request.Header("Range", range);
      return request;
    };
  }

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

class AnswerCompletenessTest : public ::testing::TestWithParam<LoopbackServer::Scheme>,
                               protected AnswerFixture {
 protected:
  AnswerCompletenessTest() : AnswerFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Schemes, AnswerCompletenessTest,
                         ::testing::Values(LoopbackServer::Scheme::kHttp,
                                           LoopbackServer::Scheme::kHttps),
                         SchemeName);

TEST_P(AnswerCompletenessTest, AnAnswerThatIsNotWholeIsRefusedEverywhere) {
  for (const Taker& taker : kTakers) {
    for (const testing::IncompleteAnswer& row : testing::IncompleteAnswers(GetParam())) {
      SCOPED_TRACE(std::string(taker.what) + ": " + row.what);
      WriteUsersFile();
      server_.Enqueue(row.answer);
      // A refused status is the news, followed by what the answer held.
      const ::testing::Matcher<std::string> message =
          taker.accepts_only_200 && row.answer.status != 200
              ? ::testing::Matcher<std::string>(StartsWith(row.status_text))
              : StrEq(row.Message());
      EXPECT_THAT([&] { taker.take(RequestsTo(), file_); }, ThrowsMessage<EQZHttpError>(message));
      EXPECT_EQ(ReadFile(file_), kUsersFile);
      ExpectNextAnswerIsItsOwn();
    }
  }
}

// Whatever its framing, coding and what the connection does after it (a close at once or a
// little later), a whole answer is taken; so is a part that the request asked for.
TEST_P(AnswerCompletenessTest, AWholeAnswerIsTakenAsBefore) {
  for (const Taker& taker : kTakers) {
    for (const testing::WholeAnswer& row : testing::WholeAnswers()) {
      SCOPED_TRACE(std::string(taker.what) + ": " + row.what);
      if (taker.accepts_only_200 && row.answer.status != 200) continue;
      WriteUsersFile();
      server_.Enqueue(row.answer);
      std::string got;
      EXPECT_NO_THROW(got = taker.take(RequestsTo(row.range), file_));
      EXPECT_EQ(got, taker.keeps_bytes ? row.body : "whole");
      ExpectNextAnswerIsItsOwn();
    }
  }
}

// A followed redirect's own body is not the answer: cut, coded and cut, or followed by more, it
// neither fails a whole answer after it nor lets a cut one pass.
TEST_P(AnswerCompletenessTest, ARedirectsOwnBodyDecidesNothing) {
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
      TQZHttpRequest request = client_.Get(server_.Url("/first"));
      if (!row.range.empty()) request.Header("Range", row.range);
      std::string text;
      EXPECT_EQ(request.Execute(text), row.answer.status);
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

class AnswerAfterADeadConnectionTest : public ::testing::Test, protected AnswerFixture {
 protected:
  AnswerAfterADeadConnectionTest() : AnswerFixture(LoopbackServer::Scheme::kHttps) {}
};

// A kept connection that its server ends with close_notify as the next request comes: the request
// goes again on a new connection, and a body that the close of that one ends is whole only when
// that connection's own close came with close_notify.
TEST_F(AnswerAfterADeadConnectionTest, OnlyTheAnswersOwnConnectionSaysItsCloseWasNotified) {
  for (const bool close_notify : {true, false}) {
    SCOPED_TRACE(close_notify ? "closed with close_notify" : "closed without close_notify");
    WriteUsersFile();
    server_.Enqueue(ScriptedResponse::Json(kNextAnswer));
    EXPECT_EQ(client_.Get(server_.Url("/kept")).Execute(), 200);
    ScriptedResponse ended;
    ended.fault = ScriptedResponse::Fault::kCloseBeforeAnswer;
    server_.Enqueue(ended);
    ScriptedResponse answer = ScriptedResponse::Json(testing::WholeBody());
    answer.fault = ScriptedResponse::Fault::kCloseDelimited;
    answer.close_notify = close_notify;
    server_.Enqueue(answer);
    const std::size_t connections = server_.ConnectionCount();
    const auto download = [&] { return kTakers[0].take(RequestsTo(), file_); };
    if (close_notify) {
      EXPECT_EQ(download(), testing::WholeBody());
    } else {
      EXPECT_THAT(download, ThrowsMessage<EQZHttpError>(
                                StrEq("HTTP 200 OK\r\nThe answer's body may be cut: its connection "
                                      "closed without TLS close_notify")));
      EXPECT_EQ(ReadFile(file_), kUsersFile);
    }
    EXPECT_EQ(server_.ConnectionCount(), connections + 1);  // the request went again
    ExpectNextAnswerIsItsOwn();
  }
}

// A target that is slow to take an answer: its first write waits until what the server sends
// past the answer has reached the client's end, so that it waits there, unread by curl, when the
// exchange ends.
class SlowTarget : public rtl::MemoryStream {
 public:
  // Called by the server once it sent the answer: returns once the first write has begun.
  void AwaitWrite() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return writing_; });
  }
  // Called by the server once what follows the answer has reached the client's end.
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

  std::size_t Write(const void* buffer, std::size_t count) override {
    {
      std::unique_lock lock(mutex_);
      writing_ = true;
      changed_.notify_all();
      changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
    }
    return rtl::MemoryStream::Write(buffer, count);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool writing_ = false;
  bool released_ = false;
};

// What a server sends past an answer while the client still writes it into a slow target is on
// the socket when the exchange ends: bytes fail the answer (they could be taken for the next
// request's answer); the server's close, with TLS close_notify or without, does not.
TEST_P(AnswerCompletenessTest, WhatComesPastAnAnswerIntoASlowTargetIsJudgedAsItIs) {
  struct Row {
    const char* what;
    std::string after;
    std::optional<std::chrono::milliseconds> close_after;
    bool close_notify;
    bool refused;
  };
  const Row kRows[] = {
      {"bytes", "HTTP/1.1 200 OK\r\nContent-Length: 16\r\n\r\n{\"name\":\"smug\"}", {}, true, true},
      {"the close", "", std::chrono::milliseconds(0), true, false},
      {"the close without close_notify", "", std::chrono::milliseconds(0), false, false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    SlowTarget target;
    ScriptedResponse answer = ScriptedResponse::Json(testing::WholeBody());
    answer.after = row.after;
    answer.close_after = row.close_after;
    answer.close_notify = row.close_notify;
    answer.around_after = [&target](bool after_sent) {
      after_sent ? target.Release() : target.AwaitWrite();
    };
    server_.Enqueue(answer);
    const auto execute = [&] { return client_.Get(server_.Url("/answer")).Execute(target); };
    if (row.refused) {
      EXPECT_THAT(execute, ThrowsMessage<EQZHttpError>(
                               StrEq("HTTP 200 OK\r\nBytes followed the answer past its end")));
    } else {
      EXPECT_EQ(execute(), 200);
      EXPECT_EQ(std::string(target.Data().begin(), target.Data().end()), testing::WholeBody());
    }
    ExpectNextAnswerIsItsOwn();
  }
}

// Bodies of a few hundred kilobytes coded two and three times that decode to 64 GiB or more, under
// a time limit of 2 s and a memory limit of 8 MiB: each call ends within them with the library's
// HTTP error (in memory at the size limit, to the caller's stream or file at the time limit), the
// user's file stays as it was, and the next request gets its own answer.
class CodedBombTest : public ::testing::TestWithParam<int>, protected AnswerFixture {
 protected:
  static constexpr std::chrono::seconds kTimeLimit{2};
  static constexpr std::size_t kSizeLimit = std::size_t{8} << 20;

  CodedBombTest() : AnswerFixture(LoopbackServer::Scheme::kHttp) {
    client_.SetTransferTimeout(kTimeLimit);
    client_.SetMaxAnswerBytes(kSizeLimit);
  }

  // The taker's call on the bomb of `status`: what it raised, and how long it took.
  std::pair<EQZHttpError, std::chrono::steady_clock::duration> Taken(const Taker& taker,
                                                                     int status) {
    WriteUsersFile();
    server_.Enqueue(testing::CodedBomb(GetParam(), status));
    const auto start = std::chrono::steady_clock::now();
    try {
      taker.take(RequestsTo(), file_);
    } catch (const EQZHttpError& e) {
      return {e, std::chrono::steady_clock::now() - start};
    }
    ADD_FAILURE() << "taken";
    return {EQZHttpError(0, "", ""), std::chrono::steady_clock::now() - start};
  }
};

INSTANTIATE_TEST_SUITE_P(Codings, CodedBombTest, ::testing::Values(2, 3),
                         [](const auto& info) { return "Coded" + std::to_string(info.param); });

TEST_P(CodedBombTest, EndsWithinTheLimitsWhereverItGoes) {
  for (const Taker& taker : kTakers) {
    // A stream in memory would hold what the file takes on disk: the file stands for streams.
    if (std::string_view(taker.what) == "download to a stream") continue;
    SCOPED_TRACE(taker.what);
    const auto [error, took] = Taken(taker, 200);
    if (taker.to_stream) {
      EXPECT_THAT(error.what(), StartsWith("HTTP 200 OK\r\nOperation timed out after "));
    } else {
      EXPECT_STREQ(error.what(), "HTTP 200 OK\r\nThe answer exceeds the limit of 8388608 bytes");
    }
    EXPECT_LT(took, 2 * kTimeLimit);
    EXPECT_EQ(ReadFile(file_), kUsersFile);
    ExpectNextAnswerIsItsOwn();
  }
}

// A refused answer's capture decodes no more than it keeps: the refusal comes at once.
TEST_P(CodedBombTest, ARefusedAnswersCaptureDecodesNoMoreThanItKeeps) {
  for (const Taker& taker : kTakers) {
    SCOPED_TRACE(taker.what);
    const auto [error, took] = Taken(taker, 500);
    EXPECT_EQ(error.StatusCode(), 500);
    EXPECT_GE(error.ErrorInfo().size(), core_internal::kErrorCaptureBytes);
    EXPECT_LE(error.ErrorInfo().size(),
              core_internal::kErrorCaptureBytes + core_internal::ContentDecoder::kStepBytes);
    EXPECT_EQ(error.ErrorInfo().find_first_not_of('\0'), std::string::npos);
    EXPECT_LT(took, kTimeLimit / 2);
    EXPECT_EQ(ReadFile(file_), kUsersFile);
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
  for (const auto scheme : {LoopbackServer::Scheme::kHttp, LoopbackServer::Scheme::kHttps}) {
    SCOPED_TRACE(scheme == LoopbackServer::Scheme::kHttp ? "HTTP" : "HTTPS");
    const std::vector<testing::IncompleteAnswer> rows = testing::IncompleteAnswers(scheme);
    LoopbackServer server(scheme);
    // "/own/<n>" is answered with <n>; "/not-whole/<n>" with a row, every row in turn (every
    // third request asks for one).
    server.SetHandler([&rows](const RecordedRequest& request) {
      const std::string_view target = request.target;
      const std::string number(target.substr(target.rfind('/') + 1));
      const std::size_t row = std::stoul(number) / 3 % rows.size();
      if (target.starts_with("/not-whole/")) return rows[row].answer;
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
