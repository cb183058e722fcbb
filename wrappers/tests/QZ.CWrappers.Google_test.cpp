#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/datatypes/rest_service.h"
#include "core/http/http_errors.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/stream.h"
#include "wrappers/QZ.CWrappers.Google.h"
#include "wrappers/tests/fake_drive.h"
#include "wrappers/tests/operation_errors.h"
#include "wrappers/tests/wrapper_on_fake.h"

namespace qz {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StrEq;
using testing::Text;
using ::testing::ThrowsMessage;
using Item = testing::FakeDrive::Item;

constexpr char kFolder[] = "application/vnd.google-apps.folder";

// A Drive wrapper with an API key, its host sent to the fake.
struct DriveFixture {
  DriveFixture() {
    testing::SendToFake(wrapper, drive.Address());
    wrapper.SetApiKey("key");
  }
  testing::RecordedRequest Last() { return drive.Server().LastRequest(); }

  testing::FakeDrive drive;
  TQZGDriveWrapper wrapper;
};

TEST(TQZGDriveWrapperTest, RootIsAnUnnamedFolderListedByItsId) {
  DriveFixture f;
  const TQZCloudFile root = f.wrapper.Root();
  EXPECT_EQ(root.GetName(), "");
  EXPECT_TRUE(root.GetIsFolder());
  EXPECT_EQ(root.GetMimeType(), "inode/directory");
  EXPECT_EQ(root.GetSize(), 0);
  EXPECT_FALSE(root.GetHasCreatedAt());
  EXPECT_FALSE(root.GetHasParent());
  EXPECT_TRUE(root.Files().empty());
  const auto request = f.Last();
  EXPECT_EQ(request.method, "GET");
  EXPECT_THAT(request.target,
              HasSubstr("q=%27root%27%20in%20parents%20and%20trashed%20%3D%20false&"));
  EXPECT_THAT(request.target,
              HasSubstr("fields=*%2Cfiles%28id%2Cname%2CmimeType%2Csize%2CcreatedTime%2C"
                        "modifiedTime%29"));
}

// A folder listed only the first page of its items.
TEST(TQZGDriveWrapperTest, ListsEveryPageWithoutTrashAndSizesOnlyFiles) {
  DriveFixture f;
  f.drive.Add(Item{"Docs", kFolder, "root"});
  f.drive.Add(Item{"Plan", "application/vnd.google-apps.document", "root"});
  Item photo{"photo.jpg", "image/jpeg", "root", "JPEG"};
  photo.has_created = false;
  f.drive.Add(photo);
  Item trashed{"old.txt", "text/plain", "root", "x"};
  trashed.trashed = true;
  f.drive.Add(trashed);
  f.drive.Add(Item{"later.txt", "text/plain", "root", "y"});
  f.drive.SetPageSize(3);

  const TQZCloudFile root = f.wrapper.Root();
  const auto files = root.Files();
  const auto requests = f.drive.Server().Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_THAT(requests[0].target, Not(HasSubstr("pageToken")));
  EXPECT_THAT(requests[1].target, HasSubstr("pageToken=p3"));
  EXPECT_THAT(requests[1].target, HasSubstr("q=%27root%27"));
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[3].GetName(), "later.txt");
  EXPECT_TRUE(files[0].GetIsFolder());
  EXPECT_EQ(files[0].GetSize(), 0);
  EXPECT_FALSE(files[1].GetIsFolder());
  EXPECT_EQ(files[1].GetMimeType(), "application/vnd.google-apps.document");
  EXPECT_EQ(files[1].GetSize(), 0);
  EXPECT_EQ(files[2].GetName(), "photo.jpg");
  EXPECT_EQ(files[2].GetSize(), 4);
  EXPECT_FALSE(files[2].GetHasCreatedAt());
  EXPECT_TRUE(files[2].GetHasModifiedAt());
  EXPECT_TRUE(files[1].GetHasCreatedAt());
  for (const auto& file : files) EXPECT_EQ(file.GetParent().Data(), root.Data());
}

