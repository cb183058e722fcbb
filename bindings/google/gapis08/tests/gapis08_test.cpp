// Typed round trips of gapis08 where its APIs depart from the common pattern: Drive's multipart
// upload, media downloads, paths without a leading "/", map results, and DriveActivity's renamed
// "create" member.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bindings/google/gapis08/QZ.Connection.GoogleDoubleClickSearch.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDriveActivity.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleFactCheckTools.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace drive = google::drive;
namespace activity = google::driveactivity;
namespace search = google::doubleclicksearch;
namespace factcheck = google::factchecktools;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis08Test = bindings_testing::RoundTripTest;

// The answer is read as the same file class that was sent as metadata, including its map of
// properties.
TEST_F(Gapis08Test, DriveMultipartUploadFramesMetadataThenMedia) {
  drive::TQZGDrive service;
  Serve(service, R"({"id":"f1","name":"a.png","appProperties":{"k":"v"}})");
  // The media holds a line break followed by two dashes, which is how a multipart delimiter line
  // begins. It must arrive whole and not be taken for the end of the part. The hex escape ends
  // before "P" because that is not a hex digit.
  const QZUpload data = UploadOf("\x89PNG\r\n--not a boundary", "image/png");
  auto metadata = std::make_unique<drive::TQZFile>();
  metadata->SetName("a.png");
  const auto file = service.Files_CreateUpload()
                        .UploadType("multipart")
                        .SupportsAllDrives(true)
                        .Body(std::move(metadata))
                        .Data(data)
                        .Execute();
  EXPECT_EQ(Sent().method, "POST");
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/upload/drive/v3/files?"), HasSubstr("uploadType=multipart"),
                    HasSubstr("supportsAllDrives=true")));
  ExpectMetadataThenMedia(R"({"name":"a.png"})", "image/png", "\x89PNG\r\n--not a boundary");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetId().Value(), "f1");
  EXPECT_EQ(file->GetAppProperties()["k"].Value(), "v");
}

// An upload without upload type went out without "uploadType", which the service
// refuses.
TEST_F(Gapis08Test, DriveSimpleUploadSendsOnlyTheMedia) {
  drive::TQZGDrive service;
  // Both rounds expect the same request: leaving out the upload type has to give the same result
  // as asking for "media".
  for (const bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "media" : "no upload type");
    Serve(service, R"({"id":"f2"})");
    const QZUpload data = UploadOf("plain text", "text/plain");
    // The call is kept in a variable so that the upload type can be left out in the second round;
    // a single chain would have to set it.
    auto upload = service.Files_CreateUpload();
    if (typed) upload.UploadType("media");
    upload.Fields("id").Data(data).Execute();
    EXPECT_THAT(Sent().target,
                AllOf(StartsWith("/upload/drive/v3/files?"), HasSubstr("fields=id")));
    // The first and the last occurrence coincide when the name appears once or not at all.
    // Together with the next line this means exactly once, so the default is not added on top of
    // an explicit value.
    EXPECT_EQ(Sent().target.find("uploadType"), Sent().target.rfind("uploadType"));
    EXPECT_THAT(Sent().target, HasSubstr("uploadType=media"));
    ExpectMediaOnly("text/plain", "plain text");
  }
}

