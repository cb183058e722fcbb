// A Google stand-in on 127.0.0.1 for the token tests: an authorization page that redirects the
// test browser back with a code for the state it got, a token endpoint whose answers to a refresh
// and to a code exchange the test sets, and a service class with one operation (GET files) that
// the tests send through a second loopback server.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "core/datatypes/request.h"
#include "bindings/google/gapicore/QZ.Connection.Google.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sign_in/form_params.h"

namespace qz::testing {

inline constexpr char kFakeGoogleScope[] = "https://www.googleapis.com/auth/test";
// The host in the service's descriptor; tests override it with a loopback server.
inline constexpr char kFakeGoogleHost[] = "127.0.0.1:9";

inline constexpr TQZRef kFakeListRefs[] = {"RG\"files\""};
inline constinit TQZTypeNode fake_list_node{"QZ.Test.TFakeGoogleList", "O<.conf>@[D]",
                                            kFakeListRefs};
inline const TQZTypeInfo* FakeListType() { return TQZTypeInfo::GetRef(fake_list_node); }
inline constexpr TQZRef kFakeServiceRefs[] = {&TQZGoogleState::ClassRef, kFakeGoogleHost,
                                              "Test service.", kFakeGoogleScope,
                                              TQZRef(&FakeListType)};
inline constinit TQZTypeNode fake_service_node{
    "QZ.Test.TFakeGoogle", "R<.stt>@<.svr>@<.dsr>@<.scp>@[D]<Files_List>@V", kFakeServiceRefs};

class FakeGoogle {
 public:
  FakeGoogle() {
    server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
  }
  std::string Url(std::string_view path) const { return server_.Url(path); }

  // Points the state of `service` at this provider.
  void Serve(TQZGoogleService& service) const {
    static_cast<TQZGoogleState&>(service.State()).SetEndpoints(Url("/auth"), Url("/token"));
  }
  void SetRefreshAnswer(ScriptedResponse answer) {
    const std::lock_guard lock(mutex_);
    refresh_answer_ = std::move(answer);
  }
  void SetExchangeAnswer(ScriptedResponse answer) {
    const std::lock_guard lock(mutex_);
    exchange_answer_ = std::move(answer);
  }
  // From now on the token endpoint hands out each refresh token once, as Box does and a Google
  // client set to rotate: a refresh with the current one answers a new access token and the next
  // refresh token, any other refresh token is refused as a dead grant.
  void RotateRefreshTokens(std::string current) {
    const std::lock_guard lock(mutex_);
    rotating_ = std::move(current);
  }
  // The refresh token that is good now.
  std::string LiveRefreshToken() const {
    const std::lock_guard lock(mutex_);
    return rotating_;
  }
  int Refreshes() const { return refreshes_; }
  int Exchanges() const { return exchanges_; }

 private:
  ScriptedResponse Answer(const RecordedRequest& request) {
    if (request.method == "GET" && request.target.starts_with("/auth?")) {
      ScriptedResponse found;
      found.status = 302;
      found.reason = "Found";
      found.headers = {{"Location", FormParam(request.target, "redirect_uri") +
                                        "?code=c1&state=" + FormParam(request.target, "state")}};
      return found;
    }
    const std::lock_guard lock(mutex_);
    const std::string grant = FormParam(request.body, "grant_type");
    if (grant == "refresh_token") {
      ++refreshes_;
      if (rotating_.empty()) return refresh_answer_;
      if (FormParam(request.body, "refresh_token") != rotating_) {
        return ScriptedResponse::Json(R"({"error":"invalid_grant"})", 400, "Bad Request");
      }
      rotating_ = "r" + std::to_string(refreshes_ + 1);
      return ScriptedResponse::Json(R"({"access_token":"a)" + std::to_string(refreshes_.load()) +
                                    R"(","expires_in":3600,"refresh_token":")" + rotating_ +
                                    R"("})");
    }
    if (grant == "authorization_code") {
      ++exchanges_;
      return exchange_answer_;
    }
    return ScriptedResponse::Text(404, "Not Found", "");
  }

  LoopbackServer server_;
  mutable std::mutex mutex_;
  ScriptedResponse refresh_answer_;
  ScriptedResponse exchange_answer_;
  std::string rotating_;  // the refresh token that is good once; "" : no rotation
  std::atomic<int> refreshes_{0};
  std::atomic<int> exchanges_{0};
};

}  // namespace qz::testing
