// The Dropbox operations on the wire: the four request shapes (JSON body, no argument, argument in
// the query, upload) and the four result forms (object or union, list, none, download) on the
// API, content and notification hosts, each pointed at a loopback server of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "bindings/dropbox/QZ.Connection.DropBox.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/stream.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scoped_environment.h"

namespace qz {
namespace {

using testing::LoopbackServer;
using testing::RecordedRequest;
using testing::ScriptedResponse;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

std::string Text(const rtl::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

template <class T>
std::unique_ptr<T> WithPath(std::string_view path) {
  auto arg = std::make_unique<T>();
  arg->SetPath(std::string(path));
  return arg;
}

class DropBoxRequestTest : public ::testing::Test {
 protected:
  DropBoxRequestTest() {
    dropbox_.SetClientId("app-key");
    // A valid token: operations send it and nothing signs in.
    dropbox_.State().SetToken("sl.token", "", rtl::EncodeDate(2200, 1, 1));
    dropbox_.Http().SetHostOverride("api.dropboxapi.com", api_.Url(""));
    dropbox_.Http().SetHostOverride("content.dropboxapi.com", content_.Url(""));
    dropbox_.Http().SetHostOverride("notify.dropboxapi.com", notify_.Url(""));
  }

  // The request line and the headers every operation sends, as the server received them.
  static std::string Head(const LoopbackServer& server, std::string_view request_line) {
    return std::string(request_line) + "\r\nHost: " + server.Host() +
           "\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n"
           "Authorization: Bearer sl.token\r\n";
  }
  static std::string JsonBody(std::string_view json) {
    return "Content-Type: application/json\r\nContent-Length: " + std::to_string(json.size()) +
           "\r\n\r\n" + std::string(json);
  }

  LoopbackServer api_, content_, notify_;
  TQZDropBox dropbox_;
};

TEST_F(DropBoxRequestTest, JsonBodyOnTheApiHostDecodesAnObject) {
  api_.Enqueue(ScriptedResponse::Json(
      R"json({"account_id": "dbid:AAH4f99T0taONIb-OurWxbNQ6ywGRopQngc",
          "name": {"given_name": "Franz", "surname": "Ferdinand", "familiar_name": "Franz",
                   "display_name": "Franz Ferdinand (Personal)", "abbreviated_name": "FF"},
          "email": "franz@dropbox.com", "email_verified": true, "disabled": false,
          "is_teammate": false})json"));
  auto arg = std::make_unique<TQZGetAccountArg>();
  arg->SetAccountId("dbid:AAH4f99T0taONIb-OurWxbNQ6ywGRopQngc");
  std::unique_ptr<TQZBasicAccount> account = dropbox_.GetAccount().Arg(std::move(arg)).Execute();

  const std::string body = R"({ "account_id": "dbid:AAH4f99T0taONIb-OurWxbNQ6ywGRopQngc" })";
  EXPECT_EQ(api_.LastRequest().raw,
            Head(api_, "POST /2/users/get_account HTTP/1.1") + JsonBody(body));
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->GetName()->GetDisplayName().Value(), "Franz Ferdinand (Personal)");
  EXPECT_EQ(account->GetEmailVerified().Value(), true);
  EXPECT_EQ(account->GetIsTeammate().Value(), false);
}

TEST_F(DropBoxRequestTest, NoArgumentSendsNeitherBodyNorQuery) {
  api_.Enqueue(ScriptedResponse::Json(
      R"({"account_id": "dbid:A", "country": "US", "account_type": {".tag": "business"},
          "root_info": {".tag": "team", "root_namespace_id": "3235641", "home_namespace_id": "3",
                        "home_path": "/Franz Ferdinand"}})"));
  std::unique_ptr<TQZFullAccount> account = dropbox_.GetCurrentAccount().Execute();
  EXPECT_EQ(api_.LastRequest().raw,
            Head(api_, "POST /2/users/get_current_account HTTP/1.1") + "Content-Length: 0\r\n\r\n");
  auto* root = dynamic_cast<TQZTeamRootInfo*>(account->GetRootInfo());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetHomePath().Value(), "/Franz Ferdinand");
  EXPECT_TRUE(account->GetAccountType()->GetIsBusiness());

