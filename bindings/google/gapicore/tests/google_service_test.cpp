// TQZGoogleService against a loopback token endpoint: when RefreshAccess sends nothing, how it
// refreshes an expired token, how it signs in (through an embedded sign-in window of the test)
// and exchanges the code, and which upload configuration an upload type selects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "bindings/google/gapicore/QZ.Connection.Google.h"
#include "core/datatypes/auth_ui.h"
#include "core/datatypes/errors.h"
#include "core/http/http_errors.h"
#include "platform/rtl/date_time.h"
#include "tests/support/incomplete_answers.h"
#include "tests/support/loopback_server.h"

namespace qz {
namespace {

using qz::testing::LoopbackServer;
using qz::testing::ScriptedResponse;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

constexpr char kScope[] = "https://www.googleapis.com/auth/test";
constexpr char kRedirect[] = "https://app.example/cb";
constexpr TQZRef kServiceRefs[] = {&TQZGoogleState::ClassRef, "127.0.0.1:9", "Test service.",
                                   kScope};
constinit TQZTypeNode g_service_node{"QZ.Test.TGoogleTest", "R<.stt>@<.svr>@<.dsr>@<.scp>@[D]",
                                     kServiceRefs};

// The value of a parameter in a query or form text, as sent (encoded); "" when missing.
std::string Param(std::string_view text, std::string_view name) {
  if (const auto question = text.find('?'); question != std::string_view::npos) {
    text.remove_prefix(question + 1);
  }
  for (std::string_view rest = text; !rest.empty();) {
    const std::string_view pair = rest.substr(0, rest.find('&'));
    if (pair.substr(0, pair.find('=')) == name && pair.find('=') != std::string_view::npos) {
      return std::string(pair.substr(pair.find('=') + 1));
    }
    rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
  }
  return {};
}

// An embedded sign-in window: Google "redirects" it at once with a code for the state it got.
class TGoogleConsentWindow : public TQZAuthUI {
 public:
  static int Priority() { return 1000; }
  static TAuthFeatures Supports() { return {TAuthFeature::afBrowseEvents}; }
  static TAuthUIClass ClassRef() {
    return AuthUIClassOf<TGoogleConsentWindow>("TGoogleConsentWindow");
  }
  static inline std::string last_url;

  void ShowModal(TAuthFeatures, const std::string& url) override {
    last_url = url;
    DoEvent(TAuthEvent::aeNavigateToURL,
            std::string(kRedirect) + "?code=4%2Fcode&state=" + Param(url, "state"));
  }
  void Close() override {}
};

class GoogleServiceTest : public ::testing::Test {
 protected:
  GoogleServiceTest() : service_(g_service_node, nullptr) {
    TQZAuthUI::Register(TGoogleConsentWindow::ClassRef());
    TGoogleConsentWindow::last_url.clear();
    service_.SetClientId("client-1");
    service_.SetSecret("secret-1");
    service_.SetRedirectUrl(kRedirect);
    State().SetEndpoints("https://accounts.example/auth", token_server_.Url("/token"));
  }

  TQZGoogleState& State() { return static_cast<TQZGoogleState&>(service_.State()); }

