#include "tests/token_files/token_provider.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "core/http/http_client.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sign_in/form_params.h"

namespace qz::testing {
namespace {

// How long a gate is waited for: well past every row's limits, well within the time the forked
// processes are given.
constexpr std::chrono::milliseconds kGateLimit{8000};

// The provider itself, in its own process.
class Provider {
 public:
  Provider() {
    server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
  }
  int Port() const { return server_.Port(); }

 private:
  ScriptedResponse Answer(const RecordedRequest& request) {
    const auto param = [&](const std::string& name) { return FormParam(request.target, name); };
    const auto text = [](const std::string& body) {
      return ScriptedResponse::Text(200, "OK", body);
    };
    const std::string_view target = request.target;
    if (target.starts_with("/gate/open?")) Open(param("name"));
    if (target.starts_with("/gate/")) return text(WaitFor(param("name")) ? "open" : "shut");
    if (target.starts_with("/admin/")) {
      const std::lock_guard lock(mutex_);
      if (target.starts_with("/admin/grant?")) live_.insert(param("refresh"));
      if (target.starts_with("/admin/hold?")) {
        hold_ = {true, param("held"), param("until"), param("stop"), param("close") == "1"};
      }
      if (target.starts_with("/admin/spoil?")) spoiled_ = param("members");
      if (target.starts_with("/admin/live?")) {
        return text(live_.contains(param("refresh")) ? "1" : "0");
      }
      if (target.starts_with("/admin/refreshes")) return text(std::to_string(refreshes_));
      if (target.starts_with("/admin/exchanges")) return text(std::to_string(exchanges_));
      return text("ok");
    }
    if (request.method == "GET") {  // the authorization page, of any provider
      ScriptedResponse found = ScriptedResponse::Text(302, "Found", "");
      found.headers.push_back(
          {"Location", param("redirect_uri") + "?code=c1&state=" + param("state")});
      return found;
    }
    Hold hold;
    {
      const std::lock_guard lock(mutex_);
      hold = std::exchange(hold_, Hold{});
    }
    const pid_t stopped = hold.armed ? Held(hold) : 0;
    ScriptedResponse answer = TokenAnswer(FormParam(request.body, "grant_type"),
                                          FormParam(request.body, "refresh_token"));
    if (hold.close) {
      answer.close_after = std::chrono::milliseconds(0);
      answer.around_after = [stopped](bool delivered) {
        if (delivered && stopped > 0) ::kill(stopped, SIGCONT);
      };
    } else if (stopped > 0) {
      ::kill(stopped, SIGCONT);
    }
    return answer;
  }

  ScriptedResponse TokenAnswer(const std::string& grant_type, const std::string& refresh_token) {
    const std::lock_guard lock(mutex_);
    if (grant_type == "refresh_token") {
      ++refreshes_;
      if (live_.erase(refresh_token) == 0) {
        return ScriptedResponse::Json(R"({"error":"invalid_grant"})", 400, "Bad Request");
      }
    } else if (grant_type == "authorization_code") {
      ++exchanges_;
    } else {
      return ScriptedResponse::Json(R"({"error":"unsupported_grant_type"})", 400, "Bad Request");
    }
    const std::string n = std::to_string(++issued_);
    live_.insert("r" + n);
    std::string access_and_type = std::exchange(spoiled_, std::string());
    if (access_and_type.empty()) {
      access_and_type = R"("access_token":"a)" + n + R"(","token_type":"bearer",)";
    }
    return ScriptedResponse::Json("{" + access_and_type +
                                  R"("expires_in":3600,"refresh_token":"r)" + n + R"("})");
  }

  struct Hold {
    bool armed = false;
    std::string held, until, stop_pid_file;
    bool close = false;  // the connection closes after the answer
  };

  // Stops the process named, opens the gate `held` and waits for `until` (where named); returns
  // the process stopped, for the caller to let go on.
  pid_t Held(const Hold& hold) {
    pid_t stopped = 0;
    if (!hold.stop_pid_file.empty()) std::ifstream(hold.stop_pid_file) >> stopped;
    if (stopped > 0) ::kill(stopped, SIGSTOP);
    if (!hold.held.empty()) Open(hold.held);
    if (!hold.until.empty()) WaitFor(hold.until);
    return stopped;
  }

