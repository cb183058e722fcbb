// Typed round trips of gapis18 where its APIs depart from the common pattern: YouTube's multipart
// caption upload with a list parameter, its simple-only thumbnail upload and caption download,
// and YoutubeReporting's media download whose resource name keeps its slashes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis18/QZ.Connection.GoogleYoutube.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleYoutubeReporting.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace youtube = google::youtube;
namespace reporting = google::youtubereporting;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis18Test = bindings_testing::RoundTripTest;

TEST_F(Gapis18Test, CaptionMultipartUploadFramesTheSnippetThenTheTrack) {
  youtube::TQZGYoutube service;
  Serve(service, R"({"id":"c1","snippet":{"language":"en","status":"serving"}})");
  const std::string track = "1\n00:00:00,000 --> 00:00:01,000\nHi\n";
  const QZUpload data = UploadOf(track, "application/octet-stream");
  auto caption = std::make_unique<youtube::TQZCaption>();
  auto snippet = std::make_unique<youtube::TQZCaptionSnippet>();
  snippet->SetVideoId("v1");
  snippet->SetLanguage("en");
  caption->SetSnippet(std::move(snippet));
  QZList<QZString> part;
  part.Add("snippet");
  part.Add("id");
  const auto inserted = service.Captions_InsertUpload()
                            .UploadType("multipart")
                            .Part(part)
                            .Sync(true)
                            .Body(std::move(caption))
                            .Data(data)
                            .Execute();
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/upload/youtube/v3/captions?"), HasSubstr("uploadType=multipart"),
                    HasSubstr("part=snippet&part=id"), HasSubstr("sync=true")));
  ExpectMetadataThenMedia(R"({"snippet":{"language":"en","videoId":"v1"}})",
                          "application/octet-stream", track);
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(inserted->GetSnippet()->GetStatus().Value(), "serving");
}

TEST_F(Gapis18Test, ThumbnailUploadIsSimpleOnly) {
  youtube::TQZGYoutube service;
  Serve(service, R"({"items":[{"default":{"url":"https://i.example/1.jpg","width":120}}]})");
  const QZUpload data = UploadOf("jpeg", "image/jpeg");
  const auto set =
      service.Thumbnails_SetUpload().UploadType("media").VideoId("v1").Data(data).Execute();
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/upload/youtube/v3/thumbnails/set?"), HasSubstr("videoId=v1")));
  ExpectMediaOnly("image/jpeg", "jpeg");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetItems()[0]->GetDefault()->GetWidth().Value(), 120);

  ExpectRefusedBeforeSending([&] {
    service.Thumbnails_SetUpload().UploadType("multipart").VideoId("v1").Data(data).Execute();
  });
}

TEST_F(Gapis18Test, DownloadsOfCaptionsAndReports) {
  youtube::TQZGYoutube youtube_service;
  ServeText(youtube_service, "WEBVTT\n");
  rtl::MemoryStream caption;
  youtube_service.Captions_Download().Id("c1").Tfmt("vtt").Execute(QZDownload(&caption));
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/download/youtube/v3/captions/c1?"),
                                   HasSubstr("tfmt=vtt"), HasSubstr("alt=media")));
  EXPECT_EQ(TextOf(caption), "WEBVTT\n");

  reporting::TQZGYoutubeReporting reporting_service;
  ServeText(reporting_service, "date,views\n");
  rtl::MemoryStream report;
  reporting_service.Media_Download()
      .ResourceName("jobs/j1/reports/r1")
      .Execute(QZDownload(&report));
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/download/v1/media/jobs/j1/reports/r1?"), HasSubstr("alt=media")));
  EXPECT_EQ(TextOf(report), "date,views\n");
}

}  // namespace
}  // namespace qz
