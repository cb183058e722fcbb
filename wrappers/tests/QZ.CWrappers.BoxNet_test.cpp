#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bindings/box/QZ.Connection.BoxNet.h"
#include "core/datatypes/rest_service.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/stream.h"
#include "tests/support/temp_dir.h"
#include "wrappers/QZ.CWrappers.BoxNet.h"
#include "wrappers/tests/fake_box.h"
#include "wrappers/tests/fake_listing.h"
#include "wrappers/tests/operation_errors.h"
#include "wrappers/tests/wrapper_on_fake.h"

namespace qz {
namespace {

using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StrEq;
using testing::Text;
using ::testing::ThrowsMessage;

// A Box wrapper signed in with a fixed token, every Box host sent to the fake.
struct BoxFixture {
  BoxFixture() {
    testing::SendToFake(wrapper, box.Address(), {"api.box.com", "upload.box.com"});
    testing::SignInWithToken(wrapper, "client", "refresh");
  }
  std::vector<testing::RecordedRequest> Requests() { return box.Server().Requests(); }
  testing::RecordedRequest Last() { return box.Server().LastRequest(); }

  testing::FakeBox box;
  TQZBoxNetWrapper wrapper;
};

TEST(TQZBoxNetWrapperTest, ListsFolderZeroAndTellsFoldersByTheirType) {
  BoxFixture f;
  const std::string docs = f.box.Add("0", "folder", "Docs");
  f.box.Add("0", "file", "photo.jpg", "JPEG");
  f.box.Add(docs, "file", "inner.txt");
  const TQZCloudFile root = f.wrapper.Root();
  EXPECT_EQ(root.GetName(), "");
  const auto files = root.Files();
  EXPECT_EQ(f.Last().target,
            "/2.0/folders/0/items?fields=name%2Csize%2Ccreated_at%2Cmodified_at&usemarker=true");
  EXPECT_EQ(f.Last().Header("Authorization"), "Bearer token");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_TRUE(files[0].GetIsFolder());
  EXPECT_EQ(files[0].GetMimeType(), "inode/directory");
  EXPECT_EQ(files[0].GetSize(), 0);
  EXPECT_FALSE(files[0].GetHasCreatedAt());
  EXPECT_FALSE(files[1].GetIsFolder());
  EXPECT_EQ(files[1].GetName(), "photo.jpg");
  EXPECT_EQ(files[1].GetMimeType(), "image/jpeg");
  EXPECT_EQ(files[1].GetSize(), 4);
  EXPECT_TRUE(files[1].GetHasCreatedAt());
  EXPECT_EQ(rtl::DecodeDateTime(rtl::LocalToUtc(files[1].GetModifiedAt())).month, 5);
  for (const auto& file : files) EXPECT_EQ(file.GetParent().Data(), root.Data());
  EXPECT_EQ(files[0].Files().size(), 1u);
}

// A folder of more entries than one answer holds listed the first answer only.
TEST(TQZBoxNetWrapperTest, ListsEveryPageByTheMarkerOfTheNext) {
  BoxFixture f;
  std::vector<std::string> ids;
  for (int i = 0; i < 5; ++i)
    ids.push_back(f.box.Add("0", "file", "f" + std::to_string(i) + ".txt"));
  f.box.SetPageSize(2);
  const auto files = f.wrapper.Root().Files();
  ASSERT_EQ(files.size(), 5u);
  EXPECT_EQ(files[4].GetName(), "f4.txt");
  const auto requests = f.box.Server().Requests();
  ASSERT_EQ(requests.size(), 3u);
  for (const auto& request : requests) {
    EXPECT_THAT(request.target, HasSubstr("usemarker=true"));
    EXPECT_THAT(request.target, Not(HasSubstr("offset")));
  }
  EXPECT_THAT(requests[0].target, Not(HasSubstr("&marker=")));
  EXPECT_THAT(requests[1].target, HasSubstr("&marker=m0_" + ids[2]));
  EXPECT_THAT(requests[2].target, HasSubstr("&marker=m0_" + ids[4]));
}

// An item read on one page and deleted before the next made the next start one item later, past
// an item that was there all along (119 of 120 listed, no error).
TEST(TQZBoxNetWrapperTest, AnItemDeletedBetweenPagesMakesNoOtherGoMissing) {
  BoxFixture f;
  const std::string first = f.box.Add("0", "file", "a.txt");
  for (const char* name : {"b.txt", "c.txt", "d.txt"}) f.box.Add("0", "file", name);
  f.box.SetPageSize(2);
  testing::ChangeAfterNextAnswer(f.box.Server(), [&] { f.box.Remove(first); });
  std::vector<std::string> names;
  for (const auto& file : f.wrapper.Root().Files()) names.push_back(file.GetName());
  EXPECT_THAT(names, ElementsAre("a.txt", "b.txt", "c.txt", "d.txt"));
}

// Box numbers files and folders apart, so a folder and a file may share an id; the listing keeps
// both (the fake numbers every item from one counter, so the answer is scripted).
TEST(TQZBoxNetWrapperTest, AFolderAndAFileOfOneIdAreBothListed) {
  BoxFixture f;
  f.box.Server().Enqueue(testing::ScriptedResponse::Json(
      R"({"total_count":2,"entries":[{"type":"folder","id":"5","name":"Docs"},)"
      R"({"type":"file","id":"5","name":"a.txt","size":1}]})"));
  std::vector<std::string> names;
  for (const auto& file : f.wrapper.Root().Files()) names.push_back(file.GetName());
  EXPECT_THAT(names, ElementsAre("Docs", "a.txt"));
}

// A web link (a bookmark) was listed as a 0-byte file, and its Download and Delete went to
// /2.0/files/ with the link's id: at best a 404, and should a file hold that id, that file. A
// listing holds what the wrapper can act on as what it is, folders and files; a web link, an item
// of a kind the wrapper does not know and an item without an id are left out.
TEST(TQZBoxNetWrapperTest, AListingHoldsOnlyFoldersAndFiles) {
  BoxFixture f;
  f.box.Add("0", "web_link", "Bookmark");
  f.box.Add("0", "folder", "Docs");
  f.box.Add("0", "file", "a.txt", "abc");
  std::vector<std::string> names;
  for (const auto& item : f.wrapper.Root().Files()) names.push_back(item.GetName());
  EXPECT_THAT(names, ElementsAre("Docs", "a.txt"));

  f.box.Server().Enqueue(testing::ScriptedResponse::Json(
      R"({"total_count":5,"entries":[)"
      R"({"type":"web_link","id":"7","name":"Site","url":"https://example.com/"},)"
      R"({"type":"file","id":"7","name":"seven.txt","size":3},)"
      R"({"type":"box_note","id":"8","name":"Note"},{"id":"9","name":"untyped"},)"
      R"({"type":"file","name":"no id.txt"}]})"));
  const auto files = f.wrapper.Root().Files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].GetName(), "seven.txt");
}

