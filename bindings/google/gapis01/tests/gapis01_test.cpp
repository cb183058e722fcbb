// One typed round trip per API of gapis01 against a loopback server, and the points where the
// APIs depart from the common pattern: resource names that keep their slashes, paths without a
// leading "/", members-less results, maps of any-values, a download, operations without result and
// a body parameter that stands before the last query parameter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis01/QZ.Connection.GoogleAbusiveExperienceReport.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAcceleratedMobilePageUrl.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAccessApproval.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAccessContextManager.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExchangeBuyer.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExchangeBuyer2.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExchangeSeller.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExperienceReport.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdMob.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdmin.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace abusive = google::abusiveexperiencereport;
namespace amp = google::acceleratedmobilepageurl;
namespace approval = google::accessapproval;
namespace acm = google::accesscontextmanager;
namespace buyer = google::adexchangebuyer;
namespace buyer2 = google::adexchangebuyer2;
namespace seller = google::adexchangeseller;
namespace experience = google::adexperiencereport;
namespace admob = google::admob;
namespace admin = google::admin;

using qz::testing::ScriptedResponse;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis01Test = bindings_testing::RoundTripTest;

TEST_F(Gapis01Test, AbusiveExperienceReportSiteKeepsTheSlashOfItsName) {
  abusive::TQZGAbusiveExperienceReport service;
  // The answer leaves out filterStatus, so the last check can show that an absent member reads as
  // having no value.
  Serve(service, R"({"reviewedSite":"example.com","underReview":true,)"
                 R"("lastChangeTime":"2021-02-03T04:05:06Z"})");
  const auto summary = service.Sites_Get().Name("sites/example.com").Execute();
  EXPECT_EQ(Sent().method, "GET");
  // The slash inside the name must not become %2F. The "?" closing the prefix pins the end of the
  // path, while the query parameters after it are left open.
  EXPECT_THAT(Sent().target, StartsWith("/v1/sites/example.com?"));
  // A fatal assertion, because the lines below dereference the pointer.
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->GetReviewedSite().Value(), "example.com");
  EXPECT_EQ(summary->GetUnderReview().Value(), true);
  EXPECT_TRUE(summary->GetLastChangeTime().HasValue());
  EXPECT_FALSE(summary->GetFilterStatus().HasValue());
}

TEST_F(Gapis01Test, AcceleratedMobilePageUrlPostsItsBodyAsParameterZero) {
  amp::TQZGAcceleratedMobilePageUrl service;
  Serve(service,
        R"({"ampUrls":[{"originalUrl":"https://a.example/","ampUrl":"https://a.example/amp"}]})");
  // The request is handed over by std::move, so it has to be filled in completely before the call.
  auto request = std::make_unique<amp::TQZBatchGetAmpUrlsRequest>();
  QZList<QZString> urls;
  urls.Add("https://a.example/");
  request->SetUrls(urls);
  request->SetLookupStrategy("FETCH_LIVE_DOC");
  const auto response = service.AmpUrls_BatchGet().Body(std::move(request)).Execute();
  EXPECT_EQ(Sent().method, "POST");
  EXPECT_THAT(Sent().target, StartsWith("/v1/ampUrls:batchGet?"));
  // The members are not written in the order of the setter calls: urls was set first, yet
  // lookupStrategy leads. Blanks are taken out so that the comparison does not depend on the
  // writer's spacing.
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body),
            R"({"lookupStrategy":"FETCH_LIVE_DOC","urls":["https://a.example/"]})");
  ASSERT_NE(response, nullptr);
  ASSERT_EQ(response->GetAmpUrls().Count(), 1);
  EXPECT_EQ(response->GetAmpUrls()[0]->GetAmpUrl().Value(), "https://a.example/amp");
}

TEST_F(Gapis01Test, AccessApprovalApprovesAndDeletesIntoAnEmptyObject) {
  approval::TQZGAccessApproval service;
  // ElementsAre also fails on an extra scope, so this fixes the complete default list.
  EXPECT_THAT(service.Scopes(), ElementsAre(approval::TQZGAccessApproval::CLOUD_PLATFORM));
  Serve(service, R"({"name":"projects/p/approvalRequests/r","approve":{}})");
  const auto approved = service.Projects_ApprovalRequests_Approve()
                            .Name("projects/p/approvalRequests/r")
                            .Body(std::make_unique<approval::TQZApproveApprovalRequestMessage>())
                            .Execute();
  // The ":approve" suffix follows the expanded name directly, with neither its colon nor the
  // slashes of the name escaped.
  EXPECT_THAT(Sent().target, StartsWith("/v1/projects/p/approvalRequests/r:approve?"));
  // A message with no member set still sends an empty JSON object, not an empty body.
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body), "{}");
  ASSERT_NE(approved, nullptr);
  // The "approve":{} of the answer has no members, but it must still give an object, which tells
  // it apart from a missing one.
  EXPECT_NE(approved->GetApprove(), nullptr);

  // The second call needs an answer of its own, queued before it is sent. Its member is unknown to
  // the result type and must not make reading fail; the caller still gets an object.
  server_.Enqueue(ScriptedResponse::Json(R"({"ignored":1})"));
  const auto empty = service.Projects_DeleteAccessApprovalSettings()
                         .Name("projects/p/accessApprovalSettings")
                         .Execute();
  EXPECT_EQ(Sent().method, "DELETE");
  EXPECT_NE(empty, nullptr);
}

