// Typed round trips of gapis03 where its APIs depart from the common pattern: BigTableAdmin's
// renamed "create" member with resource names that keep their slashes and map results, BigQuery's
// multipart job upload and snake-case member, and AppState's paths without a leading "/".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis03/QZ.Connection.GoogleAppState.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigQuery.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigTableAdmin.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace appstate = google::appstate;
namespace bigquery = google::bigquery;
namespace bigtable = google::bigtableadmin;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis03Test = bindings_testing::RoundTripTest;

// Sends "create" in a request body and then reads the resulting column family back from the map in
// the answer.
TEST_F(Gapis03Test, BigTableAdminWritesAndReadsCreateThroughItsPlainAccessors) {
  bigtable::TQZGBigTableAdmin service;
  Serve(service, R"({"name":"projects/p/instances/i/tables/t",)"
                 R"("columnFamilies":{"cf1":{"gcRule":{"maxNumVersions":1}}}})");
  // The request is built from the inside out, and each object is moved into its parent. After a
  // move the local pointer is null, so later access has to go through the parent.
  auto family = std::make_unique<bigtable::TQZColumnFamily>();
  auto rule = std::make_unique<bigtable::TQZGcRule>();
  rule->SetMaxNumVersions(1);
  family->SetGcRule(std::move(rule));
  auto modification = std::make_unique<bigtable::TQZModification>();
  modification->SetCreate(std::move(family));
  modification->SetId("cf1");
  // family is already empty here, so this reads the object through the modification and shows that
  // the setter and getter share the same member.
  ASSERT_NE(modification->GetCreate(), nullptr);
  auto request = std::make_unique<bigtable::TQZModifyColumnFamiliesRequest>();
  QZList<bigtable::TQZModification> modifications;
  modifications.Add(std::move(modification));
  request->SetModifications(modifications);

  const auto table = service.Projects_Instances_Tables_ModifyColumnFamilies()
                         .Name("projects/p/instances/i/tables/t")
                         .Body(std::move(request))
                         .Execute();
  EXPECT_EQ(Sent().method, "POST");
  // The whole resource name is one parameter, yet its slashes stay path separators, and
  // ":modifyColumnFamilies" follows it with a plain colon.
  EXPECT_THAT(Sent().target,
              StartsWith("/v2/projects/p/instances/i/tables/t:modifyColumnFamilies"));
  // Blanks are removed first, so the comparison does not depend on how the writer formats JSON.
  // The exact match also shows that members left unset do not appear in the body.
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body),
            R"({"modifications":[{"create":{"gcRule":{"maxNumVersions":1}},"id":"cf1"}]})");
  ASSERT_NE(table, nullptr);
  // The key is checked with an ASSERT, so a missing entry ends the test here instead of reaching
  // the chained pointers on the next line.
  ASSERT_TRUE(table->GetColumnFamilies().ContainsKey("cf1"));
  EXPECT_EQ(table->GetColumnFamilies()["cf1"]->GetGcRule()->GetMaxNumVersions().Value(), 1);
}

// The job travels as JSON metadata and the CSV as media in one request, and the answer is read as
// a job again.
TEST_F(Gapis03Test, BigQueryMultipartJobUploadFramesTheJobThenTheData) {
  bigquery::TQZGBigQuery service;
  Serve(service, R"({"id":"p:j1","user_email":"a@example.com","jobReference":{"jobId":"j1"}})");
  const QZUpload data = UploadOf("1,2\n3,4\n", "text/csv");
  auto job = std::make_unique<bigquery::TQZJob>();
  auto configuration = std::make_unique<bigquery::TQZJobConfiguration>();
  // This is the one value set in the job, so the metadata part must shrink to the nested dryRun
  // member and nothing else.
  configuration->SetDryRun(true);
  job->SetConfiguration(std::move(configuration));
  const auto inserted = service.Jobs_InsertUpload()
                            .UploadType("multipart")
                            .ProjectId("p")
                            .Body(std::move(job))
                            .Data(data)
                            .Execute();
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/upload/bigquery/v2/projects/p/jobs?"),
                                   HasSubstr("uploadType=multipart")));
  // The media text ends in a line break of its own, which belongs to the data and must not be lost
  // to the line breaks that frame the parts.
  ExpectMetadataThenMedia(R"({"configuration":{"dryRun":true}})", "text/csv", "1,2\n3,4\n");
  ASSERT_NE(inserted, nullptr);
  // The JSON name is user_email, but the accessor drops the underscore. If the member were looked
  // up as userEmail, the value would not be found.
  EXPECT_EQ(inserted->GetUserEmail().Value(), "a@example.com");
  EXPECT_EQ(inserted->GetJobReference()->GetJobId().Value(), "j1");
}

// Two calls on the same state: the first returns an object, the second returns nothing that is
// read.
TEST_F(Gapis03Test, AppStatePathsHaveNoLeadingSlash) {
  appstate::TQZGAppState service;
  Serve(service, R"({"stateKey":3,"currentStateVersion":"v2"})");
  // The state key goes into the path and the data version into the query. The request sends "v1"
  // and the answer holds "v2", so the result check cannot pass on an echo of the request.
  const auto cleared = service.States_Clear().StateKey(3).CurrentDataVersion("v1").Execute();
  EXPECT_EQ(Sent().method, "POST");
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/appstate/v1/states/3/clear?"),
                                   HasSubstr("currentDataVersion=v1")));
  ASSERT_NE(cleared, nullptr);
  EXPECT_EQ(cleared->GetCurrentStateVersion().Value(), "v2");

  // The service is already set up by Serve, so only the next answer is added to the server, and
  // this has to happen before Execute. A 204 has no body, so the call must finish without JSON to
  // parse.
  server_.Enqueue(qz::testing::ScriptedResponse::Text(204, "No Content", ""));
  service.States_Delete().StateKey(3).Execute();
  // The target prefix checked next also fits the earlier clear request, so the method is what
  // shows that the delete was sent.
  EXPECT_EQ(Sent().method, "DELETE");
  EXPECT_THAT(Sent().target, StartsWith("/appstate/v1/states/3"));
}

}  // namespace
}  // namespace qz
