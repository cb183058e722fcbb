// TQZHttpClient: sends TQZHttpRequest records to the server host of one service over libcurl. It
// keeps its connections and TLS sessions alive between requests (the CA store is loaded once per
// process), asks for gzip or deflate and decodes them, follows redirects to http and https (never
// from https to http, never carrying a body or credentials to another origin, changing the method
// as the Fetch standard says), bounds answers kept in memory and the time of every transfer, and
// never retries: a POST or PATCH whose kept connection is lost before the answer is not sent again
// once any of it was written (an idempotent request may go once more on a new connection, as HTTP
// allows, and so may any request of which nothing left).
//
// Threads: one client may send on several threads at once (each send borrows connections of its
// own; a few wait idle between sends, and at most 64 sends run at once, the others waiting within
// their time limit); its settings (host overrides, limits) are made before it is shared.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/http/http_request.h"
#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz {

class QZ_EXPORT TQZHttpClient {
 public:
  // `server` is the host name of the service, without scheme or slash (a port may follow).
  explicit TQZHttpClient(std::string server);
  ~TQZHttpClient();
  TQZHttpClient(const TQZHttpClient&) = delete;
  TQZHttpClient& operator=(const TQZHttpClient&) = delete;

  const std::string& Server() const;

  // Sends what is addressed to `host` ("https://<host>/..." or "http://<host>/...", after the
  // expansion of relative URLs) to `address` instead ("http://127.0.0.1:<port>"): a test points
  // every host a service uses at its loopback servers. Set before the client is used.
  void SetHostOverride(std::string host, std::string address);

  // Default limits: an answer kept in memory (the bytes and text forms of Execute, decoded
  // results) may hold 256 MiB; a transfer, from connecting to the last byte, may take an hour
  // (large uploads and downloads on slow links). Answers written to a caller's stream or file
  // have no size limit.
  static constexpr std::size_t kDefaultMaxAnswerBytes = std::size_t{256} << 20;
  static constexpr std::chrono::milliseconds kDefaultTransferTimeout = std::chrono::hours(1);

  // Exceeding either limit raises EQZHttpError once an answer has arrived, else EQZHttpClient.
  // A timeout of zero means none. Safe to change while other threads send; a request reads them
  // when it starts.
  std::size_t MaxAnswerBytes() const;
  void SetMaxAnswerBytes(std::size_t bytes);
  std::chrono::milliseconds TransferTimeout() const;
  void SetTransferTimeout(std::chrono::milliseconds timeout);

  // New requests for this client. A URL starting with "https://" or "http://" is used as is; any
  // other is relative: one leading "/" is dropped and it becomes "https://<server>/<rest>".
  TQZHttpRequest NewRequest(TQZHttpMethod method, std::string_view url);
  TQZHttpRequest Get(std::string_view url) { return NewRequest(hmGet, url); }
  TQZHttpRequest Put(std::string_view url) { return NewRequest(hmPut, url); }
  TQZHttpRequest Post(std::string_view url) { return NewRequest(hmPost, url); }
  TQZHttpRequest Delete(std::string_view url) { return NewRequest(hmDelete, url); }
  TQZHttpRequest Patch(std::string_view url) { return NewRequest(hmPatch, url); }
  TQZHttpRequest Options(std::string_view url) { return NewRequest(hmOptions, url); }

  // Percent-encoding over UTF-8: letters, digits and "-._*" stay, a space becomes "+", "/" stays
  // unless `encode_slash`, everything else becomes "%XX".
  static std::string UrlEncode(std::string_view text, bool encode_slash);
  // An RFC 2047 "Q" encoded-word ("=?utf-8?Q?...?="), split into words of at most 63 encoded
  // characters without splitting a character.
  static std::string EncodedWordEncode(std::string_view text);

  // Where ProcessRequest writes an accepted answer: a caller's stream, or memory of ours that
  // MaxAnswerBytes bounds.
  enum TargetKind { kCallerStream, kInMemory };

  // Sends the request (called by TQZHttpRequest::Execute); see there for results and errors.
  int ProcessRequest(const TQZHttpRequest& request, rtl::Stream* target,
                     TargetKind kind = kCallerStream);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz
