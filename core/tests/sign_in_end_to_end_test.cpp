// The whole authorization-code sign-in against a fake provider on 127.0.0.1: its authorization
// page redirects the browser (a test sign-in class) to the local listener with a code, its token
// endpoint exchanges the code for a token, the component saves the token, and a new component
// loads it and sends it as "Bearer".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/datatypes/request.h"
#include "core/datatypes/rest_service.h"
#include "platform/rtl/date_time.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sign_in/fake_provider.h"
#include "tests/support/sign_in/test_browser.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

using qz::testing::FakeProvider;
using qz::testing::LoopbackServer;
using qz::testing::RecordedRequest;
using qz::testing::TFakeApi;
using qz::testing::TestBrowser;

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
  QZRequest(&later, qz::testing::g_fake_files_list_node).Configure().Execute();
  EXPECT_EQ(provider.TokenRequests(), 1);  // no second sign-in
  const RecordedRequest sent = api.LastRequest();
  EXPECT_EQ(sent.target, "/files");
  EXPECT_EQ(sent.Header("Authorization"), "Bearer token-1");
}

}  // namespace
}  // namespace qz