TEST_F(Gapis01Test, AccessContextManagerKeepsOperationMetadataAsAnyValues) {
  acm::TQZGAccessContextManager service;
  // The metadata mixes a string with an array, and details is a list of maps, so the values have
  // no common type and are compared below as JSON text.
  Serve(service, R"({"name":"operations/o","done":true,"metadata":{"@type":"t","n":[1,2]},)"
                 R"("error":{"code":3,"details":[{"reason":{"x":1}}]}})");
  const auto operation = service.Operations_Get().Name("operations/o").Execute();
  EXPECT_THAT(Sent().target, StartsWith("/v1/operations/o?"));
  ASSERT_NE(operation, nullptr);
  EXPECT_EQ(operation->GetMetadata()["n"].GetJson(), "[1,2]");
  ASSERT_NE(operation->GetError(), nullptr);
  // Goes through three levels: the first entry of details, its "reason" key, then the nested
  // object {"x":1}, which must come back whole.
  EXPECT_EQ(operation->GetError()->GetDetails()[0]["reason"].GetJson(), R"({"x":1})");

  server_.Enqueue(ScriptedResponse::Json(R"({"accessPolicies":[{"name":"accessPolicies/1"}]})"));
  const auto policies = service.AccessPolicies_List().Parent("organizations/1").Execute();
  // Here the resource name is a query parameter and not part of the path, so its slash is escaped:
  // "organizations/1" is sent as organizations%2F1.
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/v1/accessPolicies?"), HasSubstr("parent=organizations%2F1")));
  EXPECT_EQ(policies->GetAccessPolicies()[0]->GetName().Value(), "accessPolicies/1");
}

TEST_F(Gapis01Test, AdExchangeBuyerPathsHaveNoLeadingSlash) {
  buyer::TQZGAdExchangeBuyer service;
  Serve(service, R"({"id":7,"maximumActiveCreatives":3})");
  // Fields("id") asks for a partial answer, but the loopback server sends its scripted text
  // regardless, so maximumActiveCreatives can still be checked.
  const auto account = service.Accounts_Get().Id(7).Fields("id").Execute();
  // Exactly one "/" must stand between the host and a path that is declared without one.
  EXPECT_THAT(Sent().target, StartsWith("/adexchangebuyer/v1.4/accounts/7?"));
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->GetMaximumActiveCreatives().Value(), 3);

  // A 204 answer has an empty body, so a call without a result must finish without trying to read
  // JSON from it.
  server_.Enqueue(ScriptedResponse::Text(204, "No Content", ""));
  service.Creatives_AddDeal().AccountId(1).BuyerCreativeId("c 1").DealId(2).Execute();
  EXPECT_EQ(Sent().method, "POST");
  // The three values fill the path in the order account, creative, deal. In a path the space of "c
  // 1" becomes %20, not the "+" of form encoding.
  EXPECT_THAT(Sent().target, StartsWith("/adexchangebuyer/v1.4/creatives/1/c%201/addDeal/2?"));
}

TEST_F(Gapis01Test, AdExchangeBuyer2SendsInt64PathParameters) {
  buyer2::TQZGAdExchangeBuyer2 service;
  // The id arrives as a JSON string. It is 2^53 + 1, which a double cannot hold: a detour through
  // floating point would give 9007199254740992 and fail the check below.
  Serve(service, R"({"clientAccountId":"9007199254740993","visibleToSeller":false})");
  const auto client =
      service.Accounts_Clients_Get().AccountId(1234567890123).ClientAccountId(5).Execute();
  // 1234567890123 does not fit in 32 bits, so a narrowed path parameter would show up here as a
  // different number.
  EXPECT_THAT(Sent().target, StartsWith("/v2beta1/accounts/1234567890123/clients/5?"));
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->GetClientAccountId().Value(), 9007199254740993);
  EXPECT_EQ(client->GetVisibleToSeller().Value(), false);
}