  // Token_Revoke leaves the stored token alone: the next operation sends it again.
  dropbox_.Token_Revoke().Execute();
  EXPECT_EQ(api_.LastRequest().raw,
            Head(api_, "POST /2/auth/token/revoke HTTP/1.1") + "Content-Length: 0\r\n\r\n");
  dropbox_.Templates_ListForUser().Execute();
  EXPECT_EQ(api_.LastRequest().Header("Authorization"), "Bearer sl.token");
}

TEST_F(DropBoxRequestTest, ListResultsAndOperationsWithoutResult) {
  api_.Enqueue(ScriptedResponse::Json(
      R"([{"account_id": "dbid:A", "email": "a@example.com"},
          {"account_id": "dbid:B", "email": "b@example.com"}])"));
  auto arg = std::make_unique<TQZGetAccountBatchArg>();
  QZList<QZString> ids;
  ids.Add(QZString("dbid:A"));
  ids.Add(QZString("dbid:B"));
  arg->SetAccountIds(ids);
  QZList<TQZBasicAccount> accounts = dropbox_.GetAccountBatch().Arg(std::move(arg)).Execute();
  EXPECT_EQ(api_.LastRequest().body, R"({ "account_ids": [ "dbid:A",  "dbid:B" ] })");
  ASSERT_EQ(accounts.Count(), 2);
  EXPECT_EQ(accounts[1]->GetEmail().Value(), "b@example.com");

  api_.Enqueue(ScriptedResponse::Json("null"));
  auto remove = std::make_unique<TQZRemoveTemplateArg>();
  remove->SetTemplateId("ptid:1a5n2i6d3OYEAAAAAAAAAYa");
  dropbox_.Templates_RemoveForUser().Arg(std::move(remove)).Execute();
  const std::string body = R"({ "template_id": "ptid:1a5n2i6d3OYEAAAAAAAAAYa" })";
  EXPECT_EQ(
      api_.LastRequest().raw,
      Head(api_, "POST /2/file_properties/templates/remove_for_user HTTP/1.1") + JsonBody(body));
}

TEST_F(DropBoxRequestTest, AnswersThatAreNotAnObjectGiveNull) {
  api_.Enqueue(ScriptedResponse::Json("null"));
  EXPECT_EQ(dropbox_.GetSpaceUsage().Execute(), nullptr);
  api_.Enqueue(ScriptedResponse::Text(200, "OK", "not json"));
  EXPECT_EQ(dropbox_.GetSpaceUsage().Execute(), nullptr);
  api_.Enqueue(ScriptedResponse::Json("null"));
  EXPECT_EQ(dropbox_.GetAccountBatch().Execute().Count(), 0);
}

TEST_F(DropBoxRequestTest, ArgumentlessJsonAndQueryShapesSendNoArgument) {
  dropbox_.GetMetadata().Execute();
  EXPECT_EQ(api_.LastRequest().raw,
            Head(api_, "POST /2/files/get_metadata HTTP/1.1") + "Content-Length: 0\r\n\r\n");
  rtl::MemoryStream target;
  dropbox_.Download().Execute(QZDownload(&target));
  EXPECT_EQ(content_.LastRequest().target, "/2/files/download");
}

// The long poll takes no authentication, and Dropbox refuses a request to it that
// carries an Authorization header.
TEST_F(DropBoxRequestTest, LongPollGoesToTheNotifyHostWithoutCredentials) {
  notify_.Enqueue(ScriptedResponse::Json(R"({"changes": true, "backoff": 5})"));
  auto arg = std::make_unique<TQZListFolderLongpollArg>();
  arg->SetCursor("ZtkX9_EHj3x7PMkVuFIhwKYXEpwpLwyxp9vMKomUhllil9q7eWiAu");
  arg->SetTimeout(30);
  auto result = dropbox_.ListFolder_Longpoll().Arg(std::move(arg)).Execute();
  const std::string body =
      R"({ "cursor": "ZtkX9_EHj3x7PMkVuFIhwKYXEpwpLwyxp9vMKomUhllil9q7eWiAu",  "timeout": 30 })";
  EXPECT_EQ(notify_.LastRequest().raw,
            "POST /2/files/list_folder/longpoll HTTP/1.1\r\nHost: " + notify_.Host() +
                "\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n" + JsonBody(body));
  EXPECT_EQ(result->GetChanges().Value(), true);
  EXPECT_EQ(result->GetBackoff().Value(), 5);
  EXPECT_EQ(api_.RequestCount(), 0u);

  // Nothing to sign in with and no token: the long poll is sent all the same.
  TQZDropBox signed_out;
  signed_out.Http().SetHostOverride("notify.dropboxapi.com", notify_.Url(""));
  notify_.Enqueue(ScriptedResponse::Json(R"({"changes": false})"));
  EXPECT_EQ(signed_out.ListFolder_Longpoll().Execute()->GetChanges().Value(), false);
  EXPECT_EQ(notify_.LastRequest().Header("Authorization"), "");
  EXPECT_EQ(api_.RequestCount(), 0u);
}

// Dropbox reads its timestamps only as "%Y-%m-%dT%H:%M:%SZ"; they went out with
// milliseconds and the local offset.
TEST_F(DropBoxRequestTest, TimestampsGoOutInUtcWithWholeSeconds) {
  testing::ScopedEnvironment zone("TZ", "Asia/Kolkata");
  const double expires = rtl::UtcToLocal(rtl::EncodeDateTime({2021, 7, 1, 0, 0, 0, 250}));

  api_.Enqueue(ScriptedResponse::Json("null"));
  auto settings = std::make_unique<TQZSharedLinkSettings>();
  settings->SetExpires(expires);
  auto link = WithPath<TQZCreateSharedLinkWithSettingsArg>("/a.txt");
  link->SetSettings(std::move(settings));
  dropbox_.CreateSharedLinkWithSettings().Arg(std::move(link)).Execute();
  EXPECT_EQ(
      api_.LastRequest().raw,
      Head(api_, "POST /2/sharing/create_shared_link_with_settings HTTP/1.1") +
          JsonBody(R"({ "path": "\/a.txt",  "settings": { "expires": "2021-07-01T00:00:00Z" } })"));

  api_.Enqueue(ScriptedResponse::Json("null"));
  auto deadline = std::make_unique<TQZFileRequestDeadline>();
  deadline->SetDeadline(expires + 1.5 / 86400);
  auto request = std::make_unique<TQZCreateFileRequestArgs>();
  request->SetTitle("Photos");
  request->SetDestination("/In");
  request->SetDeadline(std::move(deadline));
  dropbox_.Create().Arg(std::move(request)).Execute();
  EXPECT_EQ(
      api_.LastRequest().body,
      R"({ "title": "Photos",  "destination": "\/In",  "deadline": { "deadline": "2021-07-01T00:00:01Z" } })");

  content_.Enqueue(ScriptedResponse::Json("null"));
  rtl::MemoryStream data(rtl::Bytes{'x'});
  auto commit = WithPath<TQZCommitInfo>("/m.txt");
  commit->SetClientModified(expires);
  dropbox_.Upload().Arg(std::move(commit)).Data(QZUpload(&data)).Execute();
  // { "path": "\/m.txt",  "client_modified": "2021-07-01T00:00:00Z" }, URL-encoded.
  EXPECT_EQ(content_.LastRequest().target,
            "/2/files/"
            "upload?arg=%7B%20%22path%22%3A%20%22%5C%2Fm.txt%22%2C%20%20%22client_modified%22%3A%20"
            "%222021-07-01T00%3A00%3A00Z%22%20%7D");
}

TEST_F(DropBoxRequestTest, DownloadsCarryTheArgumentInTheQuery) {
  content_.Enqueue(ScriptedResponse::Text(200, "OK", "file content"));
  rtl::MemoryStream target;
  dropbox_.Download()
      .Arg(WithPath<TQZDownloadArg>("/Homework/math/Prime Numbers.txt"))
      .Execute(QZDownload(&target));
  // { "path": "\/Homework\/math\/Prime Numbers.txt" }, URL-encoded.
  const std::string query =
      "arg=%7B%20%22path%22%3A%20%22%5C%2FHomework%5C%2Fmath%5C%2FPrime%20Numbers.txt%22%20%7D";
  EXPECT_EQ(content_.LastRequest().raw,
            Head(content_, "POST /2/files/download?" + query + " HTTP/1.1") +
                "Content-Length: 0\r\n\r\n");
  EXPECT_EQ(Text(target.Data()), "file content");

  // The paper download is reached on the API host in the same shape.
  api_.Enqueue(ScriptedResponse::Text(200, "OK", "# Title"));
  rtl::MemoryStream markdown;
  auto exported = std::make_unique<TQZPaperDocExport>();
  exported->SetDocId("uaSvRuxvnkFa12PTkBv5q");
  exported->GetExportFormat()->SetIsMarkdown(true);
  dropbox_.Docs_Download().Arg(std::move(exported)).Execute(QZDownload(&markdown));
  EXPECT_EQ(
      api_.LastRequest().target,
      "/2/paper/docs/download?arg=%7B%20%22doc_id%22%3A%20%22uaSvRuxvnkFa12PTkBv5q%22%2C%20%20"
      "%22export_format%22%3A%20%7B%20%22.tag%22%3A%20%22markdown%22%20%7D%20%7D");
  EXPECT_EQ(Text(markdown.Data()), "# Title");
}

TEST_F(DropBoxRequestTest, DownloadWithoutStreamFailsBeforeSending) {
  EXPECT_THAT([&] { dropbox_.GetThumbnail().Execute(QZDownload()); },
              ThrowsMessage<EQZStreamError>(StrEq("Stream not specified")));
  EXPECT_EQ(content_.RequestCount(), 0u);
}

TEST_F(DropBoxRequestTest, UploadsSendTheStreamWithItsOwnContentType) {
  content_.Enqueue(ScriptedResponse::Json(
      R"({"name": "Matrices.txt", "id": "id:a4ayc_80_OEAAAAAAAAAXw", "size": 5,
          "path_display": "/Homework/math/Matrices.txt", "rev": "a1c10ce0dd78"})"));
  rtl::MemoryStream data(rtl::Bytes{'h', 'e', 'l', 'l', 'o'});
  auto commit = std::make_unique<TQZCommitInfo>();
  commit->SetPath("/m.txt");
  commit->GetMode()->SetIsAdd(true);
  std::unique_ptr<TQZFileMetadata> file =
      dropbox_.Upload().Arg(std::move(commit)).Data(QZUpload(&data)).Execute();
  EXPECT_EQ(
      content_.LastRequest().raw,
      Head(content_,
           "POST "
           "/2/files/upload?arg=%7B%20%22path%22%3A%20%22%5C%2Fm.txt%22%2C%20%20%22mode%22%3A%20"
           "%7B%20%22.tag%22%3A%20%22add%22%20%7D%20%7D HTTP/1.1") +
          "Content-Type: application/octet-stream\r\nContent-Length: 5\r\n\r\nhello");
  EXPECT_EQ(file->GetRev().Value(), "a1c10ce0dd78");

  // An upload with a MIME type of its own is sent with it, and no second Content-Type.
  QZUpload text(&data);
  text.SetMimeType("text/plain");
  api_.Enqueue(ScriptedResponse::Json(R"({"doc_id": "uaSvRuxvnkFa12PTkBv5q", "revision": 1})"));
  auto create = std::make_unique<TQZPaperDocCreateArgs>();
  create->GetImportFormat()->SetIsPlainText(true);
  auto result = dropbox_.Docs_Create().Arg(std::move(create)).Data(text).Execute();
  const RecordedRequest request = api_.LastRequest();
  EXPECT_EQ(request.target,
            "/2/paper/docs/create?arg=%7B%20%22import_format%22%3A%20%7B%20%22.tag%22%3A%20"
            "%22plain_text%22%20%7D%20%7D");
  EXPECT_EQ(request.HeaderValues("Content-Type"), std::vector<std::string>{"text/plain"});
  EXPECT_EQ(request.body, "hello");
  EXPECT_EQ(result->GetRevision().Value(), 1);
}

TEST_F(DropBoxRequestTest, ThumbnailBatchSendsJsonToTheContentHost) {
  content_.Enqueue(ScriptedResponse::Json(
      R"({"entries": [{".tag": "success", "metadata": {"name": "a.jpg", "size": 3},
                       "thumbnail": "iVBORw0KGgo"},
                      {".tag": "failure", "failure": {".tag": "unsupported_extension"}}]})"));
  auto arg = std::make_unique<TQZGetThumbnailBatchArg>();
  auto entry = std::make_unique<TQZThumbnailArg>();
  entry->SetPath("/a.jpg");
  entry->GetSize()->SetIsW64h64(true);
  QZList<TQZThumbnailArg> entries;
  entries.Add(std::move(entry));
  arg->SetEntries(entries);
  auto result = dropbox_.GetThumbnailBatch().Arg(std::move(arg)).Execute();
  const std::string body =
      R"({ "entries": [ { "path": "\/a.jpg",  "size": { ".tag": "w64h64" } } ] })";
  EXPECT_EQ(content_.LastRequest().raw,
            Head(content_, "POST /2/files/get_thumbnail_batch HTTP/1.1") + JsonBody(body));
  ASSERT_EQ(result->GetEntries().Count(), 2);
  EXPECT_EQ(result->GetEntries()[0]->GetSuccess()->GetMetadata()->GetName().Value(), "a.jpg");
  EXPECT_TRUE(result->GetEntries()[1]->GetFailure()->GetIsUnsupportedExtension());
}

