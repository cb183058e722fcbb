// The checks every wrapper's tests share: once the fake answers every request with 500, each
// operation fails with EQZHttpWrapperError carrying that status; an operation that reads the
// service's answer refuses a 2xx answer it cannot use with EQZRestWrapperError.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/loopback_server.h"
#include "wrappers/QZ.CWrappers.Storage.h"

namespace qz::testing {

using NamedOperations = std::vector<std::pair<const char*, std::function<void()>>>;

// Expects each operation to throw EQZHttpWrapperError with `status`,
// "HTTP <status> Internal Server Error" and the fake's JSON answer as ErrorInfo.
void ExpectEveryOperationFails(const NamedOperations& operations, int status);

// Expects the operation to throw EQZHttpWrapperError with `status` and `answer` as ErrorInfo.
void ExpectFailsWithAnswer(const std::function<void()>& operation, int status,
                           const std::string& answer);

// The same for the storage operations on a root folder and a file in it: list, download, upload,
// create a file and a folder, delete.
void ExpectEveryStorageOperationFails(const TQZCloudFile& root, const TQZCloudFile& file,
                                      int status);

// 200 answers that carry nothing to read: a body that is no JSON, and JSON null.
std::vector<ScriptedResponse> UnusableAnswers();

// Expects each operation, answered by `server` with each of `answers` in turn (one request per
// operation), to throw EQZRestWrapperError "The service sent no usable answer.".
void ExpectEveryAnswerRefused(LoopbackServer& server, const NamedOperations& operations,
                              const std::vector<ScriptedResponse>& answers = UnusableAnswers());

// The same for the storage operations that read an answer, on a root folder and a file in it:
// list, upload, create a file and a folder.
void ExpectEveryStorageAnswerRefused(LoopbackServer& server, const TQZCloudFile& root,
                                     const TQZCloudFile& file);

}  // namespace qz::testing
