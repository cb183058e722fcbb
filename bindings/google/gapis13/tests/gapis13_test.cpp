// Typed round trips of gapis13 where its APIs depart from the common pattern: ProximityBeacon
// beacon and attachment names that keep their slashes, PlusDomains' multipart media upload and
// Prediction's path without a leading "/".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bindings/google/gapis13/QZ.Connection.GooglePlusDomains.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePrediction.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleProximityBeacon.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace beacon = google::proximitybeacon;
namespace plus = google::plusdomains;
namespace prediction = google::prediction;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis13Test = bindings_testing::RoundTripTest;

// Only the slashes are kept: the other reserved characters of a name are escaped.
TEST_F(Gapis13Test, ProximityBeaconNamesKeepTheirSlashes) {
  struct Case {
    const char* method;
    std::function<void(beacon::TQZGProximityBeacon&)> execute;
    const char* target;
  };
  const Case cases[] = {
      {"GET", [](auto& s) { s.Beacons_Get().BeaconName("beacons/3!abc").Execute(); },
       "/v1beta1/beacons/3%21abc?"},
      {"GET", [](auto& s) { s.Beacons_Attachments_List().BeaconName("beacons/3!abc").Execute(); },
       "/v1beta1/beacons/3%21abc/attachments?"},
      {"DELETE",
       [](auto& s) {
         s.Beacons_Attachments_Delete().AttachmentName("beacons/3!abc/attachments/9").Execute();
       },
       "/v1beta1/beacons/3%21abc/attachments/9?"},
  };
  beacon::TQZGProximityBeacon service;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Serve(service, "{}");
    c.execute(service);
    EXPECT_EQ(Sent().method, c.method);
    EXPECT_THAT(Sent().target, StartsWith(c.target));
  }
}

TEST_F(Gapis13Test, ProximityBeaconCreatesAnAttachmentUnderItsBeacon) {
  beacon::TQZGProximityBeacon service;
  Serve(service, R"({"attachmentName":"beacons/3!abc/attachments/9","maxDistanceMeters":2.5})");
  auto attachment = std::make_unique<beacon::TQZBeaconAttachment>();
  attachment->SetNamespacedType("ns/t");
  attachment->SetData("ZGF0YQ==");
  const auto created = service.Beacons_Attachments_Create()
                           .BeaconName("beacons/3!abc")
                           .ProjectId("p")
                           .Body(std::move(attachment))
                           .Execute();
  EXPECT_EQ(Sent().method, "POST");
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/v1beta1/beacons/3%21abc/attachments?"), HasSubstr("projectId=p")));
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body),
            R"({"namespacedType":"ns/t","data":"ZGF0YQ=="})");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetAttachmentName().Value(), "beacons/3!abc/attachments/9");
  EXPECT_DOUBLE_EQ(created->GetMaxDistanceMeters().Value(), 2.5);
}

TEST_F(Gapis13Test, PlusDomainsMultipartUploadFramesMetadataThenMedia) {
  plus::TQZGPlusDomains service;
  Serve(service, R"({"id":"m1","sizeBytes":"5"})");
  const QZUpload data = UploadOf("image", "image/jpeg");
  auto media = std::make_unique<plus::TQZMedia>();
  media->SetDisplayName("holiday");
  const auto uploaded = service.Media_InsertUpload()
                            .UploadType("multipart")
                            .UserId("me")
                            .Collection("cloud")
                            .Body(std::move(media))
                            .Data(data)
                            .Execute();
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/upload/plusDomains/v1/people/me/media/cloud?"),
                                   HasSubstr("uploadType=multipart")));
  ExpectMetadataThenMedia(R"({"displayName":"holiday"})", "image/jpeg", "image");
  ASSERT_NE(uploaded, nullptr);
  EXPECT_EQ(uploaded->GetSizeBytes().Value(), 5);
}

TEST_F(Gapis13Test, PredictionPathHasNoLeadingSlash) {
  prediction::TQZGPrediction service;
  Serve(service, R"({"outputLabel":"spam","outputMulti":[{"label":"spam","score":"0.9"}]})");
  const auto output = service.Hostedmodels_Predict()
                          .Project("p")
                          .HostedModelName("sample.sentiment")
                          .Body(std::make_unique<prediction::TQZInput>())
                          .Execute();
  EXPECT_EQ(Sent().method, "POST");
  EXPECT_THAT(Sent().target,
              StartsWith("/prediction/v1.6/projects/p/hostedmodels/sample.sentiment/predict"));
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->GetOutputLabel().Value(), "spam");
  EXPECT_EQ(output->GetOutputMulti()[0]->GetLabel().Value(), "spam");
}

}  // namespace
}  // namespace qz