// A service whose page tokens come round again would be asked for the same pages without end.
TEST(TQZGDriveWrapperTest, AListingWhosePageTokensComeRoundEndsWithAnError) {
  DriveFixture f;
  for (const char* next : {"a", "b", "a"}) {
    f.drive.Server().Enqueue(testing::ScriptedResponse::Json(
        std::string(R"({"kind":"drive#fileList","nextPageToken":")") + next +
        R"(","files":[{"id":"x","name":"x.txt","mimeType":"text/plain"}]})"));
  }
  EXPECT_THAT([&] { f.wrapper.Root().Files(); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("The service sent no usable answer.")));
  EXPECT_EQ(f.drive.Server().RequestCount(), 3u);
}

// Google Drive, unlike Dropbox and Box, tells names apart by their letters' case.
TEST(TQZGDriveWrapperTest, NamesMatchLetterForLetter) {
  DriveFixture f;
  f.drive.Add(Item{"Photos", kFolder, "root"});
  const TQZCloudFile folder = f.wrapper.Root().Files().at(0);
  EXPECT_TRUE(folder.HasName("Photos"));
  EXPECT_FALSE(folder.HasName("photos"));
  EXPECT_FALSE(folder.HasName("PHOTOS"));
}

TEST(TQZGDriveWrapperTest, CreatesFoldersAndFilesAndDownloadsThem) {
  DriveFixture f;
  const TQZCloudFile docs = f.wrapper.Root().CreateFolder("Docs");
  const auto create = f.Last();
  EXPECT_EQ(create.method, "POST");
  EXPECT_THAT(create.target, HasSubstr("fields=id%2Cname%2CmimeType%2Csize%2CcreatedTime%2C"));
  EXPECT_TRUE(docs.GetIsFolder());
  EXPECT_EQ(f.drive.Get("id100").parent, "root");
  EXPECT_EQ(f.drive.Get("id100").name, "Docs");

  for (const auto& [name, type] : std::vector<std::pair<std::string, std::string>>{
           {"notes.txt", "text/plain"}, {"data.qzx", "application/octet-stream"}}) {
    SCOPED_TRACE(name);
    rtl::MemoryStream content(rtl::Bytes{'h', 'e', 'l', 'l', 'o'});
    const TQZCloudFile file = docs.createFile(name, content);
    EXPECT_THAT(f.Last().target, HasSubstr("uploadType=multipart"));
    EXPECT_EQ(file.GetName(), name);
    EXPECT_EQ(file.GetMimeType(), type);
    EXPECT_EQ(file.GetSize(), 5);
    EXPECT_EQ(file.GetParent().Data(), docs.Data());
    rtl::MemoryStream downloaded;
    file.Download(downloaded);
    EXPECT_EQ(Text(downloaded), "hello");
  }
  EXPECT_EQ(docs.Files().size(), 2u);
}

TEST(TQZGDriveWrapperTest, UploadKeepsTheIdAndRefreshesEveryCopy) {
  DriveFixture f;
  const std::string id = f.drive.Add(Item{"report.pdf", "application/pdf", "root", "v1"});
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  const TQZCloudFile copy = file;
  rtl::MemoryStream content(rtl::Bytes{'v', 'e', 'r', '2', '!'});
  file.Upload(content);
  const auto upload = f.Last();
  EXPECT_EQ(upload.method, "PATCH");
  EXPECT_THAT(upload.target, HasSubstr("/upload/drive/v3/files/" + id + "?"));
  EXPECT_THAT(upload.target, HasSubstr("uploadType=media"));
  EXPECT_EQ(upload.body, "ver2!");
  EXPECT_EQ(upload.HeaderValues("Content-Type"), std::vector<std::string>{"application/pdf"});
  EXPECT_EQ(copy.GetSize(), 5);
  EXPECT_EQ(rtl::DecodeDateTime(rtl::LocalToUtc(copy.GetModifiedAt())).month, 6);
  EXPECT_EQ(f.drive.Get(id).content, "ver2!");
}

// Replacing a file's content sent no Content-Type.
TEST(TQZGDriveWrapperTest, UploadWithoutAKnownTypeSendsOctetStream) {
  DriveFixture f;
  f.drive.Add(Item{"blob", "", "root", "v1"});
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  rtl::MemoryStream content(rtl::Bytes{'v', '2'});
  file.Upload(content);
  EXPECT_EQ(f.Last().Header("Content-Type"), "application/octet-stream");
}

TEST(TQZGDriveWrapperTest, DeletesByIdAndKeepsTheHandlesValues) {
  DriveFixture f;
  const std::string id = f.drive.Add(Item{"a.txt", "text/plain", "root", "abc"});
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  file.Delete();
  EXPECT_EQ(f.Last().method, "DELETE");
  EXPECT_THAT(f.Last().target, HasSubstr("/drive/v3/files/" + id));
  EXPECT_FALSE(f.drive.Has(id));
  EXPECT_EQ(file.GetName(), "a.txt");
}

// A delete answered 200 by a portal, a gateway or a proxy rather than by Drive reported success
// while Drive still held the file. Drive confirms a delete with 204 alone. A download, by
// contrast, is the file's bytes whatever they are: a file that holds a web page or JSON comes
// down whole over the user's file, as before.
TEST(TQZGDriveWrapperTest, OnlyDrivesOwnAnswerConfirmsADelete) {
  DriveFixture f;
  const std::string id = f.drive.Add(Item{"a.txt", "text/plain", "root", "abc"});
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  testing::ExpectForeignAnswersRefused(f.drive.Server(), {{"delete", [&] { file.Delete(); }}},
                                       testing::ForeignAnswers(), true, [&] {
                                         EXPECT_TRUE(f.drive.Has(id));
                                         EXPECT_EQ(file.GetName(), "a.txt");
                                       });
  for (const testing::ForeignAnswer& row : testing::ForeignAnswers()) {
    SCOPED_TRACE(row.what);
    testing::LocalFile local;
    f.drive.Server().Enqueue(row.answer);
    file.Download(local.Path());
    local.ExpectHolds(row.answer.body);
  }
  file.Delete();
  EXPECT_FALSE(f.drive.Has(id));
}

// Drive gives a file's content with 200 alone. A download took any 2xx: a proxy's 204 replaced the
// user's file with nothing, a transforming proxy's 203 with what it made of the file.
TEST(TQZGDriveWrapperTest, ADownloadTakesOnlyDrivesOwnAnswer) {
  DriveFixture f;
  f.drive.Add(Item{"a.txt", "text/plain", "root", "remote"});
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  const testing::ScriptedResponse kRows[] = {
      {202, "Accepted", {}, ""},
      {203, "Non-Authoritative Information", {}, "transformed"},
      {204, "No Content", {}, ""},
  };
  testing::LocalFile local;
  for (const testing::ScriptedResponse& row : kRows) {
    SCOPED_TRACE(row.status);
    f.drive.Server().Enqueue(row);
    try {
      file.Download(local.Path());
      ADD_FAILURE() << "nothing thrown";
    } catch (const EQZHttpWrapperError& e) {
      EXPECT_EQ(e.StatusCode(), row.status);
      EXPECT_EQ(std::string(e.what()), "HTTP " + std::to_string(row.status) + " " + row.reason);
    }
    local.ExpectUnchanged();
  }
  file.Download(local.Path());
  local.ExpectHolds("remote");
}

// A failed delete raised an empty ErrorInfo: calls that answer nothing did not keep the answer.
TEST(TQZGDriveWrapperTest, AFailedDeleteCarriesTheServicesAnswer) {
  DriveFixture f;
  f.drive.Add(Item{"a.txt", "text/plain", "root", "abc"});
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  const std::string answer =
      R"({"error":{"code":404,"message":"File not found: id100.","errors":[{"reason":"notFound"}]}})";
  f.drive.Server().Enqueue(testing::ScriptedResponse::Json(answer, 404, "Not Found"));
  testing::ExpectFailsWithAnswer([&] { file.Delete(); }, 404, answer);
}

// A download cut short raised EQZHttpWrapperError with status 200 "OK", which code that checks
// the status takes for success.
TEST(TQZGDriveWrapperTest, ATransferCutShortRaisesTheTransportFailure) {
  DriveFixture f;
  f.drive.Add(Item{"a.txt", "text/plain", "root", "abc"});
  const TQZCloudFile root = f.wrapper.Root();
  const TQZCloudFile file = root.Files()[0];
  rtl::MemoryStream target;
  const testing::NamedOperations operations = {{"download", [&] { file.Download(target); }},
                                               {"list", [&] { root.Files(); }}};
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    testing::ScriptedResponse cut = testing::ScriptedResponse::Json(std::string(14, ' '));
    cut.fault = testing::ScriptedResponse::Fault::kCloseMidBody;  // 7 of 14 bytes
    f.drive.Server().Enqueue(cut);
    try {
      operation();
      ADD_FAILURE() << "nothing thrown";
    } catch (const EQZHttpWrapperError& e) {
      ADD_FAILURE() << "converted: " << e.what();
    } catch (const EQZHttpError& e) {
      EXPECT_EQ(e.StatusCode(), 200);  // the core's form of a failure after an answer began
      EXPECT_THAT(e.ErrorInfo(), HasSubstr("transfer closed"));
    }
  }
}