// Three downloads from two services share one set of checks; a case supplies the call and the
// start of its expected target.
TEST_F(Gapis08Test, MediaDownloadsWriteTheAnswerIntoTheStream) {
  struct Case {
    const char* what;
    std::function<void(rtl::MemoryStream&)> download;
    const char* target;
  };
  // The services are declared before the table because its lambdas capture them by reference and
  // run only later, in the loop.
  drive::TQZGDrive drive_service;
  search::TQZGDoubleClickSearch search_service;
  const Case cases[] = {
      {"file content",
       [&](rtl::MemoryStream& out) {
         // The answer is set up inside the lambda, so it is prepared just before its own call and
         // for the service that makes it.
         ServeText(drive_service, "content bytes");
         // The blank in "f 1" has to be escaped within its segment, which gives "f%201" in the
         // target.
         drive_service.Files_GetDownload().FileId("f 1").Execute(QZDownload(&out));
       },
       "/download/drive/v3/files/f%201?"},
      {"export",
       [&](rtl::MemoryStream& out) {
         ServeText(drive_service, "content bytes");
         drive_service.Files_ExportDownload()
             .FileId("f1")
             .MimeType("text/csv")
             .Execute(QZDownload(&out));
       },
       "/download/drive/v3/files/f1/export?"},
      {"report fragment",
       [&](rtl::MemoryStream& out) {
         ServeText(search_service, "content bytes");
         search_service.Reports_GetFileDownload().ReportId("r").ReportFragment(2).Execute(
             QZDownload(&out));
       },
       "/download/doubleclicksearch/v2/reports/r/files/2?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new stream for each case keeps the bytes of an earlier download out of the comparison.
    rtl::MemoryStream out;
    c.download(out);
    EXPECT_EQ(Sent().method, "GET");
    // The targets in the table end in "?", so the path must match to its end, and alt=media must
    // come from the download call itself.
    EXPECT_THAT(Sent().target, AllOf(StartsWith(c.target), HasSubstr("alt=media")));
    EXPECT_EQ(TextOf(out), "content bytes");
  }
}

// One answer holds two kinds of map: lists of strings and numbers.
TEST_F(Gapis08Test, DriveAboutHasNoLeadingSlashAndMapsOfListsAndNumbers) {
  drive::TQZGDrive service;
  Serve(service, R"({"exportFormats":{"application/vnd.google-apps.document":["text/plain",)"
                 R"("application/pdf"]},"maxImportSizes":{"text/plain":"10485760"}})");
  const auto about = service.About_Get().Fields("*").Execute();
  EXPECT_THAT(Sent().target, StartsWith("/drive/v3/about?"));
  ASSERT_NE(about, nullptr);
  // The key contains dots and a slash and is looked up as one whole name, not as a path into the
  // JSON.
  const auto formats = about->GetExportFormats()["application/vnd.google-apps.document"];
  ASSERT_EQ(formats.Count(), 2);
  EXPECT_EQ(formats[1], "application/pdf");
  // The size is a quoted string in the answer and is read as the integer 10485760.
  EXPECT_EQ(about->GetMaxImportSizes()["text/plain"].Value(), 10485760);
}

// An action detail holds one of several possible members, so this checks both a member that is
// there and one that is not.
TEST_F(Gapis08Test, DriveActivityReadsCreateThroughItsPlainAccessor) {
  activity::TQZGDriveActivity service;
  // "new" is an empty object on purpose. It must still yield an object, because its presence alone
  // tells which kind of creation took place.
  Serve(service, R"({"activities":[{"primaryActionDetail":{"create":{"new":{}}}}]})");
  auto query = std::make_unique<activity::TQZQueryDriveActivityRequest>();
  query->SetItemName("items/1");
  const auto response = service.Activity_Query().Body(std::move(query)).Execute();
  EXPECT_THAT(Sent().target, StartsWith("/v2/activity:query"));
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body), R"({"itemName":"items/1"})");
  ASSERT_NE(response, nullptr);
  ASSERT_EQ(response->GetActivities().Count(), 1);
  const auto* detail = response->GetActivities()[0]->GetPrimaryActionDetail();
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->GetCreate(), nullptr);
  EXPECT_NE(detail->GetCreate()->GetNew(), nullptr);
  // A member missing from the JSON reads as null, which lets callers tell the actions apart.
  EXPECT_EQ(detail->GetEdit(), nullptr);
}

// A permission id ".." deleted the file itself ("files/FILE-1/permissions/.." resolved
// to "files/FILE-1/"); a reserved name may keep its slashes but not step out of its place.
TEST_F(Gapis08Test, PathParametersNeverAddressAnotherResource) {
  drive::TQZGDrive drive_service;
  factcheck::TQZGFactCheckTools factcheck_service;
  // An empty id is refused as well, since it would leave the path ending at "permissions/" and
  // name the collection instead of one entry.
  for (const char* permission : {"..", ".", ""}) {
    SCOPED_TRACE(permission);
    Serve(drive_service, "{}");
    ExpectRefusedBeforeSending([&] {
      drive_service.Permissions_Delete().FileId("FILE-1").PermissionId(permission).Execute();
    });
  }
  // Three dots are an ordinary name, not a dot segment, so the check must compare the whole value
  // and not just look for a leading "..". The refused calls sent nothing, which leaves the answer
  // prepared in the loop for this one.
  drive_service.Permissions_Delete().FileId("FILE-1").PermissionId("...").Execute();
  EXPECT_EQ(Sent().method, "DELETE");
  // The target is compared in full, so no further segment or parameter can slip by: the id stands
  // unescaped and the key is the whole query.
  EXPECT_EQ(Sent().target, "/drive/v3/files/FILE-1/permissions/...?key=test-key");

  Serve(factcheck_service, "{}");
  // Resolved step by step, "pages/p1/../.." leads back above "pages", and the name would end up as
  // "other". Keeping slashes must therefore not mean accepting dot segments between them.
  ExpectRefusedBeforeSending(
      [&] { factcheck_service.Pages_Delete().Name("pages/p1/../../other").Execute(); });
  // The same method with a plain name goes through, which shows that the refusal above was due to
  // the dot segments and not to the slash.
  factcheck_service.Pages_Delete().Name("pages/p1").Execute();
  EXPECT_EQ(Sent().target, "/v1alpha1/pages/p1?key=test-key");
}

}  // namespace
}  // namespace qz
