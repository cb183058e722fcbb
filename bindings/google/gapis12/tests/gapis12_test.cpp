// Typed round trips of gapis12 where its APIs depart from the common pattern: the bare "openid"
// scope of OAuth2 and PageSpeedOnline, OAuth2's snake-case members, and PlayCustomApp's multipart
// upload under an Int64 path parameter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis12/QZ.Connection.GoogleOAuth2.h"
#include "bindings/google/gapis12/QZ.Connection.GooglePageSpeedOnline.h"
#include "bindings/google/gapis12/QZ.Connection.GooglePlayCustomApp.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace oauth2 = google::oauth2;
namespace pagespeed = google::pagespeedonline;
namespace customapp = google::playcustomapp;

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::StrEq;

using Gapis12Test = bindings_testing::RoundTripTest;

TEST_F(Gapis12Test, OpenIdIsABareScope) {
  EXPECT_THAT(oauth2::TQZGOAuth2::OPENID, StrEq("openid"));
  EXPECT_THAT(oauth2::TQZGOAuth2().Scopes(),
              ElementsAre("https://www.googleapis.com/auth/userinfo.profile"));
  EXPECT_THAT(pagespeed::TQZGPageSpeedOnline::OPENID, StrEq("openid"));
  EXPECT_THAT(pagespeed::TQZGPageSpeedOnline().Scopes(), ElementsAre("openid"));
}

TEST_F(Gapis12Test, OAuth2ReadsSnakeCaseMembers) {
  oauth2::TQZGOAuth2 service;
  Serve(service, R"({"issued_to":"client","expires_in":3599,"verified_email":true,)"
                 R"("user_id":"42"})");
  const auto info = service.Tokeninfo().AccessToken("ya29.x").Execute();
  EXPECT_EQ(Sent().method, "POST");
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/oauth2/v2/tokeninfo?"), HasSubstr("access_token=ya29.x")));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetIssuedTo().Value(), "client");
  EXPECT_EQ(info->GetExpiresIn().Value(), 3599);
  EXPECT_EQ(info->GetVerifiedEmail().Value(), true);
  EXPECT_EQ(info->GetUserId().Value(), "42");
}

TEST_F(Gapis12Test, PlayCustomAppMultipartUploadFramesTheAppThenTheApk) {
  customapp::TQZGPlayCustomApp service;
  Serve(service, R"({"packageName":"com.example.app","title":"App"})");
  const QZUpload data = UploadOf("PK\x03\x04", "application/vnd.android.package-archive");
  auto app = std::make_unique<customapp::TQZCustomApp>();
  app->SetTitle("App");
  app->SetLanguageCode("en_US");
  const auto created = service.Accounts_CustomApps_CreateUpload()
                           .UploadType("multipart")
                           .Account(1234567890123)
                           .Body(std::move(app))
                           .Data(data)
                           .Execute();
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/upload/playcustomapp/v1/accounts/1234567890123/customApps?"),
                    HasSubstr("uploadType=multipart")));
  ExpectMetadataThenMedia(R"({"title":"App","languageCode":"en_US"})",
                          "application/vnd.android.package-archive", "PK\x03\x04");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetPackageName().Value(), "com.example.app");
}

}  // namespace
}  // namespace qz