TEST_F(DropBoxRequestTest, RejectedStatusRaisesWithTheServiceErrorText) {
  const std::string error =
      R"({"error_summary": "path/not_found/..", "error": {".tag": "path", "path": {".tag": "not_found"}}})";
  api_.Enqueue(ScriptedResponse::Text(409, "Conflict", error));
  try {
    dropbox_.DeleteV2().Arg(WithPath<TQZDeleteArg>("/missing")).Execute();
    FAIL() << "no error";
  } catch (const EQZHttpError& e) {
    EXPECT_EQ(e.StatusCode(), 409);
    EXPECT_EQ(e.ErrorInfo(), error);
  }
}

TEST_F(DropBoxRequestTest, CopiesOfARecordShareTheirParameters) {
  TQZDropBox::TGetMetadata record = dropbox_.GetMetadata();
  TQZDropBox::TGetMetadata copy = record;
  copy.Arg(WithPath<TQZGetMetadataArg>("/shared"));
  api_.Enqueue(ScriptedResponse::Json(R"({".tag": "folder", "name": "shared", "id": "id:1"})"));
  std::unique_ptr<TQZMetadata> metadata = record.Execute();
  EXPECT_EQ(api_.LastRequest().body, R"({ "path": "\/shared" })");
  EXPECT_NE(dynamic_cast<TQZFolderMetadata*>(metadata.get()), nullptr);
}

