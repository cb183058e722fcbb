/*
 * Runs lists of named operations against scripted answers and checks the exception, its text and
 * what was left unchanged. Where a helper scripts the answer itself, it notes the request count,
 * enqueues one answer, runs the operation and expects the count to have risen by one, so each
 * operation must send exactly one request. The storage helpers only build the lists of operations
 * and hand them on or return them. An exception of another type than the one caught leaves the
 * helper and ends its loop.
 */
#include "wrappers/tests/operation_errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/rtl/stream.h"

namespace qz::testing {

using ::testing::StartsWith;

namespace {

// Compares field names exactly, letter case included, and gives the first match; an absent field
// gives an empty string.
std::string FirstValue(const HeaderList& headers, const std::string& name) {
  for (const auto& [field, value] : headers) {
    if (field == name) return value;
  }
  return {};
}

}  // namespace

void ExpectEveryOperationFails(const NamedOperations& operations, int status) {
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    try {
      operation();
      // Records a failure without ending the loop, so the remaining operations still run.
      ADD_FAILURE() << "nothing thrown";
    } catch (const EQZHttpWrapperError& e) {
      EXPECT_EQ(e.StatusCode(), status);
      // Only the number varies with `status`, the reason phrase is fixed: 500 must give "HTTP 500
      // Internal Server Error".
      EXPECT_EQ(e.StatusText(), "HTTP " + std::to_string(status) + " Internal Server Error");
      // The service's answer, also for calls that return nothing.
      EXPECT_THAT(e.ErrorInfo(), StartsWith("{\""));
      // The message is the status text and the answer joined by CR LF, so neither part may be lost
      // or reworded.
      EXPECT_EQ(e.what(), e.StatusText() + "\r\n" + e.ErrorInfo());
    }
  }
}

void ExpectFailsWithAnswer(const std::function<void()>& operation, int status,
                           const std::string& answer) {
  try {
    operation();
    ADD_FAILURE() << "nothing thrown";
  } catch (const EQZHttpWrapperError& e) {
    EXPECT_EQ(e.StatusCode(), status);
    // Compares the whole answer, where the check over many operations looks only at how it begins.
    EXPECT_EQ(e.ErrorInfo(), answer);
    EXPECT_EQ(e.what(), e.StatusText() + "\r\n" + answer);
  }
}

void ExpectEveryStorageOperationFails(const TQZCloudFile& root, const TQZCloudFile& file,
                                      int status) {
  // One stream of a single byte serves the download and every upload. The operations hold it by
  // reference, which works because they all run before this function returns.
  rtl::MemoryStream stream(rtl::Bytes{'x'});
  ExpectEveryOperationFails({{"list", [&] { root.Files(); }},
                             {"download", [&] { file.Download(stream); }},
                             {"upload", [&] { file.Upload(stream); }},
                             {"create file", [&] { root.createFile("b.txt", stream); }},
                             {"create folder", [&] { root.CreateFolder("B"); }},
                             {"delete", [&] { file.Delete(); }}},
                            status);
}

std::vector<ScriptedResponse> UnusableAnswers() {
  return {ScriptedResponse::Text(200, "OK", "<html>busy</html>"), ScriptedResponse::Json("null")};
}

void ExpectEveryAnswerRefused(LoopbackServer& server, const NamedOperations& operations,
                              const std::vector<ScriptedResponse>& answers) {
  for (const ScriptedResponse& answer : answers) {
    SCOPED_TRACE(answer.body);
    for (const auto& [name, operation] : operations) {
      SCOPED_TRACE(name);
      // The server may have served requests earlier in the test, so only the difference counts.
      const std::size_t before = server.RequestCount();
      server.Enqueue(answer);
      try {
        operation();
        ADD_FAILURE() << "nothing thrown";
      } catch (const EQZRestWrapperError& e) {
        EXPECT_STREQ(e.what(), "The service sent no usable answer.");
      }
      // Stops the helper here, because an answer left unused would be there for the next operation
      // and make its result misleading. More than one request fails as well.
      ASSERT_EQ(server.RequestCount(), before + 1) << "the scripted answer was not used";
    }
  }
}

void ExpectEveryStorageAnswerRefused(LoopbackServer& server, const TQZCloudFile& root,
                                     const TQZCloudFile& file) {
  rtl::MemoryStream stream(rtl::Bytes{'x'});
  ExpectEveryAnswerRefused(server, {{"list", [&] { root.Files(); }},
                                    {"upload", [&] { file.Upload(stream); }},
                                    {"create file", [&] { root.createFile("b.txt", stream); }},
                                    {"create folder", [&] { root.CreateFolder("B"); }}});
}

