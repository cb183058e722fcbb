// The Dropbox sign-in end to end: a test browser follows the authorization URL to a fake Dropbox
// authorization page, which redirects to the local listener with a code; the state exchanges the
// code at a fake token endpoint and the operation goes out with the new token.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "bindings/dropbox/QZ.Connection.DropBox.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/event_loop.h"
#include "tests/support/loopback_server.h"

namespace qz {
namespace {

using ::testing::HasSubstr;
using testing::LoopbackServer;
using ::testing::MatchesRegex;
using testing::RecordedRequest;
using testing::ScriptedResponse;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The decoded parameters of a query ("a=1&b=2") or of the query of a URL or request target.
std::map<std::string, std::string> Params(std::string_view text) {
  if (const auto q = text.find('?'); q != std::string_view::npos) text.remove_prefix(q + 1);
  std::map<std::string, std::string> params;
  while (!text.empty()) {
    const std::string_view pair = text.substr(0, text.find('&'));
    const auto eq = pair.find('=');
    params[PercentDecode(pair.substr(0, eq))] =
        eq == std::string_view::npos ? "" : PercentDecode(pair.substr(eq + 1));
    text.remove_prefix(std::min(text.size(), pair.size() + 1));
  }
  return params;
}

// The system browser of the tests: on a thread of its own it opens the authorization URL with a
// client of its own (following redirects, as a browser does), while ShowModal pumps the event loop
// that serves the local listener.
class TTestBrowser : public TQZAuthUI {
 public:
  static int Priority() { return 100; }
  static TAuthFeatures Supports() { return {TAuthFeature::afSystemBrowser}; }
  static TAuthUIClass ClassRef() { return AuthUIClassOf<TTestBrowser>("TTestBrowser"); }

  static inline std::string web_address;  // where the Dropbox web host is served
  static inline int shown = 0;

  void ShowModal(TAuthFeatures, const std::string& url) override {
    ++shown;
    std::atomic<bool> done{false};
    std::thread browser([&] {
      try {
        TQZHttpClient client("unused.example");
        client.SetHostOverride("www.dropbox.com", web_address);
        std::string page;
        client.Get(url).Execute(page);
      } catch (...) {  // the sign-in then ends without a code
      }
      done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!closed_ && !done && std::chrono::steady_clock::now() < deadline) {
      rtl::EventLoop::Current().ProcessEvents(std::chrono::milliseconds(10));
    }
    browser.join();
  }
  void Close() override { closed_ = true; }

 private:
  bool closed_ = false;
};

constexpr std::string_view kTokenAnswer =
    R"({"access_token": "sl.new-token", "token_type": "bearer", "expires_in": 14400,
        "refresh_token": "r-token", "scope": "account_info.read", "uid": "12345",
        "account_id": "dbid:AAH4f99T0taONIb-OurWxbNQ6ywGRopQngc"})";

class DropBoxSignInTest : public ::testing::Test {
 protected:
  DropBoxSignInTest() {
    TQZAuthUI::Register(TTestBrowser::ClassRef());
    TTestBrowser::web_address = web_.Url("");
    TTestBrowser::shown = 0;
    // The fake authorization page: sends the browser back to the redirect URL with a code and
    // the state it was given.
    web_.SetHandler([](const RecordedRequest& request) {
      auto params = Params(request.target);
      ScriptedResponse answer = ScriptedResponse::Text(302, "Found", "");
      answer.headers.push_back(
          {"Location", params["redirect_uri"] + "?code=auth-code%2F1&state=" + params["state"]});
      return answer;
    });
    Setup(dropbox_);
  }

  void Setup(TQZDropBox& dropbox) {
    dropbox.SetClientId("app/key");
    dropbox.SetSecret("s3cret");
    dropbox.SetRedirectUrl("http://localhost:[port]");
    dropbox.Http().SetHostOverride("api.dropboxapi.com", api_.Url(""));
  }