TEST_F(DropBoxRequestTest, GenericExecutionThroughTheExecProcedure) {
  api_.Enqueue(ScriptedResponse::Json(R"({"used": 1, "allocation": {".tag": "individual",
                                          "allocated": 2}})"));
  QZRequest request(&dropbox_, TQZDropBox::TGetSpaceUsage::type_node);
  TQZValueHolder result(TypeOf<TQZSpaceUsage>(), true);
  request.ExecRequest(&result);
  TQZSpaceUsage* usage = result.Get<TQZSpaceUsage>();
  ASSERT_NE(usage, nullptr);
  EXPECT_EQ(usage->GetUsed().Value(), 1);

  content_.Enqueue(ScriptedResponse::Text(200, "OK", "pdf"));
  rtl::MemoryStream target;
  TQZValueHolder download(TypeOf<QZDownload>(), true);
  download.Set<QZDownload>(QZDownload(&target));
  QZRequest(&dropbox_, TQZDropBox::TGetPreview::type_node).ExecRequest(&download);
  EXPECT_EQ(Text(target.Data()), "pdf");

  // A route without authentication goes out without credentials this way too.
  notify_.Enqueue(ScriptedResponse::Json(R"({"changes": true})"));
  TQZValueHolder poll(TypeOf<TQZListFolderLongpollResult>(), true);
  QZRequest(&dropbox_, TQZDropBox::TListFolder_Longpoll::type_node).ExecRequest(&poll);
  EXPECT_EQ(notify_.LastRequest().Header("Authorization"), "");
  ASSERT_NE(poll.Get<TQZListFolderLongpollResult>(), nullptr);
  EXPECT_EQ(poll.Get<TQZListFolderLongpollResult>()->GetChanges().Value(), true);
}