// The cases keep references to `root`, `file` and `content` and run after this function has
// returned, so the caller must keep all three alive until the last case has run.
std::vector<ItemAnswerCase> StorageItemCases(const TQZCloudFile& root, const TQZCloudFile& file,
                                             rtl::Stream& content) {
  return {{"create file", [&root, &content] { root.createFile("b.txt", content); }, "id"},
          {"create folder", [&root] { root.CreateFolder("B"); }, "id"},
          {"upload", [&file, &content] { file.Upload(content); }, "id",
           [&file] { return file.GetName() + " " + std::to_string(file.GetSize()); }}};
}

void ExpectEmptyItemAnswersRefused(LoopbackServer& server,
                                   const std::vector<ItemAnswerCase>& cases) {
  for (const auto& item_case : cases) {
    SCOPED_TRACE(item_case.operation);
    // Taken before the operation runs, as the handle's state afterwards is compared with it.
    const std::string before = item_case.shown();
    const std::size_t requests = server.RequestCount();
    server.Enqueue(ScriptedResponse::Json(item_case.answer));
    try {
      item_case.run();
      ADD_FAILURE() << "nothing thrown";
    } catch (const EQZRestWrapperError& e) {
      // With the defaults of a case and the member "id" the text ends in: "id" is missing.
      EXPECT_EQ(e.what(), "The service sent no usable answer: \"" + std::string(item_case.member) +
                              "\" " + item_case.fault + ".");
    }
    EXPECT_EQ(server.RequestCount(), requests + 1) << "the scripted answer was not used";
    // A handle that took over part of the answer before the operation threw would show something
    // else here.
    EXPECT_EQ(item_case.shown(), before);
  }
}

std::vector<ForeignAnswer> ForeignAnswers() {
  // The rows fail at different depths: the page is no JSON, the empty object parses but has no
  // members, the cut text ends inside a string, and the last has an array at the top.
  return {
      {"200 text/html",
       {200,
        "OK",
        {{"Content-Type", "text/html; charset=utf-8"}},
        "<html><body>Sign in to the network</body></html>"}},
      {"200 {}", ScriptedResponse::Json("{}")},
      {"cut JSON", ScriptedResponse::Json(R"({"metadata":{".tag":"file","name":"a.t)")},
      {"JSON of another shape", ScriptedResponse::Json(R"([{"id":"1","kind":"other"}])")},
  };
}

void ExpectForeignAnswersRefused(LoopbackServer& server, const NamedOperations& operations,
                                 const std::vector<ForeignAnswer>& answers, bool with_body,
                                 const std::function<void()>& unchanged) {
  for (const ForeignAnswer& row : answers) {
    SCOPED_TRACE(row.what);
    for (const auto& [name, operation] : operations) {
      SCOPED_TRACE(name);
      const std::size_t before = server.RequestCount();
      server.Enqueue(row.answer);
      try {
        operation();
        ADD_FAILURE() << "nothing thrown";
      } catch (const EQZHttpWrapperError& e) {
        // Taken from the scripted answer itself, so the HTML and JSON rows share one check. For
        // the page the text must end in "Content-Type text/html; charset=utf-8", then the body if
        // `with_body` is set.
        const std::string type = FirstValue(row.answer.headers, "Content-Type");
        EXPECT_EQ(e.StatusCode(), 200);
        EXPECT_EQ(e.StatusText(), "HTTP 200 OK");
        EXPECT_EQ(e.Header("Content-Type"), type);
        EXPECT_EQ(e.ErrorInfo(), "Not the service's answer: Content-Type " + type +
                                     (with_body ? "\r\n" + row.answer.body : ""));
      }
      EXPECT_EQ(server.RequestCount(), before + 1) << "the scripted answer was not used";
      // Runs within both traces, so a change is reported with the answer and the operation that
      // caused it.
      unchanged();
    }
  }
}

// `dir_` is declared before `path_` and so exists when the path is built from it. The stream is a
// temporary that closes at the end of its statement, so the content is written out before the
// constructor returns.
LocalFile::LocalFile() : path_((dir_.path() / "a.txt").string()) {
  std::ofstream(path_, std::ios::binary) << kOriginal;
}

void LocalFile::ExpectHolds(const std::string& content) const {
  // Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty
  // string.
  std::ifstream in(path_, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
  // Counts the folder's entries: a leftover temporary beside the file would make it 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

}  // namespace qz::testing
