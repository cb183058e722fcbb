// What the token endpoint's answers do to the stored token: a refresh token refused as
// a dead grant is dropped, other refusals reach the caller without a sign-in, and only Bearer
// tokens are stored. The test browser counts the sign-ins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bindings/google/gapicore/tests/fake_google.h"
#include "core/datatypes/errors.h"
#include "core/http/http_errors.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/in_child.h"
#include "tests/support/sign_in/test_browser.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

using qz::testing::FakeGoogle;
using qz::testing::ScriptedResponse;
using qz::testing::TestBrowser;
using ::testing::AllOf;
using ::testing::Property;
using ::testing::StrEq;
using ::testing::Throws;
using ::testing::ThrowsMessage;

constexpr char kSignedIn[] = R"({"access_token":"signed-in","token_type":"Bearer",)"
                             R"("expires_in":3600})";

class GoogleTokenTest : public ::testing::Test {
 protected:
  GoogleTokenTest() : service_(qz::testing::fake_service_node, nullptr) {
    TestBrowser::Reset();
    service_.SetClientId("client-1");  // the redirect URL stays the loopback default
    provider_.Serve(service_);
    provider_.SetExchangeAnswer(ScriptedResponse::Json(kSignedIn));
  }

  // An expired token with this refresh token.
  void Expire(const std::string& refresh) {
    service_.State().SetToken("old", refresh, rtl::Now() - 1);
  }

  FakeGoogle provider_;
  TQZGoogleService service_;
};

TEST_F(GoogleTokenTest, RefusedRefreshTokenIsDroppedAndNeverSentAgain) {
  provider_.SetRefreshAnswer(ScriptedResponse::Json(
      R"({"error":"invalid_grant","error_description":"Token has been expired or revoked."})", 400,
      "Bad Request"));
  Expire("dead");
  service_.RefreshAccess();  // refused, so the user signs in; the answer has no refresh token
  EXPECT_EQ(service_.Token(), "signed-in");
  EXPECT_EQ(service_.Refresh(), "");
  EXPECT_EQ(TestBrowser::shown, 1);

  // At the next expiry the user signs in again at once: the dead token is not sent.
  service_.State().SetToken("signed-in", "", rtl::Now() - 1);
  service_.RefreshAccess();
  EXPECT_EQ(provider_.Refreshes(), 1);
  EXPECT_EQ(TestBrowser::shown, 2);
}

// The refused refresh token went only because the sign-in that followed stored a token without
// one: a sign-in that is cancelled or fails left it stored, and it was sent again.
TEST_F(GoogleTokenTest, RefusedRefreshTokenIsDroppedWhenTheSignInFails) {
  struct Row {
    const char* name;
    std::function<void()> sign_in;  // makes the next sign-in end so
    bool cancelled;                 // else the code exchange fails
  };
  const Row rows[] = {
      {"cancelled", [] { TestBrowser::browse = [](const std::string&) {}; }, true},
      {"code refused",
       [this] {
         TestBrowser::browse = TestBrowser::Follow;
         provider_.SetExchangeAnswer(
             ScriptedResponse::Json(R"({"error":"invalid_grant"})", 400, "Bad Request"));
       },
       false},
  };
  provider_.SetRefreshAnswer(
      ScriptedResponse::Json(R"({"error":"invalid_grant"})", 400, "Bad Request"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.sign_in();
    Expire("dead");
    const int refreshes = provider_.Refreshes();
    const auto fails = [&] {
      if (row.cancelled) {
        EXPECT_THROW(service_.RefreshAccess(), rtl::Abort);
      } else {
        EXPECT_THROW(service_.RefreshAccess(), EQZHttpError);
      }
    };
    fails();
    EXPECT_EQ(service_.Refresh(), "");
    fails();  // signs in at once
    EXPECT_EQ(provider_.Refreshes(), refreshes + 1);
  }
}

// Two processes shared a token file while the provider handed out each refresh token once: the
// second to refresh sent the used one, dropped its refresh token on the refusal and saved the
// file without one over the first's newer token, so the next start had to sign in again. The
// file is read again, under its lock, before a refresh.
TEST_F(GoogleTokenTest, ProcessesSharingATokenFileKeepItsRotatedRefreshToken) {
  provider_.RotateRefreshTokens("r1");
  const qz::testing::TempDir dir;
  const std::string file = (dir.path() / "token").string();
  Expire("r1");
  service_.SaveToken(file);
  TQZGoogleService other(qz::testing::fake_service_node, nullptr);  // the second process
  other.SetClientId("client-1");
  provider_.Serve(other);
  for (TQZGoogleService* process : {&service_, &other}) {
    process->LoadToken(file);
    process->SetOnTokenChanged([file](TQZRestService& sender) { sender.SaveToken(file); });
  }
  service_.RefreshAccess();
  EXPECT_EQ(service_.Refresh(), "r2");
  other.RefreshAccess();  // the file holds "r2" and a valid token: "r1" is not sent again
  EXPECT_EQ(other.Token(), service_.Token());
  EXPECT_EQ(other.Refresh(), "r2");
  EXPECT_EQ(provider_.Refreshes(), 1);
  EXPECT_EQ(TestBrowser::shown, 0);

  TQZGoogleService next_start(qz::testing::fake_service_node, nullptr);
  next_start.SetClientId("client-1");
  next_start.LoadToken(file);
  EXPECT_EQ(next_start.Refresh(), "r2");
}

// Processes started at once and saving on OnTokenChanged refreshed the token of one shared file
// within milliseconds of each other while the provider handed out each refresh token once: one
// checked the file before another saved its new refresh token there and then saved its own,
// without one, over it; and those refused before the other saved had to sign in again. Under the
// file's lock one refreshes at a time and the others go on with what it saved.
TEST_F(GoogleTokenTest, ProcessesRefreshingAtOnceKeepTheLiveRefreshToken) {
  provider_.RotateRefreshTokens("r1");
  const qz::testing::TempDir dir;
  const std::string file = (dir.path() / "token").string();
  const auto process = [&](int) {
    TQZGoogleService component(qz::testing::fake_service_node, nullptr);
    component.SetClientId("client-1");
    provider_.Serve(component);
    component.LoadToken(file);
    component.SetOnTokenChanged([&file](TQZRestService& sender) { sender.SaveToken(file); });
    TestBrowser::browse = [](const std::string&) {};  // a sign-in ends cancelled
    component.RefreshAccess();
    return std::string(TestBrowser::shown == 0 ? "went on" : "signed in");
  };
  for (const int processes : {2, 8}) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(std::to_string(processes) + " processes, round " + std::to_string(round));
      Expire(provider_.LiveRefreshToken());
      service_.SaveToken(file);
      for (const std::string& outcome : qz::testing::InChildren(processes, process, 20)) {
        EXPECT_EQ(outcome, "went on");
      }
      TQZGoogleService next_start(qz::testing::fake_service_node, nullptr);
      next_start.SetClientId("client-1");
      next_start.LoadToken(file);
      EXPECT_EQ(next_start.Refresh(), provider_.LiveRefreshToken());
    }
  }
}

