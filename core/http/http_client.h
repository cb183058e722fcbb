// TQZHttpClient: sends TQZHttpRequest records to the server host of one service over libcurl. It
// keeps its connections and TLS sessions alive between requests (the CA store is loaded once per
// process), follows redirects and never retries.
#pragma once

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

  // Sends the request (called by TQZHttpRequest::Execute); see there for results and errors.
  int ProcessRequest(const TQZHttpRequest& request, rtl::Stream* target);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz
