#include "tests/token_files/token_provider.h"

#include <exception>
#include <utility>

#include "core/http/http_client.h"
#include "tests/support/sign_in/form_params.h"

namespace qz::testing {
namespace {

// How long a gate is waited for through the server: well past every row's limits, well within
// the time the forked processes are given.
constexpr std::chrono::milliseconds kGateLimit{8000};

}  // namespace

TokenProvider::TokenProvider() {
  server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

TokenProvider::~TokenProvider() = default;

void TokenProvider::Grant(const std::string& refresh_token) {
  const std::lock_guard lock(mutex_);
  live_.insert(refresh_token);
}

bool TokenProvider::IsLive(const std::string& refresh_token) const {
  const std::lock_guard lock(mutex_);
  return live_.contains(refresh_token);
}

int TokenProvider::Refreshes() const {
  const std::lock_guard lock(mutex_);
  return refreshes_;
}

int TokenProvider::Exchanges() const {
  const std::lock_guard lock(mutex_);
  return exchanges_;
}

void TokenProvider::OnTokenRequest(std::function<void(const std::string& grant_type)> hook) {
  const std::lock_guard lock(mutex_);
  hook_ = std::move(hook);
}

void TokenProvider::Open(const std::string& name) {
  const std::lock_guard lock(mutex_);
  open_.insert(name);
  opened_.notify_all();
}

bool TokenProvider::WaitFor(const std::string& name, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return opened_.wait_for(lock, limit, [&] { return open_.contains(name); });
}

void TokenProvider::OpenFrom(const std::string& url, const std::string& name) {
  TQZHttpClient client("unused.invalid");
  client.Get(url + "/gate/open?name=" + name).Execute();
}

bool TokenProvider::WaitFrom(const std::string& url, const std::string& name) {
  TQZHttpClient client("unused.invalid");
  client.SetTransferTimeout(kGateLimit + std::chrono::seconds(1));
  std::string answer;
  client.Get(url + "/gate/wait?name=" + name).Execute(answer);
  return answer == "open";
}

ScriptedResponse TokenProvider::Answer(const RecordedRequest& request) {
  if (request.method == "GET" && request.target.starts_with("/gate/")) {
    const std::string name = FormParam(request.target, "name");
    if (request.target.starts_with("/gate/open?")) Open(name);
    return ScriptedResponse::Text(200, "OK", WaitFor(name, kGateLimit) ? "open" : "shut");
  }
  if (request.method == "GET") {  // the authorization page, of any provider
    ScriptedResponse found = ScriptedResponse::Text(302, "Found", "");
    found.headers.push_back({"Location", FormParam(request.target, "redirect_uri") +
                                             "?code=c1&state=" + FormParam(request.target, "state")});
    return found;
  }
  const std::string grant_type = FormParam(request.body, "grant_type");
  std::function<void(const std::string&)> hook;
  {
    const std::lock_guard lock(mutex_);
    hook = hook_;
  }
  if (hook) hook(grant_type);
  return TokenAnswer(grant_type, FormParam(request.body, "refresh_token"));
}

ScriptedResponse TokenProvider::TokenAnswer(const std::string& grant_type,
                                            const std::string& refresh_token) {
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
  return ScriptedResponse::Json(R"({"access_token":"a)" + n +
                                R"(","token_type":"bearer","expires_in":3600,"refresh_token":"r)" +
                                n + R"("})");
}

}  // namespace qz::testing