  void Open(const std::string& name) {
    const std::lock_guard lock(gates_mutex_);
    open_.insert(name);
    opened_.notify_all();
  }

  bool WaitFor(const std::string& name) {
    std::unique_lock lock(gates_mutex_);
    return opened_.wait_for(lock, kGateLimit, [&] { return open_.contains(name); });
  }

  std::mutex mutex_;  // the grants, the counts, the hold and the spoiled answer
  std::set<std::string> live_;
  int refreshes_ = 0;
  int exchanges_ = 0;
  int issued_ = 0;
  Hold hold_;
  std::string spoiled_;  // the next answer's access token and type
  std::mutex gates_mutex_;
  std::condition_variable opened_;
  std::set<std::string> open_;
  LoopbackServer server_;  // last: its threads call on everything above
};

}  // namespace

TokenProvider::TokenProvider() : owner_(::getpid()) {
  int port_pipe[2];
  if (::pipe2(port_pipe, O_CLOEXEC) != 0) return;
  process_ = ::fork();
  if (process_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
    ::close(port_pipe[0]);
    const Provider provider;
    const int port = provider.Port();
    if (::write(port_pipe[1], &port, sizeof port) != sizeof port) ::_exit(1);
    ::close(port_pipe[1]);
    for (;;) ::pause();  // serves until the test ends it
  }
  ::close(port_pipe[1]);
  if (process_ > 0 && ::read(port_pipe[0], &port_, sizeof port_) != sizeof port_) port_ = 0;
  ::close(port_pipe[0]);
}

TokenProvider::~TokenProvider() {
  if (process_ <= 0 || ::getpid() != owner_) return;
  ::kill(process_, SIGKILL);
  ::waitpid(process_, nullptr, 0);
}

std::string TokenProvider::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string TokenProvider::Ask(const std::string& path_and_query) const {
  TQZHttpClient client("unused.invalid");
  client.SetTransferTimeout(kGateLimit + std::chrono::seconds(1));
  std::string answer;
  client.Get(Url(path_and_query)).Execute(answer);
  return answer;
}

void TokenProvider::Grant(const std::string& refresh_token) const {
  Ask("/admin/grant?refresh=" + TQZHttpClient::UrlEncode(refresh_token, true));
}

bool TokenProvider::IsLive(const std::string& refresh_token) const {
  return Ask("/admin/live?refresh=" + TQZHttpClient::UrlEncode(refresh_token, true)) == "1";
}

int TokenProvider::Refreshes() const { return std::stoi(Ask("/admin/refreshes")); }

int TokenProvider::Exchanges() const { return std::stoi(Ask("/admin/exchanges")); }

void TokenProvider::HoldNextTokenRequest(const std::string& held, const std::string& until,
                                         const std::string& stop_pid_file) const {
  Ask("/admin/hold?held=" + TQZHttpClient::UrlEncode(held, true) +
      "&until=" + TQZHttpClient::UrlEncode(until, true) +
      "&stop=" + TQZHttpClient::UrlEncode(stop_pid_file, true));
}

void TokenProvider::CloseAfterNextTokenAnswer(const std::string& stop_pid_file) const {
  Ask("/admin/hold?close=1&stop=" + TQZHttpClient::UrlEncode(stop_pid_file, true));
}

void TokenProvider::SpoilNextTokenAnswer(const std::string& access_and_type) const {
  Ask("/admin/spoil?members=" + TQZHttpClient::UrlEncode(access_and_type, true));
}

void TokenProvider::Open(const std::string& name) const {
  Ask("/gate/open?name=" + TQZHttpClient::UrlEncode(name, true));
}

bool TokenProvider::WaitFor(const std::string& name) const {
  return Ask("/gate/wait?name=" + TQZHttpClient::UrlEncode(name, true)) == "open";
}

}  // namespace qz::testing