// Token_FromOauth1 sent the user's token to a route that takes the app's key and secret. Every
// route sends what its definition says: the app's credentials for auth/token/from_oauth1, none
// for files/list_folder/longpoll, the user's token for every other.
TEST_F(DropBoxRequestTest, EveryRouteSendsTheAuthenticationItTakes) {
  dropbox_.SetSecret("app-secret");
  dropbox_.State().SetToken("sl.token", "", rtl::EncodeDate(2200, 1, 1));
  const std::map<std::string, std::string> kNotTheUsers = {
      {"/2/auth/token/from_oauth1", "Basic YXBwLWtleTphcHAtc2VjcmV0"},  // app-key:app-secret
      {"/2/files/list_folder/longpoll", ""},
  };
  std::set<std::string> met;
  for (const auto& operation : dropbox_.ServiceType().Operations()) {
    SCOPED_TRACE(operation.name);
    rtl::MemoryStream target;
    TQZValueHolder result(operation.response != nullptr ? operation.response : TypeOf<QZString>(),
                          true);
    if (operation.response == TypeOf<QZDownload>()) result.Set<QZDownload>(QZDownload(&target));
    std::size_t sent[3] = {api_.RequestCount(), content_.RequestCount(), notify_.RequestCount()};
    try {
      QZRequest(&dropbox_, operation.request).ExecRequest(&result);
    } catch (const std::exception&) {
      // An empty answer that the route's result cannot take: what was sent counts.
    }
    RecordedRequest request;
    int servers = 0;
    for (const LoopbackServer* server : {&api_, &content_, &notify_}) {
      if (server->RequestCount() != sent[servers++]) request = server->LastRequest();
    }
    ASSERT_FALSE(request.target.empty());
    const std::string route = request.target.substr(0, request.target.find('?'));
    const auto other = kNotTheUsers.find(route);
    EXPECT_EQ(request.Header("Authorization"),
              other == kNotTheUsers.end() ? "Bearer sl.token" : other->second)
        << route;
    met.insert(route);
  }
  for (const auto& [route, authorization] : kNotTheUsers) EXPECT_TRUE(met.contains(route)) << route;
}