// Box compares names without regard to case, as Dropbox does.
TEST(TQZBoxNetWrapperTest, NamesMatchWithoutRegardToCase) {
  BoxFixture f;
  f.box.Add("0", "folder", "Ärger");
  const TQZCloudFile folder = f.wrapper.Root().Files().at(0);
  for (const char* name : {"Ärger", "ärger", "ÄRGER"}) EXPECT_TRUE(folder.HasName(name));
  EXPECT_FALSE(folder.HasName("Arger"));
}

TEST(TQZBoxNetWrapperTest, CreatesUploadsAndDownloadsThroughTheRedirect) {
  BoxFixture f;
  const TQZCloudFile docs = f.wrapper.Root().CreateFolder("Docs");
  auto create = f.Last();
  EXPECT_EQ(create.method, "POST");
  EXPECT_EQ(create.target, "/2.0/folders?fields=name%2Csize%2Ccreated_at%2Cmodified_at");
  EXPECT_THAT(create.body, ContainsRegex(R"("name"[[:space:]]*:[[:space:]]*"Docs")"));
  EXPECT_THAT(create.body, ContainsRegex(R"("type"[[:space:]]*:[[:space:]]*"folder",)"
                                         R"([[:space:]]*"id"[[:space:]]*:[[:space:]]*"0")"));
  EXPECT_TRUE(docs.GetIsFolder());

  rtl::MemoryStream content(rtl::Bytes{'h', 'e', 'l', 'l', 'o'});
  const TQZCloudFile file = docs.createFile("notes.txt", content);
  const auto upload = f.Last();
  EXPECT_EQ(upload.target, "/api/2.0/files/content");
  EXPECT_THAT(upload.Header("Content-Type"), HasSubstr("multipart/form-data; boundary="));
  EXPECT_THAT(upload.body, HasSubstr("name=\"attributes\""));
  EXPECT_THAT(upload.body, ContainsRegex(R"("name"[[:space:]]*:[[:space:]]*"notes.txt")"));
  EXPECT_EQ(file.GetName(), "notes.txt");
  EXPECT_EQ(file.GetSize(), 5);
  EXPECT_EQ(file.GetParent().Data(), docs.Data());

  rtl::MemoryStream downloaded;
  file.Download(downloaded);
  EXPECT_EQ(Text(downloaded), "hello");
  const auto requests = f.Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[requests.size() - 2].target, "/2.0/files/" + std::string("101") + "/content");
  EXPECT_EQ(requests.back().target, "/dl/101");
}

