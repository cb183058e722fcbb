// Typed round trips of gapis05 where its APIs depart from the common pattern: CloudSearch's
// multipart media upload under a resource name that keeps its slashes, and CloudTasks' own
// HttpRequest class with a map of headers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis05/QZ.Connection.GoogleCloudSearch.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudTasks.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace cloudsearch = google::cloudsearch;
namespace cloudtasks = google::cloudtasks;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis05Test = bindings_testing::RoundTripTest;

// The upload path puts the resource name straight after "/upload/v1/media/". Escaped slashes would
// give "datasources%2Fd%2Fitems%2Fi" and address something else.
TEST_F(Gapis05Test, CloudSearchMultipartUploadKeepsTheSlashesOfItsResourceName) {
  cloudsearch::TQZGCloudSearch service;
  Serve(service, R"({"resourceName":"datasources/d/items/i"})");
  const QZUpload data = UploadOf("indexed text", "text/plain");
  auto media = std::make_unique<cloudsearch::TQZMedia>();
  // The name is given twice because the two uses are separate: here it is a member of the
  // metadata, while ResourceName on the call fills the path. Each is checked on its own below.
  media->SetResourceName("datasources/d/items/i");
  const auto uploaded = service.Media_Upload2()
                            .UploadType("multipart")
                            .ResourceName("datasources/d/items/i")
                            .Body(std::move(media))
                            .Data(data)
                            .Execute();
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/upload/v1/media/datasources/d/items/i?"),
                                   HasSubstr("uploadType=multipart")));
  // Metadata comes first and the media second, the latter under the content type that the QZUpload
  // carries.
  ExpectMetadataThenMedia(R"({"resourceName":"datasources/d/items/i"})", "text/plain",
                          "indexed text");
  ASSERT_NE(uploaded, nullptr);
  EXPECT_EQ(uploaded->GetResourceName().Value(), "datasources/d/items/i");
}

// Reads a task whose nested HTTP request has the API's own type, which is spelled out below so
// that another class of a similar name would not compile.
TEST_F(Gapis05Test, CloudTasksReadsItsOwnHttpRequestClass) {
  cloudtasks::TQZGCloudTasks service;
  // The adjacent raw strings join into one JSON text, so a cut may fall between two members as
  // long as the comma stays.
  Serve(service, R"({"name":"projects/p/locations/l/queues/q/tasks/t","dispatchCount":2,)"
                 R"("httpRequest":{"url":"https://a.example/","httpMethod":"POST",)"
                 R"("headers":{"X-Id":"1"}}})");
  const auto task = service.Projects_Locations_Queues_Tasks_Get()
                        .Name("projects/p/locations/l/queues/q/tasks/t")
                        .ResponseView("FULL")
                        .Execute();
  // The "?" directly after the task name shows that the whole name is in the path and that
  // responseView went into the query.
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/v2/projects/p/locations/l/queues/q/tasks/t?"),
                                   HasSubstr("responseView=FULL")));
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetDispatchCount().Value(), 2);
  // This is a plain pointer obtained from task, which stays in scope while it is used. It is
  // asserted first because the lines below dereference it.
  cloudtasks::TQZHttpRequest* http = task->GetHttpRequest();
  ASSERT_NE(http, nullptr);
  EXPECT_EQ(http->GetHttpMethod().Value(), "POST");
  // The header name is a map key taken from the JSON as it stands, with its capitals and dash.
  EXPECT_EQ(http->GetHeaders()["X-Id"].Value(), "1");
}

}  // namespace
}  // namespace qz