TEST(TQZGDriveWrapperTest, EveryOperationConvertsServiceErrors) {
  DriveFixture f;
  f.drive.Add(Item{"a.txt", "text/plain", "root", "abc"});
  const TQZCloudFile root = f.wrapper.Root();
  const TQZCloudFile file = root.Files()[0];
  f.drive.SetFailure(500);
  testing::ExpectEveryStorageOperationFails(root, file, 500);
}

TEST(TQZGDriveWrapperTest, AnswersWithoutAFileAreRefused) {
  DriveFixture f;
  f.drive.Add(Item{"a.txt", "text/plain", "root", "abc"});
  const TQZCloudFile root = f.wrapper.Root();
  const TQZCloudFile file = root.Files()[0];
  testing::ExpectEveryStorageAnswerRefused(f.drive.Server(), root, file);
  testing::ExpectEveryAnswerRefused(f.drive.Server(), {{"list", [&] { root.Files(); }}},
                                    {testing::ScriptedResponse::Json(R"({"files":[null]})")});
  f.drive.Server().Enqueue(testing::ScriptedResponse::Json("{}"));
  EXPECT_TRUE(root.Files().empty());  // Drive leaves out an empty list
  // A file without its id, which no operation could address, is left out.
  f.drive.Server().Enqueue(testing::ScriptedResponse::Json(
      R"({"files":[{"name":"no id.txt","mimeType":"text/plain"}]})"));
  EXPECT_TRUE(root.Files().empty());
}

