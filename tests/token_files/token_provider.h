// An OAuth 2.0 provider on 127.0.0.1 for the tests of token files shared by processes: its
// authorization page sends the browser back with a code, and its token endpoint hands out each
// refresh token once, as Box does and Google clients set to rotate: a refresh with a live refresh
// token takes it back and answers the next one, any other is refused as a dead grant, and every
// code exchange starts a grant of its own. It serves Drive, Box and Dropbox alike (the token
// endpoint is told by the grant, not the path), and holds named gates through which forked
// processes and the test wait for each other.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "tests/support/loopback_server.h"

namespace qz::testing {

class TokenProvider {
 public:
  TokenProvider();
  ~TokenProvider();
  TokenProvider(const TokenProvider&) = delete;
  TokenProvider& operator=(const TokenProvider&) = delete;

  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(std::string_view path) const { return server_.Url(path); }

  // A refresh token that is live from now on, as one of an earlier sign-in.
  void Grant(const std::string& refresh_token);
  bool IsLive(const std::string& refresh_token) const;
  int Refreshes() const;
  int Exchanges() const;

  // Called on the server's thread with each token request (a refresh or a code exchange) before
  // it is answered; it may wait there (for a gate) to hold the answer back.
  void OnTokenRequest(std::function<void(const std::string& grant_type)> hook);

  // Opens the gate `name` for good, in this process (the test) or from a forked one.
  void Open(const std::string& name);
  // Waits until `name` is open, or `limit` has passed; false then.
  bool WaitFor(const std::string& name, std::chrono::milliseconds limit);
  // The same through the server, from a forked process.
  static void OpenFrom(const std::string& url, const std::string& name);
  static bool WaitFrom(const std::string& url, const std::string& name);

 private:
  ScriptedResponse Answer(const RecordedRequest& request);
  ScriptedResponse TokenAnswer(const std::string& grant_type, const std::string& refresh_token);

  mutable std::mutex mutex_;
  std::condition_variable opened_;
  std::set<std::string> open_;
  std::set<std::string> live_;
  int refreshes_ = 0;
  int exchanges_ = 0;
  int issued_ = 0;
  std::function<void(const std::string&)> hook_;
  LoopbackServer server_;  // last: its threads call on everything above
};

}  // namespace qz::testing