TEST(TQZBoxNetWrapperTest, NewVersionSendsNoNameAndRefreshesEveryCopy) {
  BoxFixture f;
  const std::string id = f.box.Add("0", "file", "report.pdf", "v1");
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  const TQZCloudFile copy = file;
  rtl::MemoryStream content(rtl::Bytes{'v', 'e', 'r', '2', '!'});
  file.Upload(content);
  EXPECT_EQ(f.Last().target, "/api/2.0/files/" + id + "/content");
  EXPECT_THAT(f.Last().body, HasSubstr("name=\"attributes\""));
  EXPECT_THAT(f.Last().body, Not(ContainsRegex(R"("name"[[:space:]]*:)")));
  EXPECT_EQ(copy.GetSize(), 5);
  EXPECT_EQ(rtl::DecodeDateTime(rtl::LocalToUtc(copy.GetModifiedAt())).month, 6);
  EXPECT_EQ(f.box.Get(id).content, "ver2!");
}

TEST(TQZBoxNetWrapperTest, DeletesFoldersRecursivelyAndFilesAsFiles) {
  BoxFixture f;
  const std::string folder = f.box.Add("0", "folder", "Old");
  f.box.Add(folder, "file", "inside.txt");
  const std::string file = f.box.Add("0", "file", "a.txt");
  const auto items = f.wrapper.Root().Files();
  items[0].Delete();
  EXPECT_EQ(f.Last().method, "DELETE");
  EXPECT_EQ(f.Last().target, "/2.0/folders/" + folder + "?recursive=true");
  items[1].Delete();
  EXPECT_EQ(f.Last().target, "/2.0/files/" + file);
  EXPECT_FALSE(f.box.Has(folder));
  EXPECT_FALSE(f.box.Has(file));
  EXPECT_EQ(items[1].GetName(), "a.txt");  // the handle keeps its values
}

// A failed delete raised an empty ErrorInfo: calls that answer nothing did not keep the answer.
TEST(TQZBoxNetWrapperTest, AFailedDeleteCarriesTheServicesAnswer) {
  BoxFixture f;
  f.box.Add("0", "folder", "Docs");
  f.box.Add("0", "file", "a.txt", "abc");
  const auto items = f.wrapper.Root().Files();
  const std::string answer =
      R"({"type":"error","status":404,"code":"not_found","message":"Could not find the item"})";
  for (const TQZCloudFile& item : items) {
    SCOPED_TRACE(item.GetName());
    f.box.Server().Enqueue(testing::ScriptedResponse::Json(answer, 404, "Not Found"));
    testing::ExpectFailsWithAnswer([&] { item.Delete(); }, 404, answer);
  }
}

// Box says how long a throttled caller waits in Retry-After alone, and the error kept no header.
TEST(TQZBoxNetWrapperTest, AThrottledCallSaysHowLongToWait) {
  BoxFixture f;
  for (const int status : {429, 503}) {
    SCOPED_TRACE(status);
    testing::ScriptedResponse throttled = testing::ScriptedResponse::Json(
        R"({"type":"error","status":)" + std::to_string(status) + "}", status, "Slow Down");
    throttled.headers.emplace_back("Retry-After", "30");
    f.box.Server().Enqueue(throttled);
    try {
      f.wrapper.Root().Files();
      ADD_FAILURE() << "nothing thrown";
    } catch (const EQZHttpWrapperError& e) {
      EXPECT_EQ(e.StatusCode(), status);
      EXPECT_EQ(e.Header("Retry-After"), "30");
    }
  }
}

TEST(TQZBoxNetWrapperTest, EveryOperationConvertsServiceErrors) {
  BoxFixture f;
  f.box.Add("0", "file", "a.txt", "abc");
  const TQZCloudFile root = f.wrapper.Root();
  const TQZCloudFile file = root.Files()[0];
  f.box.SetFailure(500);
  testing::ExpectEveryStorageOperationFails(root, file, 500);
}

