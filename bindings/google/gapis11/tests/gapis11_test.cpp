// Typed round trips of gapis11 where its APIs depart from the common pattern: Mail's scope off the
// usual host and its multipart message upload, Mirror's simple-only attachment upload and its
// download, and Logging's own HttpRequest class.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis11/QZ.Connection.GoogleLogging.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleMail.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleMirror.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace logging = google::logging;
namespace mail = google::mail;
namespace mirror = google::mirror;

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::StrEq;

using Gapis11Test = bindings_testing::RoundTripTest;

TEST_F(Gapis11Test, MailAsksForItsScopeOnTheMailHost) {
  mail::TQZGMail service;
  EXPECT_THAT(mail::TQZGMail::GMAIL, StrEq("https://mail.google.com/"));
  EXPECT_THAT(service.Scopes(), ElementsAre("https://mail.google.com/"));
  EXPECT_THAT(mail::TQZGMail::GMAIL_SEND, StrEq("https://www.googleapis.com/auth/gmail.send"));
}

TEST_F(Gapis11Test, MailMultipartUploadFramesTheMessageThenTheRawMail) {
  mail::TQZGMail service;
  Serve(service, R"({"id":"m1","labelIds":["INBOX","UNREAD"],"historyId":"42"})");
  const std::string rfc822 = "From: a@example.com\r\nSubject: hi\r\n\r\nbody\r\n";
  const QZUpload data = UploadOf(rfc822, "message/rfc822");
  auto message = std::make_unique<mail::TQZMessage>();
  QZList<QZString> labels;
  labels.Add("INBOX");
  message->SetLabelIds(labels);
  const auto inserted = service.Users_Messages_InsertUpload()
                            .UploadType("multipart")
                            .UserId("me")
                            .Deleted(false)
                            .Body(std::move(message))
                            .Data(data)
                            .Execute();
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/upload/gmail/v1/users/me/messages?"),
                                   HasSubstr("uploadType=multipart"), HasSubstr("deleted=false")));
  ExpectMetadataThenMedia(R"({"labelIds":["INBOX"]})", "message/rfc822", rfc822);
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(inserted->GetHistoryId().Value(), 42);
  EXPECT_EQ(inserted->GetLabelIds()[1], "UNREAD");
}

TEST_F(Gapis11Test, MirrorAttachmentUploadsSimplyAndDownloads) {
  mirror::TQZGMirror service;
  Serve(service, R"({"id":"at1","contentType":"image/jpeg","isProcessingContent":true})");
  const QZUpload data = UploadOf("jpeg bytes", "image/jpeg");
  const auto attachment = service.Timeline_Attachments_InsertUpload()
                              .UploadType("media")
                              .ItemId("t1")
                              .Data(data)
                              .Execute();
  EXPECT_THAT(Sent().target, StartsWith("/upload/mirror/v1/timeline/t1/attachments?"));
  ExpectMediaOnly("image/jpeg", "jpeg bytes");
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(attachment->GetIsProcessingContent().Value(), true);

  ExpectRefusedBeforeSending([&] {
    service.Timeline_Attachments_InsertUpload()
        .UploadType("multipart")
        .ItemId("t1")
        .Data(data)
        .Execute();
  });

  server_.Enqueue(qz::testing::ScriptedResponse::Text(200, "OK", "jpeg bytes"));
  rtl::MemoryStream downloaded;
  service.Timeline_Attachments_GetDownload().ItemId("t1").AttachmentId("at1").Execute(
      QZDownload(&downloaded));
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/download/mirror/v1/timeline/t1/attachments/at1"),
                                   HasSubstr("alt=media")));
  EXPECT_EQ(TextOf(downloaded), "jpeg bytes");
}

TEST_F(Gapis11Test, LoggingReadsItsOwnHttpRequestClass) {
  logging::TQZGLogging service;
  Serve(service, R"({"entries":[{"logName":"projects/p/logs/l","httpRequest":)"
                 R"({"requestMethod":"GET","status":404,"latency":"0.5s"}}],"nextPageToken":"n"})");
  auto request = std::make_unique<logging::TQZListLogEntriesRequest>();
  request->SetFilter("severity>=ERROR");
  const auto entries = service.Entries_List().Body(std::move(request)).Execute();
  EXPECT_THAT(Sent().target, StartsWith("/v2/entries:list"));
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body), R"({"filter":"severity>=ERROR"})");
  ASSERT_NE(entries, nullptr);
  const logging::TQZHttpRequest* http = entries->GetEntries()[0]->GetHttpRequest();
  ASSERT_NE(http, nullptr);
  EXPECT_EQ(http->GetRequestMethod().Value(), "GET");
  EXPECT_EQ(http->GetStatus().Value(), 404);
  EXPECT_EQ(entries->GetNextPageToken().Value(), "n");
}

}  // namespace
}  // namespace qz
