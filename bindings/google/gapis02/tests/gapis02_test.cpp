// Typed round trips of gapis02 where its APIs depart from the common pattern: simple-only uploads
// (Analytics, whose result class is its own TQZUpload, and AndroidPublisher), AdSense and
// AndroidPublisher downloads whose paths have no leading "/", with list query parameters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis02/QZ.Connection.GoogleAdSense.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAnalytics.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAndroidPublisher.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace adsense = google::adsense;
namespace analytics = google::analytics;
namespace publisher = google::androidpublisher;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis02Test = bindings_testing::RoundTripTest;

// Runs one upload that must go through and one that must be refused with the same parameters, so
// the upload type is the only difference between them. The three ids end up in the path in their
// nested order.
TEST_F(Gapis02Test, AnalyticsUploadsDataSimplyIntoItsOwnUploadClass) {
  analytics::TQZGAnalytics service;
  // The answer carries accountId as a quoted string, while the accessor below yields the number
  // 123, so reading has to convert it.
  Serve(service, R"({"id":"u1","accountId":"123","status":"PENDING","errors":["e1"]})");
  rtl::MemoryStream csv = StreamOf("ga:date,ga:cost\n20200101,1\n");
  // The result type is written out instead of auto, so the test stops compiling if Execute returns
  // something that does not convert to a pointer to the API's own class.
  const std::unique_ptr<analytics::TQZUpload> upload = service.Management_Uploads_UploadData()
                                                           .UploadType("media")
                                                           .AccountId("123")
                                                           .WebPropertyId("UA-1")
                                                           .CustomDataSourceId("ds")
                                                           .Data(&csv)
                                                           .Execute();
  EXPECT_THAT(Sent().target,
              StartsWith("/upload/analytics/v3/management/accounts/123/webproperties/UA-1/"
                         "customDataSources/ds/uploads?"));
  // Data got a bare stream with no content type, and the media is expected to go out as
  // application/octet-stream. The APK upload below passes a QZUpload that names its type, and that
  // type is expected instead.
  ExpectMediaOnly("application/octet-stream", "ga:date,ga:cost\n20200101,1\n");
  ASSERT_NE(upload, nullptr);
  EXPECT_EQ(upload->GetAccountId().Value(), 123);
  EXPECT_EQ(upload->GetErrors()[0], "e1");

  // A multipart request needs a metadata part, and this method is given none. The refusal must
  // come before a request leaves, so it does not matter that csv has already been used by the
  // first upload.
  ExpectRefusedBeforeSending([&] {
    service.Management_Uploads_UploadData()
        .UploadType("multipart")
        .AccountId("123")
        .WebPropertyId("UA-1")
        .CustomDataSourceId("ds")
        .Data(&csv)
        .Execute();
  });
}

// The package name and edit id fill the path, and the same QZUpload value serves both the accepted
// and the refused call.
TEST_F(Gapis02Test, AndroidPublisherUploadsAnApkSimplyAndRefusesMultipart) {
  publisher::TQZGAndroidPublisher service;
  Serve(service, R"({"versionCode":7,"binary":{"sha1":"abc"}})");
  const QZUpload data = UploadOf("PK\x03\x04", "application/vnd.android.package-archive");
  const auto uploaded = service.Edits_Apks_Upload()
                            .UploadType("media")
                            .PackageName("com.example")
                            .EditId("e1")
                            .Data(data)
                            .Execute();
  // The closing "?" in the prefix shows that the path ends at "apks" and that the query starts
  // right there; without it a longer path would match too.
  EXPECT_THAT(Sent().target,
              StartsWith("/upload/androidpublisher/v3/applications/com.example/edits/e1/apks?"));
  ExpectMediaOnly("application/vnd.android.package-archive", "PK\x03\x04");
  ASSERT_NE(uploaded, nullptr);
  EXPECT_EQ(uploaded->GetVersionCode().Value(), 7);
  // The hash sits in a nested object, so this also checks that "binary" was built as an object of
  // its own.
  EXPECT_EQ(uploaded->GetBinary()->GetSha1().Value(), "abc");

  ExpectRefusedBeforeSending([&] {
    service.Edits_Apks_Upload()
        .UploadType("multipart")
        .PackageName("com.example")
        .EditId("e1")
        .Data(data)
        .Execute();
  });
}

// Covers two services in turn, each with its own scripted answer and its own target stream.
TEST_F(Gapis02Test, DownloadsWithoutLeadingSlash) {
  adsense::TQZGAdSense adsense_service;
  ServeText(adsense_service, "DATE,EARNINGS\n");
  // A list parameter is sent as one name=value pair per entry, in the order added: EARNINGS then
  // CLICKS gives metric=EARNINGS&metric=CLICKS, not a single comma-separated value.
  QZList<QZString> metrics;
  metrics.Add("EARNINGS");
  metrics.Add("CLICKS");
  rtl::MemoryStream report;
  adsense_service.Reports_GenerateDownload()
      .StartDate("today-7d")
      .EndDate("today")
      .Metric(metrics)
      .Execute(QZDownload(&report));
  // The test does not set alt=media itself; the download form of the call has to add it to the
  // query.
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/download/adsense/v1.4/reports?"),
                    HasSubstr("metric=EARNINGS&metric=CLICKS"), HasSubstr("alt=media")));
  EXPECT_EQ(TextOf(report), "DATE,EARNINGS\n");

  publisher::TQZGAndroidPublisher publisher_service;
  ServeText(publisher_service, "apk bytes");
  rtl::MemoryStream apk;
  // The version code is 2^53 + 1, which a double cannot hold. Passing through one would turn
  // 9007199254740993 into 9007199254740992 and address another resource, so the path below checks
  // that the integer stays exact.
  publisher_service.Systemapks_Variants_Download()
      .PackageName("com.example")
      .VersionCode(9007199254740993)
      .VariantId(2)
      .Execute(QZDownload(&apk));
  // The ":download" suffix belongs to the path template and must keep its plain colon.
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/download/androidpublisher/v3/applications/com.example/"
                               "systemApks/9007199254740993/variants/2:download"),
                    HasSubstr("alt=media")));
  EXPECT_EQ(TextOf(apk), "apk bytes");
}

}  // namespace
}  // namespace qz
