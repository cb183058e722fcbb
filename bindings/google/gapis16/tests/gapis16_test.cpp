// Typed round trips of gapis16 where its APIs depart from the common pattern: Storage's multipart
// object upload and its download of an object whose name holds slashes, Surveys' GET download
// whose configuration names a body that is not sent, and Spectrum's path without a leading "/".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis16/QZ.Connection.GoogleSpectrum.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleStorage.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSurveys.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace spectrum = google::spectrum;
namespace storage = google::storage;
namespace surveys = google::surveys;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis16Test = bindings_testing::RoundTripTest;

TEST_F(Gapis16Test, StorageMultipartUploadFramesMetadataThenContent) {
  storage::TQZGStorage service;
  Serve(service, R"({"name":"dir/a.txt","size":"5","metadata":{"owner":"me"}})");
  const QZUpload data = UploadOf("hello", "text/plain");
  auto object = std::make_unique<storage::TQZObject>();
  object->SetName("dir/a.txt");
  const auto stored = service.Objects_InsertUpload()
                          .UploadType("multipart")
                          .Bucket("b")
                          .IfGenerationMatch(0)
                          .Body(std::move(object))
                          .Data(data)
                          .Execute();
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/upload/storage/v1/b/b/o?"), HasSubstr("uploadType=multipart"),
                    HasSubstr("ifGenerationMatch=0")));
  ExpectMetadataThenMedia(R"({"name":"dir/a.txt"})", "text/plain", "hello");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetSize().Value(), 5);
  EXPECT_EQ(stored->GetMetadata()["owner"].Value(), "me");
}

TEST_F(Gapis16Test, StorageDownloadEscapesTheSlashesOfTheObjectName) {
  storage::TQZGStorage service;
  ServeText(service, "hello");
  rtl::MemoryStream content;
  service.Objects_GetDownload().Bucket("b").Object("dir/a.txt").Execute(QZDownload(&content));
  EXPECT_EQ(Sent().method, "GET");
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/download/storage/v1/b/b/o/dir%2Fa.txt?"), HasSubstr("alt=media")));
  EXPECT_EQ(TextOf(content), "hello");
}

TEST_F(Gapis16Test, SurveysGetDownloadLeavesItsBodyOut) {
  surveys::TQZGSurveys service;
  ServeText(service, "answers");
  auto request = std::make_unique<surveys::TQZResultsGetRequest>();
  auto mask = std::make_unique<surveys::TQZResultsMask>();
  mask->SetProjection("FULL");
  request->SetResultMask(std::move(mask));
  rtl::MemoryStream results;
  service.Results_GetDownload()
      .SurveyUrlId("s1")
      .Body(std::move(request))
      .Execute(QZDownload(&results));
  EXPECT_EQ(Sent().method, "GET");
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/download/surveys/v2/surveys/s1/results"), HasSubstr("alt=media")));
  EXPECT_EQ(Sent().body, "");
  EXPECT_EQ(Sent().Header("Content-Length"), "0");
  EXPECT_TRUE(Sent().HeaderValues("Content-Type").empty());  // no body, no content type
  EXPECT_EQ(TextOf(results), "answers");
}

TEST_F(Gapis16Test, SpectrumPathHasNoLeadingSlash) {
  spectrum::TQZGSpectrum service;
  Serve(service, R"({"kind":"spectrum#pawsInitResponse","version":"1.0"})");
  auto init = std::make_unique<spectrum::TQZPawsInitRequest>();
  init->SetType("INIT_REQ");
  const auto response = service.Paws_Init().Body(std::move(init)).Execute();
  EXPECT_EQ(Sent().method, "POST");
  EXPECT_THAT(Sent().target, StartsWith("/spectrum/v1explorer/paws/init"));
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body), R"({"type":"INIT_REQ"})");
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->GetVersion().Value(), "1.0");
}

}  // namespace
}  // namespace qz
