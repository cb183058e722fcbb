// Typed round trips of gapis06 where its APIs depart from the common pattern: CustomSearch, which
// has no scope and signs with the API key alone, CloudUserAccounts' path without a leading "/",
// and Container's resource names that keep their slashes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "bindings/google/gapis06/QZ.Connection.GoogleCloudUserAccounts.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleContainer.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleCustomSearch.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace container = google::container;
namespace customsearch = google::customsearch;
namespace useraccounts = google::clouduseraccounts;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

using Gapis06Test = bindings_testing::RoundTripTest;

// Without a scope there is nothing to request a token for, so the key in the query is what
// identifies the caller.
TEST_F(Gapis06Test, CustomSearchHasNoScopeAndSendsTheApiKey) {
  customsearch::TQZGCustomSearch service;
  // Read before Serve prepares the service, so the empty list is that of a freshly built
  // component.
  EXPECT_THAT(service.Scopes(), IsEmpty());
  Serve(service, R"({"items":[{"title":"t","pagemap":{"metatags":[{"og:type":"article"}]}}]})");
  const auto found = service.Search_Cse_List().Cx("engine").Q("c++ modules").Execute();
  // The parameters are matched one by one, so their order in the query is left open.
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/customsearch/v1?"), HasSubstr("cx=engine"),
                                   HasSubstr("key=" + std::string(bindings_testing::kTestApiKey))));
  ASSERT_NE(found, nullptr);
  // The values under "pagemap" have no fixed class. The entry is read back as JSON text, so the
  // nested list and the key "og:type" have to survive unchanged.
  EXPECT_EQ(found->GetItems()[0]->GetPagemap()["metatags"].GetJson(), R"([{"og:type":"article"}])");
}

// Project and operation are separate parameters, each filling a single path segment.
TEST_F(Gapis06Test, CloudUserAccountsPathHasNoLeadingSlash) {
  useraccounts::TQZGCloudUserAccounts service;
  // The id is a quoted 2^53 + 1. Parsing it through a double would give 9007199254740992, so the
  // check below demands an exact 64-bit conversion.
  Serve(service, R"({"id":"9007199254740993","name":"op-1","status":"DONE"})");
  const auto operation =
      service.GlobalAccountsOperations_Get().Project("p").Operation("op-1").Execute();
  EXPECT_THAT(Sent().target,
              StartsWith("/clouduseraccounts/vm_alpha/projects/p/global/operations/op-1"));
  ASSERT_NE(operation, nullptr);
  EXPECT_EQ(operation->GetId().Value(), 9007199254740993);
  EXPECT_EQ(operation->GetName().Value(), "op-1");
}

// The location name spans four path segments but is passed as one value, and "serverConfig" has to
// follow it after a slash.
TEST_F(Gapis06Test, ContainerKeepsTheSlashesOfItsLocationName) {
  container::TQZGContainer service;
  Serve(service, R"({"defaultClusterVersion":"1.16","validNodeVersions":["1.16","1.15"]})");
  const auto config =
      service.Projects_Locations_GetServerConfig().Name("projects/p/locations/l").Execute();
  EXPECT_THAT(Sent().target, StartsWith("/v1/projects/p/locations/l/serverConfig"));
  ASSERT_NE(config, nullptr);
  // The second entry is checked, so the list must keep more than its first element and keep the
  // order.
  EXPECT_EQ(config->GetValidNodeVersions()[1], "1.15");
}

}  // namespace
}  // namespace qz