// An upload answered `{}` raised "Index out of bounds", which names nothing the service left
// out; an empty entry list keeps that error, and an entry Box did not call a file gives no handle
// that would send to /files/.
TEST(TQZBoxNetWrapperTest, AnUploadAnswerWithoutTheFileNamesWhatIsMissing) {
  BoxFixture f;
  f.box.Add("0", "file", "a.txt", "abc");
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  rtl::MemoryStream content(rtl::Bytes{'x'});
  struct Row {
    const char* answer;
    const char* message;
  };
  constexpr Row kRows[] = {
      {R"({})", R"(The service sent no usable answer: "entries" is missing.)"},
      {R"({"total_count":0,"entries":[]})", "Index out of bounds"},
      {R"({"total_count":1,"entries":[{"type":"folder","id":"5","name":"a.txt"}]})",
       R"(The service sent no usable answer: "type" is not "file".)"},
      {R"({"total_count":1,"entries":[{"type":"web_link","id":"5","name":"a.txt"}]})",
       R"(The service sent no usable answer: "type" is not "file".)"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.answer);
    for (const auto& [name, operation] : testing::NamedOperations{
             {"create file", [&] { f.wrapper.Root().createFile("b.txt", content); }},
             {"upload", [&] { file.Upload(content); }}}) {
      SCOPED_TRACE(name);
      f.box.Server().Enqueue(testing::ScriptedResponse::Json(row.answer, 201, "Created"));
      EXPECT_THAT(operation, ThrowsMessage<EQZRestWrapperError>(StrEq(row.message)));
      EXPECT_FALSE(file.GetIsFolder());
      EXPECT_EQ(file.GetSize(), 3);
    }
  }
  f.box.SetEmptyUploadAnswer(true);
  EXPECT_THAT([&] { f.wrapper.Root().createFile("c.txt", content); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("Index out of bounds")));
}

// A delete answered 200 by a portal, a gateway or a proxy rather than by Box reported success
// while Box still held the item. Box confirms a delete with 204 alone. A download is the file's
// bytes whatever they are, behind Box's redirect: a file that holds a web page or JSON comes down
// whole over the user's file, as before.
TEST(TQZBoxNetWrapperTest, OnlyBoxsOwnAnswerConfirmsADelete) {
  BoxFixture f;
  const std::string folder_id = f.box.Add("0", "folder", "Old");
  f.box.Add(folder_id, "file", "inside.txt");
  const std::string file_id = f.box.Add("0", "file", "a.txt", "abc");
  const auto items = f.wrapper.Root().Files();
  const TQZCloudFile& folder = items[0];
  const TQZCloudFile& file = items[1];
  testing::ExpectForeignAnswersRefused(
      f.box.Server(),
      {{"delete a folder", [&] { folder.Delete(); }}, {"delete a file", [&] { file.Delete(); }}},
      testing::ForeignAnswers(), true, [&] {
        EXPECT_TRUE(f.box.Has(folder_id));
        EXPECT_TRUE(f.box.Has(file_id));
      });
  for (const testing::ForeignAnswer& row : testing::ForeignAnswers()) {
    SCOPED_TRACE(row.what);
    testing::LocalFile local;
    f.box.Server().Enqueue(
        {302, "Found", {{"Location", f.box.Server().Url("/dl/" + file_id)}}, ""});
    f.box.Server().Enqueue(row.answer);
    file.Download(local.Path());
    local.ExpectHolds(row.answer.body);
  }
  folder.Delete();
  file.Delete();
  EXPECT_FALSE(f.box.Has(folder_id));
  EXPECT_FALSE(f.box.Has(file_id));
}

TEST(TQZBoxNetWrapperTest, FailedDownloadKeepsTheLocalFile) {
  BoxFixture f;
  testing::TempDir dir;
  const std::string id = f.box.Add("0", "file", "a.txt", "remote");
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  const auto target = dir.path() / "a.txt";
  std::ofstream(target) << "local";
  f.box.SetFailure(401);
  EXPECT_THROW(file.Download(target.string()), EQZHttpWrapperError);
  std::stringstream kept;
  kept << std::ifstream(target).rdbuf();
  EXPECT_EQ(kept.str(), "local");
  f.box.SetFailure(0);
  file.Download(target.string());
  std::stringstream fresh;
  fresh << std::ifstream(target).rdbuf();
  EXPECT_EQ(fresh.str(), "remote");
}

