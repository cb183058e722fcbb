#include "wrappers/tests/operation_errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/rtl/stream.h"

namespace qz::testing {

using ::testing::StartsWith;

void ExpectEveryOperationFails(const NamedOperations& operations, int status) {
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    try {
      operation();
      ADD_FAILURE() << "nothing thrown";
    } catch (const EQZHttpWrapperError& e) {
      EXPECT_EQ(e.StatusCode(), status);
      EXPECT_EQ(e.StatusText(), "HTTP " + std::to_string(status) + " Internal Server Error");
      // The service's answer, also for calls that return nothing.
      EXPECT_THAT(e.ErrorInfo(), StartsWith("{\""));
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
    EXPECT_EQ(e.ErrorInfo(), answer);
    EXPECT_EQ(e.what(), e.StatusText() + "\r\n" + answer);
  }
}

void ExpectEveryStorageOperationFails(const TQZCloudFile& root, const TQZCloudFile& file,
                                      int status) {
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
      const std::size_t before = server.RequestCount();
      server.Enqueue(answer);
      try {
        operation();
        ADD_FAILURE() << "nothing thrown";
      } catch (const EQZRestWrapperError& e) {
        EXPECT_STREQ(e.what(), "The service sent no usable answer.");
      }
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

}  // namespace qz::testing