// A route that takes the app's credentials names the one it lacks, and nothing goes out. An app
// key holding a colon went out in Basic credentials that the service reads as a shorter key and
// a longer secret (the user-id ends at the first colon): it is refused by name too; a colon in
// the secret belongs to the password and goes as it is.
TEST_F(DropBoxRequestTest, AnAppRouteNamesTheCredentialItLacks) {
  struct Row {
    const char* client_id;
    const char* secret;
    const char* error;  // null: sent with the app's key and secret
    const char* authorization = "Basic YXBwLWtleTphcHAtc2VjcmV0";  // app-key:app-secret
  };
  constexpr Row kRows[] = {
      {"app-key", "", "Secret is not specified"},
      {"", "app-secret", "ClientId is not specified"},
      {"app:key", "app-secret",
       "ClientId (the app key) holds a colon, which Basic authentication cannot carry"},
      {"app-key", "app-secret", nullptr},
      {"app-key", "app:secret", nullptr, "Basic YXBwLWtleTphcHA6c2VjcmV0"},  // app-key:app:secret
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string(row.client_id) + ":" + row.secret);
    dropbox_.SetClientId(row.client_id);
    dropbox_.SetSecret(row.secret);
    const std::size_t sent = api_.RequestCount();
    const auto call = [&] {
      dropbox_.Token_FromOauth1().Arg(std::make_unique<TQZTokenFromOAuth1Arg>()).Execute();
    };
    if (row.error != nullptr) {
      EXPECT_THAT(call, ThrowsMessage<EQZRestError>(StrEq(row.error)));
      EXPECT_EQ(api_.RequestCount(), sent);
    } else {
      api_.Enqueue(ScriptedResponse::Json(R"({"oauth2_token": "sl.new"})"));
      call();
      EXPECT_EQ(api_.LastRequest().Header("Authorization"), row.authorization);
    }
  }
}

}  // namespace
}  // namespace qz
