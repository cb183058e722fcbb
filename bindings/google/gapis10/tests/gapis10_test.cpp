// Typed round trips of gapis10 where its APIs depart from the common pattern: IdentityToolKit's
// map result, GroupsMigration's simple-only upload of a mail as message/rfc822, GroupsSettings'
// path without a leading "/", and Iamcredentials' resource names that keep their slashes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis10/QZ.Connection.GoogleGroupsMigration.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleGroupsSettings.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIamcredentials.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIdentityToolKit.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace groupsmigration = google::groupsmigration;
namespace groupssettings = google::groupssettings;
namespace iamcredentials = google::iamcredentials;
namespace identitytoolkit = google::identitytoolkit;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

using Gapis10Test = bindings_testing::RoundTripTest;

TEST_F(Gapis10Test, IdentityToolKitPublicKeysComeAsAMap) {
  identitytoolkit::TQZGIdentityToolKit service;
  Serve(service, R"({"k1":"-----BEGIN CERTIFICATE-----\nA\n","k2":"B"})");
  const QZMap<QZString> keys = service.Relyingparty_GetPublicKeys().Execute();
  EXPECT_EQ(Sent().method, "GET");
  EXPECT_THAT(Sent().target, StartsWith("/identitytoolkit/v3/relyingparty/publicKeys"));
  EXPECT_THAT(keys.Keys(), UnorderedElementsAre("k1", "k2"));
  EXPECT_EQ(keys["k1"].Value(), "-----BEGIN CERTIFICATE-----\nA\n");
  EXPECT_EQ(keys["k2"].Value(), "B");
}

TEST_F(Gapis10Test, GroupsMigrationUploadsAMailSimplyAndRefusesMultipart) {
  groupsmigration::TQZGGroupsMigration service;
  Serve(service, R"({"kind":"groupsmigration#groups","responseCode":"SUCCESS"})");
  const std::string mail = "From: a@example.com\r\nSubject: s\r\n\r\nbody\r\n";
  rtl::MemoryStream raw = StreamOf(mail);
  const auto archived = service.Archive_InsertUpload()
                            .UploadType("media")
                            .GroupId("g@example.com")
                            .Data(&raw)
                            .Execute();
  EXPECT_THAT(Sent().target, StartsWith("/upload/groups/v1/groups/g%40example.com/archive?"));
  ExpectMediaOnly("message/rfc822", mail);
  ASSERT_NE(archived, nullptr);
  EXPECT_EQ(archived->GetResponseCode().Value(), "SUCCESS");

  ExpectRefusedBeforeSending([&] {
    service.Archive_InsertUpload().UploadType("multipart").GroupId("g").Data(&raw).Execute();
  });
}

TEST_F(Gapis10Test, GroupsSettingsPathHasNoLeadingSlash) {
  groupssettings::TQZGGroupsSettings service;
  Serve(service, R"({"whoCanHideAbuse":"NONE"})");
  const auto group = service.GroupsSettings_Groups_Get().GroupUniqueId("g@example.com").Execute();
  EXPECT_THAT(Sent().target, StartsWith("/groups/v1/groups/g%40example.com"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetWhoCanHideAbuse().Value(), "NONE");
}

TEST_F(Gapis10Test, IamcredentialsKeepsTheSlashesOfTheServiceAccountName) {
  iamcredentials::TQZGIamcredentials service;
  Serve(service, R"({"accessToken":"ya29.x","expireTime":"2030-01-02T03:04:05Z"})");
  auto request = std::make_unique<iamcredentials::TQZGenerateAccessTokenRequest>();
  QZList<QZString> scope;
  scope.Add("https://www.googleapis.com/auth/cloud-platform");
  request->SetScope(scope);
  const auto token = service.Projects_ServiceAccounts_GenerateAccessToken()
                         .Name("projects/-/serviceAccounts/sa@p.iam.gserviceaccount.com")
                         .Body(std::move(request))
                         .Execute();
  EXPECT_THAT(Sent().target,
              StartsWith("/v1/projects/-/serviceAccounts/sa%40p.iam.gserviceaccount.com"
                         ":generateAccessToken"));
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body),
            R"({"scope":["https://www.googleapis.com/auth/cloud-platform"]})");
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->GetAccessToken().Value(), "ya29.x");
  EXPECT_TRUE(token->GetExpireTime().HasValue());
}

}  // namespace
}  // namespace qz
