// Typed round trips of gapis07 where its APIs depart from the common pattern: DialogFlow resource
// names that keep their slashes, Discovery paths without a leading "/" and map results, and an
// operation without result.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis07/QZ.Connection.GoogleDialogFlow.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDiscovery.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDns.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace dialogflow = google::dialogflow;
namespace discovery = google::discovery;
namespace dns = google::dns;

using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis07Test = bindings_testing::RoundTripTest;

// Makes a GET without a body and then a POST with one, both addressed by a resource name of
// several segments.
TEST_F(Gapis07Test, DialogFlowResourceNamesKeepTheirSlashes) {
  dialogflow::TQZGDialogFlow service;
  Serve(service, R"({"displayName":"greeting","events":["WELCOME"]})");
  const auto intent =
      service.Projects_Agent_Intents_Get().Name("projects/p/agent/intents/i1").Execute();
  EXPECT_EQ(Sent().method, "GET");
  // The test sets no query parameter, yet a "?" is expected, because the service adds its own,
  // such as the key.
  EXPECT_THAT(Sent().target, StartsWith("/v2beta1/projects/p/agent/intents/i1?"));
  ASSERT_NE(intent, nullptr);
  EXPECT_EQ(intent->GetDisplayName().Value(), "greeting");
  EXPECT_EQ(intent->GetEvents()[0], "WELCOME");

  // Serve has already prepared the service for the first call, so the second answer is queued
  // directly on the server, before the call that consumes it.
  server_.Enqueue(qz::testing::ScriptedResponse::Json(
      R"({"responseId":"r","queryResult":{"queryText":"hi","parameters":{"n":[1,2]}}})"));
  auto request = std::make_unique<dialogflow::TQZGoogleCloudDialogflowV2beta1DetectIntentRequest>();
  // The audio is given as text that is already encoded, and it must reach the body unchanged, as
  // "AAAA".
  request->SetInputAudio("AAAA");
  const auto detected = service.Projects_Agent_Sessions_DetectIntent()
                            .Session("projects/p/agent/sessions/s1")
                            .Body(std::move(request))
                            .Execute();
  EXPECT_EQ(Sent().method, "POST");
  EXPECT_THAT(Sent().target, StartsWith("/v2beta1/projects/p/agent/sessions/s1:detectIntent"));
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body), R"({"inputAudio":"AAAA"})");
  ASSERT_NE(detected, nullptr);
  ASSERT_NE(detected->GetQueryResult(), nullptr);
  // Parameters have no fixed shape, so an entry is handed out as JSON text: the list under "n"
  // comes back as [1,2].
  EXPECT_EQ(detected->GetQueryResult()->GetParameters()["n"].GetJson(), "[1,2]");
}

// Unlike a resource name, a plain parameter must stay within one segment. The slash in "a/b"
// therefore becomes %2F; left as it is, it would split the path into "apis/a/b/v3".
TEST_F(Gapis07Test, DiscoveryPathHasNoLeadingSlashAndEscapesPlainParameters) {
  discovery::TQZGDiscovery service;
  Serve(service, R"({"id":"drive:v3","methods":{"m":{"id":"drive.m","httpMethod":"GET"}},)"
                 R"("features":["dataWrapper"]})");
  const auto description = service.Apis_GetRest().Api("a/b").Version("v3").Execute();
  EXPECT_THAT(Sent().target, StartsWith("/discovery/v1/apis/a%2Fb/v3/rest"));
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->GetId().Value(), "drive:v3");
  // The count is asserted before the lookup, so an unread map ends the test here and not at a null
  // entry.
  ASSERT_EQ(description->GetMethods().Count(), 1);
  EXPECT_EQ(description->GetMethods()["m"]->GetHttpMethod().Value(), "GET");
  EXPECT_EQ(description->GetFeatures()[0], "dataWrapper");
}

// The call is used as a statement with no value, so the request that went out is all there is to
// check.
TEST_F(Gapis07Test, DnsDeleteHasNoResult) {
  dns::TQZGDns service;
  // The body is empty text, not "{}". The call must accept that and not try to parse it as JSON.
  ServeText(service, "");
  service.ManagedZones_Delete().Project("p").ManagedZone("z").ClientOperationId("c").Execute();
  EXPECT_EQ(Sent().method, "DELETE");
  EXPECT_THAT(Sent().target, StartsWith("/dns/v1/projects/p/managedZones/z?"));
  EXPECT_THAT(Sent().target, HasSubstr("clientOperationId=c"));
}

}  // namespace
}  // namespace qz
