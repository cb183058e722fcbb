/*
 * Checks a service descriptor and the request built from it: the first test reads the registered
 * type information without any network, the second fills a record through chained setters and
 * executes it against a loopback server. The server records what arrived, so the assertions cover
 * the real method, target, headers and body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/QZ.Connection.DataTypesTest.h"
#include "tests/support/loopback_server.h"

namespace qz {
namespace {

using ::testing::HasSubstr;

TEST(TQZDataTestTest, DescriptorListsOneOperationWithoutResultOrScopes) {
  // The downcast is unchecked, so it relies on this type node describing a service.
  const auto& service =
      static_cast<const TQZServiceTypeInfo&>(*TQZTypeInfo::GetRef(TQZDataTest::type_node));
  EXPECT_EQ(service.Description(), "The dummy service to test data types in API-Explorer");
  EXPECT_EQ(service.StateClass(), TQZServiceState::ClassRef());
  EXPECT_TRUE(service.Scopes().empty());
  // Stops the test on a wrong size, since the lines below index element 0.
  ASSERT_EQ(service.Operations().size(), 1u);
  EXPECT_EQ(service.Operations()[0].name, "DataTest");
  EXPECT_EQ(service.Operations()[0].request,
            TQZTypeInfo::GetRef(TQZDataTest::TDataTest::type_node));
  EXPECT_EQ(service.Operations()[0].response, nullptr);
  const auto services = TQZTypeInfo::Services();
  EXPECT_NE(std::find(services.begin(), services.end(), &TQZDataTest::type_node), services.end());
}

TEST(TQZDataTestTest, ExecRequestRunsTheOperationAgainstTheServiceHost) {
  qz::testing::LoopbackServer server;
  TQZDataTest service;
  // Must come before ExecRequest, so that the request goes to the loopback server instead of the
  // service's own host.
  service.Http().SetHostOverride(service.ServiceType().Server(), server.Url(""));

  auto object = std::make_unique<TQZObjectA>();
  object->SetPropStr(QZString("text"));
  QZList<QZString> list;
  list.Add(QZString("one"));
  const TQZDataTest::TDataTest record = service.DataTest().O(std::move(object)).List(list);
  // The arguments show up in the request's text, yet the body asserted below is empty.
  EXPECT_THAT(record.Request().ToString(), HasSubstr("text"));

  record.Request().ExecRequest();
  ASSERT_EQ(server.RequestCount(), 1u);
  const qz::testing::RecordedRequest sent = server.LastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/xxx/xxx");
  EXPECT_EQ(sent.Header("Authorization"), "Bearer");  // no token yet; values arrive trimmed
  EXPECT_EQ(sent.Header("Content-Length"), "0");
  EXPECT_EQ(sent.body, "");
}

}  // namespace
}  // namespace qz