// A token that the service revoked early stays valid to the component. The README's way out,
// marking it expired with an empty access token, signed the user in: a component with scopes takes
// a state without access token for one granted no scope. Marked expired as it is, the token is
// renewed with the refresh token kept.
TEST_F(GoogleTokenTest, ARevokedTokenMarkedExpiredIsRenewedWithTheKeptRefreshToken) {
  provider_.SetRefreshAnswer(
      ScriptedResponse::Json(R"({"access_token":"renewed","expires_in":3600})"));
  service_.State().SetToken("revoked", "kept", rtl::Now() + 1);
  service_.State().SetToken(service_.Token(), service_.Refresh(), 0);
  service_.RefreshAccess();
  EXPECT_EQ(provider_.Refreshes(), 1);
  EXPECT_EQ(TestBrowser::shown, 0);
  EXPECT_EQ(service_.Token(), "renewed");
  EXPECT_EQ(service_.Refresh(), "kept");
}

TEST_F(GoogleTokenTest, SignInAnswerWithoutRefreshTokenLeavesNone) {
  service_.State().SetToken("old", "for-old-scopes", rtl::Now() + 1);
  service_.SetScopes({qz::testing::kFakeGoogleScope, "https://www.googleapis.com/auth/more"});
  service_.RefreshAccess();  // the token lacks a scope: a new grant
  EXPECT_EQ(TestBrowser::shown, 1);
  EXPECT_EQ(service_.Token(), "signed-in");
  EXPECT_EQ(service_.Refresh(), "");
}

TEST_F(GoogleTokenTest, OtherRefusalsReachTheCallerWithoutSignIn) {
  struct Row {
    const char* body;
    int status;
  };
  const Row rows[] = {
      {R"({"error":"invalid_request","error_description":"Missing parameter"})", 400},
      {R"({"error":"invalid_client","error_description":"The OAuth client was not found."})", 401},
      {R"({"error":"unauthorized_client"})", 400},
      {R"({"error":"invalid_scope"})", 400},
      {"Bad Request", 400},  // no JSON: not a dead grant either
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    provider_.SetRefreshAnswer(ScriptedResponse::Json(row.body, row.status, "Refused"));
    Expire("r1");
    EXPECT_THAT([&] { service_.RefreshAccess(); },
                Throws<EQZHttpError>(AllOf(Property(&EQZHttpError::StatusCode, row.status),
                                           Property(&EQZHttpError::ErrorInfo, StrEq(row.body)))));
    EXPECT_EQ(service_.Token(), "old");
    EXPECT_EQ(service_.Refresh(), "r1");
  }
  EXPECT_EQ(TestBrowser::shown, 0);
}

