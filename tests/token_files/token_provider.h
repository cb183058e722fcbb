// An OAuth 2.0 provider on 127.0.0.1 for the tests of token files shared by processes: its
// authorization page sends the browser back with a code, and its token endpoint hands out each
// refresh token once, as Box does and Google clients set to rotate: a refresh with a live refresh
// token takes it back and answers the next one, any other is refused as a dead grant, and every
// code exchange starts a grant of its own. It serves Drive, Box and Dropbox alike (the token
// endpoint is told by the grant, not the path), holds named gates through which the processes and
// the test wait for each other, and can hold a token request back at a gate.
//
// It runs in a process of its own, so the test's process keeps no thread: the processes the test
// forks may start threads (a worker, the test browser), which ThreadSanitizer refuses in a child
// of a process that has some. Every member may be called from the test or a forked process.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace qz::testing {

class TokenProvider {
 public:
  // Starts the provider's process; the destructor (in the process that made it) ends it.
  TokenProvider();
  ~TokenProvider();
  TokenProvider(const TokenProvider&) = delete;
  TokenProvider& operator=(const TokenProvider&) = delete;

  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(std::string_view path) const;

  // A refresh token that is live from now on, as one of an earlier sign-in.
  void Grant(const std::string& refresh_token) const;
  bool IsLive(const std::string& refresh_token) const;
  int Refreshes() const;
  int Exchanges() const;

  // The next token request (a refresh or a code exchange) is held before it is answered: the
  // gate `held` opens, the process whose id the file `stop_pid_file` holds is stopped (SIGSTOP,
  // when that is not empty), and once the gate `until` opens the process goes on (SIGCONT) and
  // the answer goes out.
  void HoldNextTokenRequest(const std::string& held, const std::string& until,
                            const std::string& stop_pid_file = "") const;

  // The next token answer goes out whole and the server closes the connection right after it,
  // announcing nothing. The process whose id the file `stop_pid_file` holds (when not empty) is
  // stopped from the request until the answer and the close have reached its end, so it reads
  // them late.
  void CloseAfterNextTokenAnswer(const std::string& stop_pid_file) const;

  // The next token answer holds `access_and_type` (JSON members, each with its comma after it)
  // in place of its access token and token type, and its refresh token as ever: an answer that
  // the client refuses after the provider took back the refresh token sent.
  void SpoilNextTokenAnswer(const std::string& access_and_type) const;

  // Opens the gate `name` for good.
  void Open(const std::string& name) const;
  // Waits until the gate `name` is open (a few seconds at most, past every row's limits); false
  // when it stayed shut.
  bool WaitFor(const std::string& name) const;

 private:
  std::string Ask(const std::string& path_and_query) const;

  pid_t process_ = -1;
  pid_t owner_ = -1;  // the process that started it, which ends it
  int port_ = 0;
};

}  // namespace qz::testing
