// Typed round trips of gapis14 where its APIs depart from the common pattern: Script's scopes off
// the usual host and its any-valued results, ReplicaPool's path without a leading "/", and
// SearchConsole's site URL sent as one escaped path segment by an operation without result.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis14/QZ.Connection.GoogleReplicaPool.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleScript.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleSearchConsole.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace replicapool = google::replicapool;
namespace script = google::script;
namespace searchconsole = google::searchconsole;

using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::StrEq;

using Gapis14Test = bindings_testing::RoundTripTest;

TEST_F(Gapis14Test, ScriptScopesLieOffTheUsualHost) {
  script::TQZGScript service;
  EXPECT_THAT(script::TQZGScript::SCRIPT, StrEq("https://mail.google.com/"));
  EXPECT_THAT(script::TQZGScript::CALENDAR_FEEDS, StrEq("https://www.google.com/calendar/feeds"));
  EXPECT_THAT(script::TQZGScript::M8_FEEDS, StrEq("https://www.google.com/m8/feeds"));
  EXPECT_THAT(service.Scopes(), ElementsAre("https://mail.google.com/"));
}

TEST_F(Gapis14Test, ScriptRunSendsAnyValuedParametersAndReadsAnyValuedResults) {
  script::TQZGScript service;
  Serve(service, R"({"done":true,"response":{"result":{"sum":3}},)"
                 R"("error":{"code":3,"details":[{"errorMessage":"x"}]}})");
  auto run = std::make_unique<script::TQZExecutionRequest>();
  run->SetFunction("add");
  run->SetDevMode(true);
  const auto operation = service.Scripts_Run().ScriptId("s1").Body(std::move(run)).Execute();
  EXPECT_EQ(Sent().method, "POST");
  EXPECT_THAT(Sent().target, StartsWith("/v1/scripts/s1:run"));
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body), R"({"function":"add","devMode":true})");
  ASSERT_NE(operation, nullptr);
  EXPECT_EQ(operation->GetResponse()["result"].GetJson(), R"({"sum":3})");
  ASSERT_NE(operation->GetError(), nullptr);
  EXPECT_EQ(operation->GetError()->GetDetails()[0]["errorMessage"].GetJson(), R"("x")");
}

TEST_F(Gapis14Test, ReplicaPoolPathHasNoLeadingSlash) {
  replicapool::TQZGReplicaPool service;
  Serve(service, R"({"name":"m1","id":"9007199254740993","targetPools":["a","b"]})");
  const auto manager = service.InstanceGroupManagers_Get()
                           .Project("p")
                           .Zone("us-central1-a")
                           .InstanceGroupManager("m1")
                           .Execute();
  EXPECT_THAT(Sent().target, StartsWith("/replicapool/v1beta2/projects/p/zones/us-central1-a/"
                                        "instanceGroupManagers/m1"));
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetId().Value(), 9007199254740993);
  EXPECT_EQ(manager->GetTargetPools()[1], "b");
}

TEST_F(Gapis14Test, SearchConsoleEscapesTheSiteUrlAsOneSegment) {
  searchconsole::TQZGSearchConsole service;
  ServeText(service, "");
  service.Webmasters_Sitemaps_Submit()
      .SiteUrl("https://a.example/")
      .Feedpath("https://a.example/sitemap.xml")
      .Execute();
  EXPECT_EQ(Sent().method, "PUT");
  EXPECT_THAT(Sent().target, StartsWith("/webmasters/v3/sites/https%3A%2F%2Fa.example%2F/sitemaps/"
                                        "https%3A%2F%2Fa.example%2Fsitemap.xml"));
}

}  // namespace
}  // namespace qz
