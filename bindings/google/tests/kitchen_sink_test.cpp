// The generated kitchen-sink unit (tools/bindgen/tests/kitchen_sink.json) against a loopback
// server: every execute form of the pattern (object, none, map, download, upload with and without
// result), bodies, list queries, paths without a leading "/", and the answers that give no object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/kitchensink/QZ.Connection.GoogleKitchenSink.h"
#include "bindings/google/tests/loopback_service.h"
#include "core/datatypes/errors.h"
#include "core/datatypes/value_holder.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"
#include "tests/support/loopback_server.h"

namespace qz::google::kitchensink {
namespace {

using qz::testing::LoopbackServer;
using qz::testing::ScriptedResponse;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Copies the characters of the text into the stream's bytes, so the stream does not depend on the
// string afterwards.
rtl::MemoryStream StreamOf(const std::string& text) {
  return rtl::MemoryStream(rtl::Bytes(text.begin(), text.end()));
}

// Gives each test its own service and server, joined in the constructor. A test queues the
// scripted answer first, then executes the operation, and last inspects what the server recorded.
class KitchenSinkTest : public ::testing::Test {
 protected:
  KitchenSinkTest() { bindings_testing::ServeFrom(sink_, server_); }

  // Declared before the service so that it is built first and destroyed last; the service never
  // outlives the server it is pointed at.
  LoopbackServer server_;
  TQZGKitchenSink sink_;
};

TEST_F(KitchenSinkTest, GetExpandsAReservedNameAndDecodesTheItem) {
  // The answer covers a nested object, a list, a map and a time, plus a property "unknown" that
  // must not keep the rest from being decoded. It leaves out "size", which is checked as having no
  // value below.
  server_.Enqueue(ScriptedResponse::Json(
      R"({"name":"items/a","count":3,"tags":["x","y"],"parent":{"name":"p"},)"
      R"("byKey":{"k":{"count":1}},"updated":"2021-02-03T04:05:06Z","unknown":1})"));
  const std::unique_ptr<TQZItem> item =
      sink_.Items_Get().Name("items/a b").StartIndex(5).Fields("name,count").Execute();

  const auto sent = server_.LastRequest();
  EXPECT_EQ(sent.method, "GET");
  // In this path parameter the slash stays and the blank becomes %20, while the comma in the query
  // value becomes %2C. The key item comes from the API key that ServeFrom sets.
  EXPECT_THAT(sent.target, AllOf(StartsWith("/v1/items/a%20b?"), HasSubstr("start-index=5"),
                                 HasSubstr("fields=name%2Ccount"), HasSubstr("key=test-key")));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetName().Value(), "items/a");
  EXPECT_EQ(item->GetCount().Value(), 3);
  EXPECT_EQ(item->GetTags().Count(), 2);
  EXPECT_EQ(item->GetTags()[1].Value(), "y");
  // Asserted before the parent is read, since a missing nested object would be a null pointer.
  ASSERT_NE(item->GetParent(), nullptr);
  EXPECT_EQ(item->GetParent()->GetName().Value(), "p");
  EXPECT_EQ(item->GetByKey()["k"]->GetCount().Value(), 1);
  EXPECT_TRUE(item->GetUpdated().HasValue());
  EXPECT_FALSE(item->GetSize().HasValue());
}

TEST_F(KitchenSinkTest, UnsetPathParameterFailsBeforeAnythingIsSent) {
  EXPECT_THAT(
      [&] { sink_.Items_Get().Execute(); },
      ThrowsMessage<EQZNullError>(StrEq("Request path parameter \"name\" is not specified.")));
  // The count proves that the check runs before the request goes out, not after a failed exchange.
  EXPECT_EQ(server_.RequestCount(), 0u);
}

// The three answers are used up in the order they were queued: JSON null and text that is not JSON
// both give a null pointer, while a JSON array throws InvalidCast.
TEST_F(KitchenSinkTest, AnswersThatAreNoObjectGiveNoneOrInvalidCast) {
  server_.Enqueue(ScriptedResponse::Json("null"));
  server_.Enqueue(ScriptedResponse::Text(200, "OK", "not JSON"));
  server_.Enqueue(ScriptedResponse::Json("[1,2]"));
  EXPECT_EQ(sink_.Items_Get().Name("a").Execute(), nullptr);
  EXPECT_EQ(sink_.Items_Get().Name("a").Execute(), nullptr);
  EXPECT_THROW(sink_.Items_Get().Name("a").Execute(), rtl::InvalidCast);
}

TEST_F(KitchenSinkTest, CopiesOfARecordShareTheirParameters) {
  auto record = sink_.Items_Get();
  record.Name("first").Fields("name");
  auto copy = record;
  // Changes made through the copy must show when the original executes: "second" replaces "first",
  // and QZNull takes the fields item out of the query altogether.
  copy.Name("second").Fields(QZNull);
  server_.Enqueue(ScriptedResponse::Json("{}"));
  record.Execute();
  EXPECT_THAT(server_.LastRequest().target,
              AllOf(StartsWith("/v1/second?"), Not(HasSubstr("fields="))));
}

// A request that no operation record holds runs through its operation's procedure.
TEST_F(KitchenSinkTest, StandaloneRequestRunsThroughTheExecProcedure) {
  QZRequest request(&sink_, TQZGKitchenSink::TItems_Get::type_node);
  // Parameters are written by position here, not through a typed setter; index 0 is the name, as
  // the request target below confirms.
  QZObject::TData::SetS(request.Data(), 0, "items/a");
  server_.Enqueue(ScriptedResponse::Json(R"({"name":"items/a","count":3})"));
  TQZValueHolder result(TypeOf<TQZItem>(), true);
  request.ExecRequest(&result);
  EXPECT_THAT(server_.LastRequest().target, StartsWith("/v1/items/a?"));
  ASSERT_NE(result.Get<TQZItem>(), nullptr);
  EXPECT_EQ(result.Get<TQZItem>()->GetCount().Value(), 3);

  server_.Enqueue(ScriptedResponse::Json("{}"));
  QZRequest deletion(&sink_, TQZGKitchenSink::TItems_Delete::type_node);
  QZObject::TData::SetS(deletion.Data(), 0, "b");
  // The deletion has no result, so no holder is passed.
  deletion.ExecRequest();
  EXPECT_EQ(server_.LastRequest().method, "DELETE");

  rtl::MemoryStream target;
  server_.Enqueue(ScriptedResponse::Text(200, "OK", "media"));
  QZRequest download(&sink_, TQZGKitchenSink::TItems_GetDownload::type_node);
  QZObject::TData::SetS(download.Data(), 0, "c");
  TQZValueHolder stream(TypeOf<QZDownload>(), true);
  // For a download the holder carries input: it is filled with the target stream before the call,
  // and the media bytes arrive in that stream, which has to live until the call ends.
  stream.Set<QZDownload>(QZDownload(&target));
  download.ExecRequest(&stream);
  EXPECT_EQ(std::string(target.Data().begin(), target.Data().end()), "media");

  // An upload takes the service's upload forms this way too.
  rtl::MemoryStream media = StreamOf("picture");
  QZRequest upload(&sink_, TQZGKitchenSink::TItems_InsertUpload::type_node);
  // The temporary record wraps the request, and its typed setters write into the request's own
  // data. That is why executing the request itself afterwards sends these values.
  TQZGKitchenSink::TItems_InsertUpload(upload).UploadType("media").Folder("f").Data(QZUpload(&media));
  server_.Enqueue(ScriptedResponse::Json(R"({"name":"uploaded"})"));
  TQZValueHolder uploaded(TypeOf<TQZItem>(), true);
  upload.ExecRequest(&uploaded);
  EXPECT_THAT(server_.LastRequest().target,
              AllOf(StartsWith("/upload/sink/v1/folders/f/items?"), HasSubstr("uploadType=media")));
  EXPECT_EQ(server_.LastRequest().body, "picture");
  ASSERT_NE(uploaded.Get<TQZItem>(), nullptr);
  EXPECT_EQ(uploaded.Get<TQZItem>()->GetName().Value(), "uploaded");
}

// The body has just its name set, and just that property is expected in the JSON, so a patch does
// not mention unset properties. The list {a, b} becomes the repeated query item ids=a&ids=b.
TEST_F(KitchenSinkTest, PatchSendsTheBodyAndOneQueryItemPerListElement) {
  auto body = std::make_unique<TQZItem>();
  body->SetName("renamed");
  QZList<QZString> ids;
  ids.Add("a");
  ids.Add("b");
  server_.Enqueue(ScriptedResponse::Json(R"({"name":"renamed"})"));
  // The record takes over the body, so the local pointer is null after this line.
  const auto item = sink_.Items_Patch().ItemId("x").Ids(ids).Body(std::move(body)).Execute();

  const auto sent = server_.LastRequest();
  EXPECT_EQ(sent.method, "PATCH");
  EXPECT_THAT(sent.target, AllOf(StartsWith("/sink/v1/items/x?"), HasSubstr("ids=a&ids=b")));
  EXPECT_THAT(sent.Header("Content-Type"), StartsWith("application/json"));
  EXPECT_EQ(bindings_testing::WithoutBlanks(sent.body), R"({"name":"renamed"})");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetName().Value(), "renamed");
}

