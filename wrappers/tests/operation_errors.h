// The checks every wrapper's tests share: once the fake answers every request with 500, each
// operation fails with EQZHttpWrapperError carrying that status; an operation that reads the
// service's answer refuses a 2xx answer it cannot use with EQZRestWrapperError.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/stream.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"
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

// An operation whose answer gives back an item, and what the handles it would change show
// (nothing to compare for one that makes a new handle).
struct ItemAnswerCase {
  const char* operation;
  std::function<void()> run;
  const char* member;  // the first member the operation needs
  std::function<std::string()> shown = [] { return std::string(); };
  std::string answer = "{}";  // the accepted answer without the item's values
  const char* fault = "is missing";  // what is wrong with `member`: "names another item"
};

// The storage operations that give back an item, on a root folder and a file in it: create a
// file and a folder, upload (`content` is sent); the file shows its name and size.
std::vector<ItemAnswerCase> StorageItemCases(const TQZCloudFile& root, const TQZCloudFile& file,
                                             rtl::Stream& content);

// Expects each operation, answered by `server` with its case's answer (one request), to throw
// EQZRestWrapperError "The service sent no usable answer: \"<member>\" <fault>." and its
// handles to show what they showed before.
void ExpectEmptyItemAnswersRefused(LoopbackServer& server,
                                   const std::vector<ItemAnswerCase>& cases);

// Accepted answers that are no service's own: a portal's page, an empty object, cut JSON and JSON
// of another shape, each 200.
struct ForeignAnswer {
  const char* what;
  ScriptedResponse answer;
};
std::vector<ForeignAnswer> ForeignAnswers();

// Expects each operation, answered by `server` with each of `answers` in turn (one request per
// operation), to throw EQZHttpWrapperError with status 200, the answer's header fields and as
// ErrorInfo "Not the service's answer: Content-Type <its type>", followed by CR LF and the answer's
// body where `with_body`; `unchanged` (called after each) checks that nothing changed.
void ExpectForeignAnswersRefused(LoopbackServer& server, const NamedOperations& operations,
                                 const std::vector<ForeignAnswer>& answers, bool with_body,
                                 const std::function<void()>& unchanged);

// A user's file, alone in a folder of its own, for a download over it.
class LocalFile {
 public:
  static constexpr const char* kOriginal = "the user's file, as it was";

  LocalFile();  // holding kOriginal
  const std::string& Path() const { return path_; }
  // Expects the file to hold `content` byte for byte, and nothing beside it in its folder (no
  // temporary left).
  void ExpectHolds(const std::string& content) const;
  void ExpectUnchanged() const { ExpectHolds(kOriginal); }

 private:
  TempDir dir_;
  std::string path_;
};

}  // namespace qz::testing
