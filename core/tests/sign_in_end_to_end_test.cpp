// The whole authorization-code sign-in against a fake provider on 127.0.0.1: its authorization
// page redirects the browser (a test sign-in class) to the local listener with a code, its token
// endpoint exchanges the code for a token, the component saves the token, and a new component
// loads it and sends it as "Bearer".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "core/datatypes/auth_token.h"
#include "core/datatypes/request.h"
#include "core/datatypes/rest_service.h"
#include "core/http/http_client.h"
#include "core/http/http_form.h"
#include "core/http/json_decode.h"
#include "core/internal/pkce.h"
#include "platform/rtl/date_time.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sign_in/form_params.h"
#include "tests/support/sign_in/test_browser.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

using qz::testing::FormParam;
using qz::testing::LoopbackServer;
using qz::testing::RecordedRequest;
using qz::testing::ScriptedResponse;
using qz::testing::TestBrowser;

// The provider: an authorization page that redirects with a code, and a token endpoint that
// gives a token for that code only with the matching PKCE verifier and redirect URL.
class FakeProvider {
 public:
  FakeProvider() {
    server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
  }
  // "http://127.0.0.1:<port>", without a slash at the end.
  std::string BaseUrl() const { return "http://" + server_.Host(); }
  int TokenRequests() const { return token_requests_; }

 private:
  ScriptedResponse Answer(const RecordedRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (request.method == "GET" && request.target.starts_with("/authorize?")) {
      challenge_ = FormParam(request.target, "code_challenge");
      redirect_ = FormParam(request.target, "redirect_uri");
      ScriptedResponse found;
      found.status = 302;
      found.reason = "Found";
      found.headers = {
          {"Location", redirect_ + "?code=4%2Fcode-1&state=" + FormParam(request.target, "state")}};
      return found;
    }
    if (request.method == "POST" && request.target == "/token") {
      ++token_requests_;
      const bool valid =
          FormParam(request.body, "code") == "4/code-1" &&
          FormParam(request.body, "redirect_uri") == redirect_ &&
          core_internal::S256Challenge(FormParam(request.body, "code_verifier")) == challenge_ &&
          FormParam(request.body, "client_id") == "client-1";
      if (!valid) return ScriptedResponse::Json(R"({"error":"invalid_grant"})", 400, "Bad Request");
      return ScriptedResponse::Json(
          R"({"access_token":"token-1","token_type":"Bearer","expires_in":3600,)"
          R"("refresh_token":"refresh-1"})");
    }
    return ScriptedResponse::Text(404, "Not Found", "");
  }

  LoopbackServer server_;
  std::mutex mutex_;
  std::string challenge_;
  std::string redirect_;
  std::atomic<int> token_requests_{0};
};

// An operation listing files: GET files on the service's host.
constexpr TQZRef kFilesListRefs[] = {"RG\"files\""};
constinit TQZTypeNode g_files_list_node{"QZ.Test.TFilesList", "O<.conf>@[D]", kFilesListRefs};
const TQZTypeInfo* FilesListType() { return TQZTypeInfo::GetRef(g_files_list_node); }

// What a binding adds to the core: the token exchange in RefreshAccess.
class TFakeApi : public TQZRestService {
 public:
  static TQZTypeNode type_node;
  static inline std::string provider;  // the fake provider's base URL

  TFakeApi() : TQZRestService(type_node, nullptr) {}

  void RefreshAccess() override {
    if (GetTokenState() == TQZServiceTokenState::tsValid) return;
    CheckAuthParams();
    std::string redirect;
    const TQZAuthCode auth =
        State().OAuth20(TQZServiceState::UrlFeatures(GetRedirectUrl()), GetRedirectUrl(),
                        [&](const std::string& final_redirect) {
                          redirect = final_redirect;
                          return provider + "/authorize?response_type=code&client_id=" +
                                 TQZHttpClient::UrlEncode(GetClientId(), true) +
                                 "&redirect_uri=" + TQZHttpClient::UrlEncode(final_redirect, true) +
                                 "&scope=" + TQZHttpClient::UrlEncode(State().GetScopes(" "), true);
                        });
    std::unique_ptr<TQZAuthToken> token;
    Http()
        .Post(provider + "/token")
        .Body(TQZHttpForm::BeginForm()
                  .Prop("grant_type", "authorization_code")
                  .Prop("code", auth.code)
                  .Prop("redirect_uri", redirect)
                  .Prop("client_id", GetClientId())
                  .Prop("client_secret", GetSecret())
                  .Prop("code_verifier", auth.code_verifier))
        .ExecuteDecode(token);
    State().SetToken(rtl::Now(), *token);
  }
};
constexpr TQZRef kFakeApiRefs[] = {TQZRef(&TQZServiceState::ClassRef), "127.0.0.1:9", "files.read",
                                   TQZRef(&FilesListType)};
constinit TQZTypeNode TFakeApi::type_node{"QZ.Test.TFakeApi",
                                          "R<.stt>@<.svr>@<.scp>@[D]<Files_List>@V", kFakeApiRefs};

TEST(SignInEndToEndTest, TokenObtainedSavedLoadedAndSentAsBearer) {
  TestBrowser::Reset();
  FakeProvider provider;
  TFakeApi::provider = provider.BaseUrl();
  LoopbackServer api;
  qz::testing::TempDir dir;
  const std::string token_file = (dir.path() / "token").string();

  {
    TFakeApi signing_in;
    signing_in.SetClientId("client-1");
    signing_in.SetSecret("secret-1");
    signing_in.SetRedirectUrl("http://localhost:[port]/callback");
    signing_in.RefreshAccess();
    EXPECT_EQ(provider.TokenRequests(), 1);
    EXPECT_EQ(signing_in.Token(), "token-1");
    EXPECT_EQ(signing_in.Refresh(), "refresh-1");
    EXPECT_EQ(signing_in.TokenScopes(), "files.read");
    EXPECT_NEAR(signing_in.Expires(), rtl::Now() + 1.0 / 24, 1.0 / (24 * 60));
    EXPECT_THAT(TestBrowser::last_page, ::testing::HasSubstr("Application authorized"));
    signing_in.SaveToken(token_file);
  }

  TFakeApi later;
  later.Http().SetHostOverride("127.0.0.1:9", api.Url(""));
  later.SetClientId("client-1");
  later.LoadToken(token_file);
  EXPECT_EQ(later.GetTokenState(), TQZServiceTokenState::tsValid);
  QZRequest(&later, g_files_list_node).Configure().Execute();
  EXPECT_EQ(provider.TokenRequests(), 1);  // no second sign-in
  const RecordedRequest sent = api.LastRequest();
  EXPECT_EQ(sent.target, "/files");
  EXPECT_EQ(sent.Header("Authorization"), "Bearer token-1");
}

}  // namespace
}  // namespace qz