// An empty list inside a list went out as null.
TEST_F(KitchenSinkTest, EmptyListInsideAListGoesOutAsAnEmptyArray) {
  // One filled and one empty row show that the empty one keeps its place in the outer array.
  QZList<QZString> row;
  row.Add("a");
  QZList<QZList<QZString>> grid;
  grid.Add(row);
  grid.Add(QZList<QZString>());
  auto body = std::make_unique<TQZItem>();
  body->SetGrid(grid);
  server_.Enqueue(ScriptedResponse::Json("{}"));
  sink_.Items_Patch().ItemId("x").Body(std::move(body)).Execute();
  EXPECT_EQ(bindings_testing::WithoutBlanks(server_.LastRequest().body), R"({"grid":[["a"],[]]})");
}

// Here the slash in the value is encoded as %2F and stays within one path segment, unlike the name
// parameter of Items_Get, which keeps its slashes. The empty 204 answer must not be taken for an
// error.
TEST_F(KitchenSinkTest, DeleteEncodesSlashesOfAPlainReferenceAndReturnsNothing) {
  server_.Enqueue(ScriptedResponse::Text(204, "No Content", ""));
  sink_.Items_Delete().ItemId("a/b").Execute();
  EXPECT_EQ(server_.LastRequest().method, "DELETE");
  EXPECT_THAT(server_.LastRequest().target, StartsWith("/sink/v1/items/a%2Fb?"));
}