  // Answers the token request, then the operation.
  void ScriptSignIn() {
    api_.Enqueue(ScriptedResponse::Json(std::string(kTokenAnswer)));
    api_.Enqueue(ScriptedResponse::Json(R"({"used": 1, "allocation": {".tag": "individual"}})"));
  }

  static double MaxDateTime() {
    return rtl::ComposeDateTime(rtl::EncodeDate(9999, 12, 31), rtl::EncodeTime(23, 59, 59, 999));
  }

  LoopbackServer web_, api_;
  TQZDropBox dropbox_;
};

TEST_F(DropBoxSignInTest, FirstOperationSignsInAndExchangesTheCode) {
  ScriptSignIn();
  ASSERT_NE(dropbox_.GetSpaceUsage().Execute(), nullptr);
  EXPECT_EQ(TTestBrowser::shown, 1);

  // The authorization URL: client id and redirect URL with "/" and ":" encoded, then the state
  // and the PKCE challenge that the sign-in adds.
  ASSERT_EQ(web_.RequestCount(), 1u);
  const std::string target = web_.LastRequest().target;
  EXPECT_THAT(target, MatchesRegex("/oauth2/authorize\\?client_id=app%2Fkey&redirect_uri="
                                   "http%3A%2F%2Flocalhost%3A[0-9]+&response_type=code&state=.+"
                                   "&code_challenge=.+&code_challenge_method=S256"));
  const auto auth = Params(target);

  // The token request: the form of the code exchange, without an Authorization header.
  const auto requests = api_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const RecordedRequest& token = requests[0];
  EXPECT_EQ(token.method, "POST");
  EXPECT_EQ(token.target, "/oauth2/token");
  EXPECT_EQ(token.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(token.Header("Authorization"), "");
  const auto form = Params(token.body);
  EXPECT_THAT(token.body, MatchesRegex("code=auth-code%2F1&client_id=app%2Fkey&client_secret="
                                       "s3cret&redirect_uri=http%3A%2F%2Flocalhost%3A[0-9]+&"
                                       "grant_type=authorization_code&code_verifier=.{43,128}"));
  EXPECT_EQ(form.at("redirect_uri"), auth.at("redirect_uri"));

  // The operation goes out with the new token, which never expires on this side.
  EXPECT_EQ(requests[1].target, "/2/users/get_space_usage");
  EXPECT_EQ(requests[1].Header("Authorization"), "Bearer sl.new-token");
  EXPECT_EQ(dropbox_.Token(), "sl.new-token");
  EXPECT_EQ(dropbox_.Refresh(), "r-token");
  EXPECT_DOUBLE_EQ(dropbox_.Expires(), MaxDateTime() + 14400 / 86400.0);
  EXPECT_EQ(dropbox_.GetTokenState(), TQZServiceTokenState::tsValid);

  api_.Enqueue(ScriptedResponse::Json("null"));
  dropbox_.Token_Revoke().Execute();
  EXPECT_EQ(TTestBrowser::shown, 1);
  EXPECT_EQ(api_.LastRequest().Header("Authorization"), "Bearer sl.new-token");
}

TEST_F(DropBoxSignInTest, ComponentsOfOneGroupShareTheToken) {
  TQZDropBox second;
  dropbox_.SetGroup(7);
  second.SetGroup(7);
  Setup(second);
  int changed_first = 0, changed_second = 0;
  dropbox_.SetOnTokenChanged([&](TQZRestService&) { ++changed_first; });
  second.SetOnTokenChanged([&](TQZRestService&) { ++changed_second; });
  ScriptSignIn();
  dropbox_.GetSpaceUsage().Execute();
  EXPECT_EQ(changed_first, 1);
  EXPECT_EQ(changed_second, 1);

  api_.Enqueue(ScriptedResponse::Json("null"));
  second.Token_Revoke().Execute();
  EXPECT_EQ(TTestBrowser::shown, 1);
  EXPECT_EQ(api_.LastRequest().Header("Authorization"), "Bearer sl.new-token");
}

TEST_F(DropBoxSignInTest, ANewScopeOrAnExpiringTokenSignsInAgain) {
  ScriptSignIn();
  dropbox_.GetSpaceUsage().Execute();
  dropbox_.SetScopes({TQZDropBox::ROOT_READWRITE, TQZDropBox::MANAGE_INTERPRISE});
  ScriptSignIn();
  dropbox_.GetSpaceUsage().Execute();
  EXPECT_EQ(TTestBrowser::shown, 2);

  // A token that expires within five minutes counts as expired.
  const double soon = rtl::Now() + 4.0 / 1440;
  dropbox_.State().SetToken("sl.old", "r-old", soon);
  ScriptSignIn();
  dropbox_.GetSpaceUsage().Execute();
  EXPECT_EQ(TTestBrowser::shown, 3);
  EXPECT_EQ(dropbox_.Token(), "sl.new-token");
}

TEST_F(DropBoxSignInTest, FailedTokenExchangeLeavesTheStateAsItWas) {
  dropbox_.State().SetToken("", "r-kept", 0);
  api_.Enqueue(ScriptedResponse::Text(400, "Bad Request", R"({"error": "invalid_grant"})"));
  EXPECT_THAT([&] { dropbox_.GetSpaceUsage().Execute(); },
              ThrowsMessage<EQZHttpError>(HasSubstr("HTTP 400 Bad Request")));
  api_.Enqueue(ScriptedResponse::Json("null"));
  EXPECT_THAT([&] { dropbox_.GetSpaceUsage().Execute(); },
              ThrowsMessage<EQZRestError>(StrEq("Token answer holds no access token")));
  api_.Enqueue(ScriptedResponse::Text(201, "Created", std::string(kTokenAnswer)));
  EXPECT_THROW(dropbox_.GetSpaceUsage().Execute(), EQZHttpError);  // only 200 is accepted

  EXPECT_EQ(api_.RequestCount(), 3u);  // token requests only: no operation went out
  EXPECT_EQ(dropbox_.Token(), "");
  EXPECT_EQ(dropbox_.Refresh(), "r-kept");
}

TEST_F(DropBoxSignInTest, CredentialsAreCheckedUnlessAnApiKeyIsSet) {
  TQZDropBox bare;
  EXPECT_THAT([&] { bare.GetSpaceUsage().Execute(); },
              ThrowsMessage<EQZRestError>(StrEq("ClientId is not specified")));
  bare.SetClientId("app");
  bare.SetRedirectUrl("");
  EXPECT_THAT([&] { bare.GetSpaceUsage().Execute(); },
              ThrowsMessage<EQZRestError>(StrEq("RedirectUrl is not specified")));
  EXPECT_EQ(TTestBrowser::shown, 0);

  // With an API key the sign-in still runs, with an empty client id.
  TQZDropBox keyed;
  keyed.SetApiKey("api-key");
  keyed.SetRedirectUrl("http://localhost:[port]");
  keyed.Http().SetHostOverride("api.dropboxapi.com", api_.Url(""));
  ScriptSignIn();
  keyed.GetSpaceUsage().Execute();
  EXPECT_THAT(web_.LastRequest().target, ::testing::StartsWith("/oauth2/authorize?client_id=&"));
  EXPECT_EQ(api_.LastRequest().target, "/2/users/get_space_usage?key=api-key");
}

TEST(DropBoxStateTest, DefaultsOfANewComponent) {
  TQZDropBox dropbox;
  EXPECT_EQ(dropbox.GetRedirectUrl(), "http://localhost:8000");
  EXPECT_TRUE(dropbox.IsDefaultRedirectUrl());
  EXPECT_EQ(dropbox.Scopes(), std::vector<std::string>{"root_readwrite"});
  EXPECT_NE(dynamic_cast<TQZDropBoxState*>(&dropbox.State()), nullptr);
  EXPECT_EQ(dropbox.Http().Server(), "api.dropboxapi.com");
  EXPECT_EQ(dropbox.ServiceType().Description(),
            "The Dropbox API allows developers to work with files in Dropbox, including advanced "
            "functionality like full-text search, thumbnails, and sharing");
}

}  // namespace
}  // namespace qz