  LoopbackServer token_server_;
  TQZGoogleService service_;
};

TEST_F(GoogleServiceTest, ApiKeyOrUsableTokenSendsNothing) {
  State().SetToken("token-1", "refresh-1", rtl::Now() + 1);
  service_.RefreshAccess();
  EXPECT_EQ(service_.Token(), "token-1");

  service_.SetApiKey("key-1");  // drops client and token
  service_.RefreshAccess();
  EXPECT_EQ(token_server_.RequestCount(), 0u);
  EXPECT_TRUE(TGoogleConsentWindow::last_url.empty());
}

TEST_F(GoogleServiceTest, ExpiredTokenIsRefreshedAndKeepsItsRefreshToken) {
  State().SetToken("old", "refresh-1", rtl::Now() - 1);
  token_server_.Enqueue(ScriptedResponse::Json(R"({"access_token":"new","expires_in":3600})"));
  service_.RefreshAccess();

  const auto sent = token_server_.LastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/token");
  EXPECT_EQ(sent.body,
            "grant_type=refresh_token&refresh_token=refresh-1&client_id=client-1"
            "&client_secret=secret-1");
  EXPECT_EQ(service_.Token(), "new");
  EXPECT_EQ(service_.Refresh(), "refresh-1");
  EXPECT_EQ(service_.GetTokenState(), TQZServiceTokenState::tsValid);
  EXPECT_TRUE(TGoogleConsentWindow::last_url.empty());
}

// A token answer is taken only whole (tests/support/incomplete_answers.h): each raises the
// core's HTTP error, the token stays as it was, and the next refresh gets its own answer.
TEST_F(GoogleServiceTest, ATokenAnswerThatIsNotWholeLeavesTheToken) {
  for (const testing::IncompleteAnswer& row : testing::IncompleteAnswers()) {
    SCOPED_TRACE(row.what);
    State().SetToken("old", "refresh-1", rtl::Now() - 1);
    token_server_.Enqueue(row.answer);
    // The token request accepts 200 alone: another status is refused as such, with what it held.
    const ::testing::Matcher<std::string> message =
        row.answer.status == 200 ? ::testing::Matcher<std::string>(StrEq(row.Message()))
                                 : StartsWith(row.status_text);
    EXPECT_THAT([&] { service_.RefreshAccess(); }, ThrowsMessage<EQZHttpError>(message));
    EXPECT_EQ(service_.Token(), "old");
    token_server_.Enqueue(ScriptedResponse::Json(R"({"access_token":"new","expires_in":3600})"));
    service_.RefreshAccess();
    EXPECT_EQ(service_.Token(), "new");
  }
}

// A whole token answer is taken whatever its framing and coding, and whatever the connection does
// after it: a server that closes it at once or a little later costs no refresh token it issued.
TEST_F(GoogleServiceTest, AWholeTokenAnswerIsTakenWhateverTheConnectionDoesAfterIt) {
  for (const testing::WholeAnswer& row : testing::WholeAnswers()) {
    if (row.answer.status != 200) continue;  // the token request accepts 200 alone
    // A close that comes later meets the next refresh, a POST, which is not sent again.
    if (row.answer.close_after.value_or(std::chrono::milliseconds(0)).count() != 0) continue;
    SCOPED_TRACE(row.what);
    State().SetToken("old", "refresh-1", rtl::Now() - 1);
    // After a close, the next row's refresh waits until the client's end has seen it: a POST
    // that went out on the connection while the server closed it is not sent again.
    // The server's thread may set it after a failed row has ended, so both hold it.
    const auto closed = std::make_shared<std::promise<void>>();
    ScriptedResponse answer = row.answer;
    if (answer.close_after) {
      answer.around_after = [closed](bool after_sent) {
        if (after_sent) closed->set_value();
      };
    } else {
      closed->set_value();
    }
    token_server_.Enqueue(answer);
    service_.RefreshAccess();
    EXPECT_EQ(service_.Token(), "whole");
    EXPECT_EQ(service_.Refresh(), "whole");
    ASSERT_EQ(closed->get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  }
}

// The refresh form holds the refresh token and the client secret; a redirect of it is
// an error, to another origin or not, and nothing reaches the place it names.
TEST_F(GoogleServiceTest, TokenRequestsAreNeverRedirected) {
  LoopbackServer elsewhere;
  struct Row {
    int status;
    std::string location;
  };
  const Row rows[] = {{307, elsewhere.Url("/steal")},
                      {308, elsewhere.Url("/steal")},
                      {302, elsewhere.Url("/steal")},
                      {307, "/token2"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.location);
    State().SetToken("old", "refresh-1", rtl::Now() - 1);
    token_server_.Enqueue({row.status, "Moved", {{"Location", row.location}}, ""});
    EXPECT_THAT([&] { service_.RefreshAccess(); },
                ThrowsMessage<EQZHttpError>(
                    StartsWith("HTTP " + std::to_string(row.status) + " Moved\r\nRedirect to ")));
    EXPECT_EQ(service_.Token(), "old");
  }
  EXPECT_EQ(elsewhere.ConnectionCount(), 0u);
  EXPECT_EQ(token_server_.RequestCount(), std::size(rows));
}

TEST_F(GoogleServiceTest, RefusedRefreshSignsInAndExchangesTheCode) {
  State().SetToken("old", "revoked", rtl::Now() - 1);
  token_server_.Enqueue(ScriptedResponse::Json(R"({"error":"invalid_grant"})", 400, "Bad Request"));
  token_server_.Enqueue(ScriptedResponse::Json(
      R"({"access_token":"signed-in","expires_in":3600,"refresh_token":"refresh-2"})"));
  service_.RefreshAccess();

  const std::string& url = TGoogleConsentWindow::last_url;
  EXPECT_THAT(url, StartsWith("https://accounts.example/auth?response_type=code&"));
  EXPECT_EQ(Param(url, "client_id"), "client-1");
  EXPECT_EQ(Param(url, "redirect_uri"), "https%3A%2F%2Fapp.example%2Fcb");
  EXPECT_EQ(Param(url, "scope"), "https%3A%2F%2Fwww.googleapis.com%2Fauth%2Ftest");
  EXPECT_EQ(Param(url, "access_type"), "offline");
  const auto exchange = token_server_.LastRequest();
  EXPECT_EQ(Param(exchange.body, "grant_type"), "authorization_code");
  EXPECT_EQ(Param(exchange.body, "code"), "4%2Fcode");
  EXPECT_EQ(Param(exchange.body, "redirect_uri"), Param(url, "redirect_uri"));
  EXPECT_EQ(Param(exchange.body, "code_verifier").size(), 43u);  // the sign-in's PKCE verifier
  EXPECT_EQ(service_.Token(), "signed-in");
  EXPECT_EQ(service_.Refresh(), "refresh-2");
}

TEST_F(GoogleServiceTest, RefusedCodeLeavesTheTokenAsItWas) {
  token_server_.Enqueue(ScriptedResponse::Json(R"({"error":"invalid_grant"})", 400, "Bad Request"));
  EXPECT_THROW(service_.RefreshAccess(), EQZHttpError);
  EXPECT_EQ(service_.Token(), "");
}

TEST_F(GoogleServiceTest, MissingClientIdIsReportedBeforeAnySignIn) {
  service_.SetClientId("");
  EXPECT_THAT([&] { service_.RefreshAccess(); },
              ThrowsMessage<EQZRestError>(StrEq("ClientId is not specified")));
  EXPECT_TRUE(TGoogleConsentWindow::last_url.empty());
}

TEST_F(GoogleServiceTest, UploadTypesSelectTheirConfiguration) {
  struct Row {
    QZString upload_type;
    int index;
  };
  const Row rows[] = {{QZNull, 0}, {"", 0}, {"media", 0}, {"multipart", 1}, {"resumable", 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.upload_type.ValueOrDefault("(null)"));
    EXPECT_EQ(service_.GetUploadType(row.upload_type), row.index);
  }
  EXPECT_THAT([&] { service_.GetUploadType(QZString("Multipart")); },
              ThrowsMessage<EQZRestError>(StrEq("Unknown upload type: Multipart")));
}

}  // namespace
}  // namespace qz