TEST_F(KitchenSinkTest, MapResultDecodesEveryKey) {
  server_.Enqueue(ScriptedResponse::Json(R"({"one":"1","two":"2"})"));
  const QZMap<QZString> keys = sink_.Keys_List().Execute();
  EXPECT_THAT(server_.LastRequest().target, StartsWith("/sink/v1/keys?"));
  // Asserted first, so that the lookup by key below runs on a map with the expected entries.
  ASSERT_EQ(keys.Count(), 2);
  EXPECT_EQ(keys["two"].Value(), "2");
}

TEST_F(KitchenSinkTest, DownloadWritesTheAnswerIntoTheTargetStream) {
  server_.Enqueue(ScriptedResponse::Text(200, "OK", "media bytes"));
  rtl::MemoryStream target;
  sink_.Items_GetDownload().ItemId("x").OptionsVersion(2).Execute(QZDownload(&target));
  // The test sets no alt parameter; the download form adds alt=media on its own. OptionsVersion
  // appears in the query under the dotted name options.version.
  EXPECT_THAT(server_.LastRequest().target,
              AllOf(StartsWith("/download/sink/v1/items/x?"), HasSubstr("options.version=2"),
                    HasSubstr("alt=media")));
  EXPECT_EQ(std::string(target.Data().begin(), target.Data().end()), "media bytes");
}

// A QZDownload made without a stream has nowhere to write, and this must be noticed before the
// request is sent.
TEST_F(KitchenSinkTest, DownloadWithoutStreamFailsAndSendsNothing) {
  EXPECT_THAT([&] { sink_.Items_GetDownload().ItemId("x").Execute(QZDownload()); },
              ThrowsMessage<EQZStreamError>(StrEq("Stream not specified")));
  EXPECT_EQ(server_.RequestCount(), 0u);
}