TEST_F(Gapis01Test, AdExchangeSellerDownloadsAReport) {
  seller::TQZGAdExchangeSeller service;
  // The answer is plain text and not JSON, so the service is pointed at the server first and the
  // answer is queued separately.
  bindings_testing::ServeFrom(service, server_);
  server_.Enqueue(ScriptedResponse::Text(200, "OK", "date,clicks\n"));
  QZList<QZString> metrics;
  metrics.Add("CLICKS");
  metrics.Add("EARNINGS");
  // The download is given a pointer to this stream, which therefore has to outlive Execute; the
  // test reads the received bytes from it afterwards.
  rtl::MemoryStream report;
  service.Accounts_Reports_GenerateDownload()
      .AccountId("a")
      .StartDate("today-7d")
      .EndDate("today")
      .Metric(metrics)
      .Execute(QZDownload(&report));
  // A list parameter is sent as one name=value pair per element, in list order, and not as a
  // single joined value. The /download prefix and alt=media are what mark the request as a
  // download.
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/download/adexchangeseller/v2.0/accounts/a/reports?"),
                    HasSubstr("metric=CLICKS&metric=EARNINGS"), HasSubstr("alt=media")));
  // The bytes must arrive unchanged, including the final line feed.
  EXPECT_EQ(std::string(report.Data().begin(), report.Data().end()), "date,clicks\n");
}

TEST_F(Gapis01Test, AdExperienceReportListsViolatingSites) {
  experience::TQZGAdExperienceReport service;
  Serve(service,
        R"({"violatingSites":[{"reviewedSite":"a.example"},{"reviewedSite":"b.example"}]})");
  const auto sites = service.ViolatingSites_List().Execute();
  EXPECT_THAT(Sent().target, StartsWith("/v1/violatingSites?"));
  ASSERT_NE(sites, nullptr);
  // The count is asserted first because the next line indexes the second element. Checking that
  // one also shows that the order of the list is kept.
  ASSERT_EQ(sites->GetViolatingSites().Count(), 2);
  EXPECT_EQ(sites->GetViolatingSites()[1]->GetReviewedSite().Value(), "b.example");
}

TEST_F(Gapis01Test, AdMobPagesThroughAccounts) {
  admob::TQZGAdMob service;
  Serve(service,
        R"({"account":[{"publisherId":"pub-1","currencyCode":"EUR"}],"nextPageToken":"n"})");
  // The token sent ("p") differs from the one received ("n"), so a mix-up of the two would fail
  // one of the checks.
  const auto page = service.Accounts_List().PageSize(10).PageToken("p").Execute();
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/v1/accounts?"), HasSubstr("pageSize=10"),
                                   HasSubstr("pageToken=p")));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetNextPageToken().Value(), "n");
  EXPECT_EQ(page->GetAccount()[0]->GetCurrencyCode().Value(), "EUR");
}

TEST_F(Gapis01Test, AdminWatchSendsTheBodyAfterTheQueryAndStopHasNoResult) {
  admin::TQZGAdmin service;
  // ElementsAre compares the order as well: the audit scope has to come before the usage scope.
  EXPECT_THAT(service.Scopes(), ElementsAre(admin::TQZGAdmin::ADMIN_REPORTS_AUDIT_READONLY,
                                            admin::TQZGAdmin::ADMIN_REPORTS_USAGE_READONLY));
  // The expiration is a 64-bit number sent as a string, whereas the "60" in params has to stay a
  // string.
  Serve(service, R"({"id":"ch-1","expiration":"1700000000000","params":{"ttl":"60"}})");
  auto channel = std::make_unique<admin::TQZChannel>();
  channel->SetId("ch-1");
  channel->SetType("web_hook");
  const auto watched = service.Reports_Activities_Watch()
                           .UserKey("all")
                           .ApplicationName("drive")
                           .OrgUnitID("id/1")
                           .MaxResults(5)
                           .Body(std::move(channel))
                           .Fields("id")
                           .Execute();
  EXPECT_EQ(Sent().method, "POST");
  // UserKey and ApplicationName go into the path, the other parameters into the query. HasSubstr
  // leaves the order of the query open, so adding a parameter does not break the test.
  EXPECT_THAT(
      Sent().target,
      AllOf(StartsWith("/admin/reports/v1/activity/users/all/applications/drive/watch?"),
            HasSubstr("orgUnitID=id%2F1"), HasSubstr("maxResults=5"), HasSubstr("fields=id")));
  // Members that were not set are left out of the body, and type precedes id although id was set
  // first.
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body), R"({"type":"web_hook","id":"ch-1"})");
  ASSERT_NE(watched, nullptr);
  EXPECT_EQ(watched->GetExpiration().Value(), 1700000000000);
  EXPECT_EQ(watched->GetParams()["ttl"].Value(), "60");

  server_.Enqueue(ScriptedResponse::Text(204, "No Content", ""));
  service.Channels_Stop().Body(std::make_unique<admin::TQZChannel>()).Execute();
  // This path has "reports_v1" where the watch call has "reports/v1". The prefix ends without "?",
  // so it matches with or without a query.
  EXPECT_THAT(Sent().target, StartsWith("/admin/reports_v1/channels/stop"));
}

}  // namespace
}  // namespace qz