// An accepted answer without the file's values (a `200 {}` of a proxy) gave a handle named ""
// with id "", or blanked the handle it refreshed (every copy), and the next call failed on the
// empty id; an upload answered for another file (a proxy's answer to another request) re-pointed
// the handle to that file, which its next Delete would have removed.
TEST(TQZGDriveWrapperTest, AnAnswerWithoutTheFilesValuesChangesNoHandle) {
  DriveFixture f;
  f.drive.Add(Item{"a.txt", "text/plain", "root", "abc"});
  const TQZCloudFile root = f.wrapper.Root();
  const TQZCloudFile file = root.Files()[0];
  rtl::MemoryStream content(rtl::Bytes{'x'});
  auto cases = testing::StorageItemCases(root, file, content);
  cases.push_back({"upload", [&] { file.Upload(content); }, "name", [&] { return file.GetName(); },
                   R"({"id":"x"})"});
  cases.push_back({"upload answered for another file", [&] { file.Upload(content); }, "id",
                   cases[2].shown, R"({"id":"other","name":"b.txt","mimeType":"text/plain"})",
                   "names another item"});
  testing::ExpectEmptyItemAnswersRefused(f.drive.Server(), cases);
  file.Upload(content);  // still the file's own id
  EXPECT_EQ(file.GetName(), "a.txt");
}

}  // namespace
}  // namespace qz