// In the simple form the media is the whole body, without framing, and its MIME type becomes the
// request's Content-Type.
TEST_F(KitchenSinkTest, SimpleUploadSendsTheMediaAsTheBody) {
  rtl::MemoryStream media = StreamOf("picture");
  QZUpload data(&media);
  data.SetMimeType("image/png");
  server_.Enqueue(ScriptedResponse::Json(R"({"name":"uploaded"})"));
  const auto item = sink_.Items_InsertUpload().UploadType("media").Folder("f").Data(data).Execute();

  const auto sent = server_.LastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_THAT(sent.target,
              AllOf(StartsWith("/upload/sink/v1/folders/f/items?"), HasSubstr("uploadType=media")));
  EXPECT_EQ(sent.Header("Content-Type"), "image/png");
  EXPECT_EQ(sent.body, "picture");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetName().Value(), "uploaded");
}

TEST_F(KitchenSinkTest, MultipartUploadSendsMetadataThenMedia) {
  rtl::MemoryStream media = StreamOf("picture");
  QZUpload data(&media);
  data.SetMimeType("image/png");
  auto metadata = std::make_unique<TQZItem>();
  metadata->SetName("meta");
  server_.Enqueue(ScriptedResponse::Json("{}"));
  sink_.Items_InsertUpload()
      .UploadType("multipart")
      .Folder("f")
      .Body(std::move(metadata))
      .Data(data)
      .Execute();

  const auto sent = server_.LastRequest();
  EXPECT_THAT(sent.Header("Content-Type"), StartsWith("multipart/related"));
  // This also removes the line breaks of the multipart framing, so the test looks just at the
  // presence and order of the two contents.
  const std::string body = bindings_testing::WithoutBlanks(sent.body);
  const auto json = body.find(R"({"name":"meta"})");
  const auto picture = body.find("picture");
  // Both positions are asserted as found before they are compared, because npos is the largest
  // value and would make the order check misleading.
  ASSERT_NE(json, std::string::npos);
  ASSERT_NE(picture, std::string::npos);
  EXPECT_LT(json, picture);
}

// Two upload types are refused with different messages. The "chunked" call sets no media, yet the
// error names the upload type.
TEST_F(KitchenSinkTest, ResumableAndUnknownUploadsAreRefusedBeforeSending) {
  rtl::MemoryStream media = StreamOf("picture");
  EXPECT_THAT(
      [&] {
        sink_.Items_InsertUpload().UploadType("resumable").Folder("f").Data(&media).Execute();
      },
      ThrowsMessage<EQZRestError>(StrEq("Resumable uploads are not supported.")));
  EXPECT_THAT([&] { sink_.Media_Upload().UploadType("chunked").ResourceName("r").Execute(); },
              ThrowsMessage<EQZRestError>(StrEq("Unknown upload type: chunked")));
  EXPECT_EQ(server_.RequestCount(), 0u);
}

// The operation has no result, so the answer's text, which is not JSON, does no harm. The slashes
// of the resource name stay as they are in the path.
TEST_F(KitchenSinkTest, UploadWithoutResultHasOnlyTheSimpleForm) {
  rtl::MemoryStream media = StreamOf("bytes");
  server_.Enqueue(ScriptedResponse::Text(200, "OK", "ignored"));
  sink_.Media_Upload().ResourceName("media/a/b").Data(&media).Execute();
  const auto sent = server_.LastRequest();
  // Without upload type the simple upload says so, as the service requires.
  EXPECT_EQ(sent.target, "/upload/v1/media/media/a/b?key=test-key&uploadType=media");
  // No MIME type was set on the upload, so the general binary type is sent.
  EXPECT_EQ(sent.Header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(sent.body, "bytes");

  // This operation has no multipart form. The count stays at 1, from the upload above, so the
  // refused call reached no server.
  EXPECT_THROW(
      sink_.Media_Upload().UploadType("multipart").ResourceName("r").Data(&media).Execute(),
      EQZRestError);
  EXPECT_EQ(server_.RequestCount(), 1u);
}

TEST_F(KitchenSinkTest, ExecProcHandsTheResultToTheHolder) {
  server_.Enqueue(ScriptedResponse::Json(R"({"name":"held"})"));
  auto record = sink_.Items_Get().Name("a");
  TQZValueHolder holder(TypeOf<TQZItem>(), true);
  // Calls the static procedure directly with a record's address; the decoded item is handed over
  // through the holder instead of a return value.
  TQZGKitchenSink::TItems_Get::ExecProc(&record, holder);
  const TQZItem* item = holder.Get<TQZItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetName().Value(), "held");
}

}  // namespace
}  // namespace qz::google::kitchensink
