// The Dropbox sign-in end to end: a test browser follows the authorization URL to a fake Dropbox
// authorization page, which redirects to the local listener with a code; the state exchanges the
// code at a fake token endpoint and the operation goes out with the new token.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindings/dropbox/QZ.Connection.DropBox.h"
#include "platform/rtl/date_time.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sign_in/form_params.h"
#include "tests/support/sign_in/test_browser.h"

namespace qz {
namespace {

using testing::FormParams;
using ::testing::HasSubstr;
using testing::LoopbackServer;
using ::testing::MatchesRegex;
using testing::RecordedRequest;
using testing::ScriptedResponse;
using ::testing::StrEq;
using testing::TestBrowser;
using ::testing::ThrowsMessage;

constexpr std::string_view kTokenAnswer =
    R"({"access_token": "sl.new-token", "token_type": "bearer", "expires_in": 14400,
        "refresh_token": "r-token", "scope": "account_info.read", "uid": "12345",
        "account_id": "dbid:AAH4f99T0taONIb-OurWxbNQ6ywGRopQngc"})";

class DropBoxSignInTest : public ::testing::Test {
 protected:
  DropBoxSignInTest() {
    TestBrowser::Reset();
    TestBrowser::host_overrides["www.dropbox.com"] = web_.Url("");
    // The fake authorization page: sends the browser back to the redirect URL with a code and
    // the state it was given.
    web_.SetHandler([](const RecordedRequest& request) {
      auto params = FormParams(request.target);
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
  EXPECT_EQ(TestBrowser::shown, 1);

  // The authorization URL: client id and redirect URL with "/" and ":" encoded, then the state
  // and the PKCE challenge that the sign-in adds.
  ASSERT_EQ(web_.RequestCount(), 1u);
  const std::string target = web_.LastRequest().target;
  EXPECT_THAT(target, MatchesRegex("/oauth2/authorize\\?client_id=app%2Fkey&redirect_uri="
                                   "http%3A%2F%2Flocalhost%3A[0-9]+&response_type=code&state=.+"
                                   "&code_challenge=.+&code_challenge_method=S256"));
  const auto auth = FormParams(target);

  // The token request: the form of the code exchange, without an Authorization header.
  const auto requests = api_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const RecordedRequest& token = requests[0];
  EXPECT_EQ(token.method, "POST");
  EXPECT_EQ(token.target, "/oauth2/token");
  EXPECT_EQ(token.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(token.Header("Authorization"), "");
  const auto form = FormParams(token.body);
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
  EXPECT_EQ(TestBrowser::shown, 1);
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
  EXPECT_EQ(TestBrowser::shown, 1);
  EXPECT_EQ(api_.LastRequest().Header("Authorization"), "Bearer sl.new-token");
}

TEST_F(DropBoxSignInTest, ANewScopeOrAnExpiringTokenSignsInAgain) {
  ScriptSignIn();
  dropbox_.GetSpaceUsage().Execute();
  dropbox_.SetScopes({TQZDropBox::ROOT_READWRITE, TQZDropBox::MANAGE_INTERPRISE});
  ScriptSignIn();
  dropbox_.GetSpaceUsage().Execute();
  EXPECT_EQ(TestBrowser::shown, 2);

  // A token that expires within five minutes counts as expired.
  const double soon = rtl::Now() + 4.0 / 1440;
  dropbox_.State().SetToken("sl.old", "r-old", soon);
  ScriptSignIn();
  dropbox_.GetSpaceUsage().Execute();
  EXPECT_EQ(TestBrowser::shown, 3);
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
  // A token of another type cannot go out as Bearer.
  api_.Enqueue(ScriptedResponse::Json(R"({"access_token": "sl.mac", "token_type": "mac"})"));
  EXPECT_THAT([&] { dropbox_.GetSpaceUsage().Execute(); },
              ThrowsMessage<EQZRestError>(StrEq("Unsupported token type: mac")));

  // An access token with a line break was stored, and every request failed on it.
  api_.Enqueue(ScriptedResponse::Json(R"({"access_token": "sl.a\r\nb", "token_type": "bearer"})"));
  EXPECT_THAT([&] { dropbox_.GetSpaceUsage().Execute(); },
              ThrowsMessage<EQZRestError>(
                  StrEq("The token answer's access token holds control characters")));

  EXPECT_EQ(api_.RequestCount(), 5u);  // token requests only: no operation went out
  EXPECT_EQ(dropbox_.Token(), "");
  EXPECT_EQ(dropbox_.Refresh(), "r-kept");
}

// An "expires_in" beyond the 32-bit range failed the sign-in; it is clamped.
TEST_F(DropBoxSignInTest, AHugeLifetimeIsClamped) {
  api_.Enqueue(ScriptedResponse::Json(
      R"({"access_token": "sl.long", "token_type": "bearer", "expires_in": 9999999999})"));
  api_.Enqueue(ScriptedResponse::Json(R"({"used": 1, "allocation": {".tag": "individual"}})"));
  ASSERT_NE(dropbox_.GetSpaceUsage().Execute(), nullptr);
  EXPECT_EQ(dropbox_.Token(), "sl.long");
  EXPECT_DOUBLE_EQ(dropbox_.Expires(), MaxDateTime() + 2147483647 / 86400.0);
}

TEST_F(DropBoxSignInTest, CredentialsAreCheckedUnlessAnApiKeyIsSet) {
  TQZDropBox bare;
  EXPECT_THAT([&] { bare.GetSpaceUsage().Execute(); },
              ThrowsMessage<EQZRestError>(StrEq("ClientId is not specified")));
  bare.SetClientId("app");
  bare.SetRedirectUrl("");
  EXPECT_THAT([&] { bare.GetSpaceUsage().Execute(); },
              ThrowsMessage<EQZRestError>(StrEq("RedirectUrl is not specified")));
  EXPECT_EQ(TestBrowser::shown, 0);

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