// A file uploaded a moment before is not ready to download: Box answers 202 Accepted with
// Retry-After and no content, and the download replaced the user's file with nothing. Only the
// content behind Box's redirect is the file; a 202 raises with its status and Retry-After, and
// the user's file and the caller's stream stay as they were.
TEST(TQZBoxNetWrapperTest, AFileNotReadyYetLeavesTheLocalFileAsItWas) {
  BoxFixture f;
  f.box.Add("0", "file", "a.txt", "remote");
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  testing::LocalFile local;
  rtl::MemoryStream stream;
  for (const auto& [name, download] :
       testing::NamedOperations{{"to a file", [&] { file.Download(local.Path()); }},
                                {"to a stream", [&] { file.Download(stream); }}}) {
    SCOPED_TRACE(name);
    f.box.Server().Enqueue({202, "Accepted", {{"Retry-After", "5"}}, ""});
    try {
      download();
      ADD_FAILURE() << "nothing thrown";
    } catch (const EQZHttpWrapperError& e) {
      EXPECT_STREQ(e.what(), "HTTP 202 Accepted");
      EXPECT_EQ(e.StatusCode(), 202);
      EXPECT_EQ(e.Header("Retry-After"), "5");
    }
    local.ExpectUnchanged();
    EXPECT_EQ(stream.Size(), 0);
  }
  file.Download(local.Path());
  local.ExpectHolds("remote");
  file.Download(stream);
  EXPECT_EQ(Text(stream), "remote");
}

TEST(TQZBoxNetWrapperTest, ExpiredTokenIsRefreshedAndTheNewRefreshTokenKept) {
  testing::LoopbackServer token_server;
  token_server.Enqueue(testing::ScriptedResponse::Json(
      R"({"access_token":"fresh","expires_in":3600,"refresh_token":"next","token_type":"bearer"})"));
  BoxFixture f;
  auto& state = dynamic_cast<boxnet::TQZBoxNetState&>(f.wrapper.Service().State());
  state.SetEndpoints(token_server.Url("/authorize"), token_server.Url("/token"));
  state.SetToken("stale", "single-use", 1.0);  // long expired
  int changes = 0;
  f.wrapper.SetOnTokenChanged([&](TQZRestWrapper& sender) {
    EXPECT_EQ(&sender, &f.wrapper);
    ++changes;
  });
  f.wrapper.Root().Files();
  EXPECT_THAT(token_server.LastRequest().body, HasSubstr("grant_type=refresh_token"));
  EXPECT_THAT(token_server.LastRequest().body, HasSubstr("refresh_token=single-use"));
  EXPECT_EQ(f.Last().Header("Authorization"), "Bearer fresh");
  EXPECT_EQ(f.wrapper.GetRefresh(), "next");
  EXPECT_EQ(changes, 1);
}

TEST(TQZBoxNetWrapperTest, HandlesOutliveTheirWrapperCleanly) {
  TQZCloudFile root = [] {
    TQZBoxNetWrapper wrapper;
    return wrapper.Root();
  }();
  EXPECT_THAT([&] { root.Files(); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("Service has been destroyed.")));
}

TEST(TQZBoxNetWrapperTest, AnswersWithoutAnItemAreRefused) {
  BoxFixture f;
  f.box.Add("0", "file", "a.txt", "abc");
  const TQZCloudFile root = f.wrapper.Root();
  const TQZCloudFile file = root.Files()[0];
  testing::ExpectEveryStorageAnswerRefused(f.box.Server(), root, file);
  rtl::MemoryStream content(rtl::Bytes{'x'});
  testing::ExpectEveryAnswerRefused(
      f.box.Server(),
      {{"list", [&] { root.Files(); }},
       {"upload", [&] { file.Upload(content); }},
       {"create file", [&] { root.createFile("b.txt", content); }}},
      {testing::ScriptedResponse::Json(R"({"total_count":1,"entries":[null]})")});
  f.box.Server().Enqueue(testing::ScriptedResponse::Json(R"({"total_count":0})"));
  EXPECT_TRUE(root.Files().empty());
}

// An accepted answer without the item's values gave a handle named "" with id "", or blanked the
// handle it refreshed (every copy); an upload answered for another file re-pointed the handle to
// that file.
TEST(TQZBoxNetWrapperTest, AnAnswerWithoutTheItemsValuesChangesNoHandle) {
  BoxFixture f;
  f.box.Add("0", "file", "a.txt", "abc");
  const TQZCloudFile root = f.wrapper.Root();
  const TQZCloudFile file = root.Files()[0];
  rtl::MemoryStream content(rtl::Bytes{'x'});
  auto cases = testing::StorageItemCases(root, file, content);
  cases[0].answer = cases[2].answer = R"({"total_count":1,"entries":[{}]})";
  cases.push_back({"upload answered for another file", [&] { file.Upload(content); }, "id",
                   cases[2].shown,
                   R"({"total_count":1,"entries":[{"type":"file","id":"9","name":"b.txt"}]})",
                   "names another item"});
  testing::ExpectEmptyItemAnswersRefused(f.box.Server(), cases);
  file.Upload(content);
  EXPECT_EQ(file.GetName(), "a.txt");
}

}  // namespace
}  // namespace qz