TEST_F(GoogleTokenTest, OnlyBearerTokensAreStored) {
  struct Row {
    const char* type_member;
    const char* refusal;  // nullptr: stored
  };
  const Row rows[] = {
      {R"("token_type":"Bearer",)", nullptr},
      {R"("token_type":"bearer",)", nullptr},
      {R"("token_type":"BEARER",)", nullptr},
      {"", nullptr},  // missing: not examined, as before
      {R"("token_type":"mac",)", "Unsupported token type: mac"},
      {R"("token_type":"DPoP",)", "Unsupported token type: DPoP"},
      // A peer's control characters are escaped, as in every message that shows its text.
      {R"("token_type":"mac\r\nX-Forged: 1",)", "Unsupported token type: mac%0D%0AX-Forged: 1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type_member);
    provider_.SetRefreshAnswer(ScriptedResponse::Json(
        std::string("{") + row.type_member + R"("access_token":"new","expires_in":3600})"));
    Expire("r1");
    if (!row.refusal) {
      service_.RefreshAccess();
      EXPECT_EQ(service_.Token(), "new");
    } else {
      EXPECT_THAT([&] { service_.RefreshAccess(); },
                  ThrowsMessage<EQZRestError>(StrEq(row.refusal)));
      EXPECT_EQ(service_.Token(), "old");
      EXPECT_EQ(service_.GetTokenState(), TQZServiceTokenState::tsExpired);
    }
  }
  EXPECT_EQ(TestBrowser::shown, 0);
}

// An access token holding CR or LF was stored as valid, and every later request
// failed on its Authorization header until it expired.
TEST_F(GoogleTokenTest, AccessTokensThatCannotGoIntoAHeaderAreRefused) {
  for (const char* access :
       {R"(new\r\nX-Evil: 1)", R"(new\n)", R"(n\u0000ew)", R"(n\tew)", R"(new\u007f)"}) {
    SCOPED_TRACE(access);
    provider_.SetRefreshAnswer(ScriptedResponse::Json(std::string(R"({"access_token":")") + access +
                                                      R"(","expires_in":3600})"));
    Expire("r1");
    EXPECT_THAT([&] { service_.RefreshAccess(); },
                ThrowsMessage<EQZRestError>(
                    StrEq("The token answer's access token holds control characters")));
    EXPECT_EQ(service_.Token(), "old");
    EXPECT_EQ(service_.Refresh(), "r1");
  }
  EXPECT_EQ(TestBrowser::shown, 0);
}

// An "expires_in" beyond 2^31 - 1 failed the whole sign-in with a range error; such a
// lifetime is clamped to that bound (some 68 years).
TEST_F(GoogleTokenTest, HugeLifetimesAreClamped) {
  for (const char* expires_in : {"2147483648", "4294967296", "1e30", R"("99999999999999999999")"}) {
    SCOPED_TRACE(expires_in);
    provider_.SetRefreshAnswer(ScriptedResponse::Json(
        std::string(R"({"access_token":"new","expires_in":)") + expires_in + "}"));
    Expire("r1");
    const double before = rtl::Now();
    service_.RefreshAccess();
    EXPECT_EQ(service_.Token(), "new");
    EXPECT_NEAR(service_.Expires() - before, 2147483647 / 86400.0, 2.0);
    EXPECT_EQ(service_.GetTokenState(), TQZServiceTokenState::tsValid);
  }
  EXPECT_EQ(TestBrowser::shown, 0);
}

// An "expires_in" of "abc" failed the refresh with "'abc' is not a valid integer value",
// naming neither the member nor the token answer. An object or array was read a second time for
// the message, past its end. The value is shown as JSON (an object was '').
TEST_F(GoogleTokenTest, ALifetimeThatIsNoWholeNumberIsNamed) {
  struct Row {
    const char* expires_in;
    const char* shown;
  };
  const Row rows[] = {{R"("abc")", R"("abc")"},
                      {"1.5", "1.5"},
                      {"true", "true"},
                      {R"("1\r\n2")", R"("1\r\n2")"},
                      {R"({"seconds":5})", R"({"seconds":5})"},
                      {"[5]", "[5]"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expires_in);
    provider_.SetRefreshAnswer(ScriptedResponse::Json(
        std::string(R"({"access_token":"new","expires_in":)") + row.expires_in + "}"));
    Expire("r1");
    EXPECT_THAT([&] { service_.RefreshAccess(); },
                ThrowsMessage<EQZRestError>(StrEq(std::string("The token answer's expires_in '") +
                                                  row.shown + "' is not a valid integer value")));
    EXPECT_EQ(service_.Token(), "old");
    EXPECT_EQ(service_.Refresh(), "r1");
  }
  EXPECT_EQ(TestBrowser::shown, 0);
}

}  // namespace
}  // namespace qz
