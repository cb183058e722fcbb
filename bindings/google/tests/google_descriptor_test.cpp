// Every type of every Google unit built into this test: the registry holds the very descriptor,
// configuration, description, host and scope strings that the unit's definition file keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bindings/google/tests/binding_manifest.h"
#include "core/datatypes/object.h"
#include "core/datatypes/service_type_info.h"
#include "core/datatypes/type_info.h"
#include "bindings/google/gapicore/QZ.Connection.Google.h"

namespace qz::bindings_testing {
namespace {

TEST(GoogleDescriptorTest, NodesHoldTheDescriptorsOfTheDefinitions) {
  // Without this check an empty manifest list would pass, as the loops below would have nothing to
  // compare.
  ASSERT_FALSE(Manifests().empty());
  for (const ManifestUnit& unit : Manifests()) {
    SCOPED_TRACE(unit.unit);
    const TQZTypeNode* service = unit.ServiceNode();
    // Asserted because the next lines read through the pointer; a missing node therefore ends the
    // whole test, not just this unit.
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->descriptor, unit.service_descriptor);
    // The registered name is the unit name, a dot and the class name without its C++ scope.
    EXPECT_EQ(std::string(service->name), unit.unit + "." + unit.service);
    for (const auto& [name, descriptor] : unit.classes) {
      SCOPED_TRACE(name);
      const TQZTypeNode* node = unit.ClassNode(name);
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->descriptor, descriptor);
      EXPECT_EQ(std::string(node->name), unit.unit + "." + name);
    }
    for (const ManifestOperation& op : unit.operations) {
      SCOPED_TRACE(op.factory);
      const TQZTypeNode* node = unit.RecordNode(op);
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->descriptor, op.descriptor);
    }
  }
}

// The parameter is a share number, which ManifestShare turns into the units of that case.
class GoogleServiceDescriptorTest : public ::testing::TestWithParam<int> {};

TEST_P(GoogleServiceDescriptorTest, ServicesCarryTheirHostScopesAndOperations) {
  const std::vector<const TQZTypeNode*> listed = TQZTypeInfo::Services();
  for (const ManifestUnit& unit : ManifestShare(GetParam())) {
    SCOPED_TRACE(unit.unit);
    const TQZTypeNode* node = unit.ServiceNode();
    ASSERT_NE(node, nullptr);
    // Finding the node by its symbol is not enough: the service must also be listed among the
    // registered services.
    EXPECT_NE(std::find(listed.begin(), listed.end(), node), listed.end());
    // The cast is unchecked and relies on the node belonging to a service class.
    const auto& service = static_cast<const TQZServiceTypeInfo&>(*TQZTypeInfo::GetRef(*node));
    EXPECT_EQ(service.StateClass(), TQZGoogleState::ClassRef());
    EXPECT_EQ(service.Server(), unit.host);
    EXPECT_EQ(service.Description(), unit.description);
    // Copied into the manifest's pair type so that one comparison covers names, default flags and
    // order.
    std::vector<std::pair<std::string, bool>> scopes;
    for (const auto& scope : service.Scopes()) scopes.emplace_back(scope.scope, scope.is_default);
    EXPECT_EQ(scopes, unit.scopes);
    // The loop below indexes both lists with i, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(service.Operations().size(), unit.operations.size());
    for (std::size_t i = 0; i < unit.operations.size(); ++i) {
      const ManifestOperation& op = unit.operations[i];
      const TQZServiceTypeInfo::TOper& oper = service.Operations()[i];
      SCOPED_TRACE(op.factory);
      EXPECT_EQ(oper.name, op.factory);
      // Compares pointers: the operation must refer to the same type info that the record's own
      // node resolves to.
      ASSERT_EQ(oper.request, TQZTypeInfo::GetRef(*unit.RecordNode(op)));
      // The manifest lists the default configuration first. With configs {a, b, c}, DefConf() must
      // be a and Confs() must be b and c.
      EXPECT_EQ(oper.request->DefConf(), op.configs.front());
      EXPECT_EQ(
          std::vector<std::string>(oper.request->Confs().begin(), oper.request->Confs().end()),
          std::vector<std::string>(op.configs.begin() + 1, op.configs.end()));
      EXPECT_EQ(oper.request->Description(), op.description);
      EXPECT_NE(oper.request->ExecProc(), nullptr);
      // The result kind selects the expected response type: no type for "none", the shared
      // primitive for "download". Otherwise just the kind is compared, and a text other than "map"
      // or "list" expects an object.
      if (op.result_kind == "none") {
        EXPECT_EQ(oper.response, nullptr);
      } else if (op.result_kind == "download") {
        EXPECT_EQ(oper.response, TQZTypeInfo::GetPrimitive(vkDownload));
      } else {
        ASSERT_NE(oper.response, nullptr);
        EXPECT_EQ(oper.response->Kind(), op.result_kind == "map"    ? vkMap
                                         : op.result_kind == "list" ? vkList
                                                                    : vkObject);
      }
    }
  }
}

// Range leaves out its end, so the shares run from 0 to 7 and together cover each unit once.
INSTANTIATE_TEST_SUITE_P(Shares, GoogleServiceDescriptorTest, ::testing::Range(0, kManifestShares));

}  // namespace
}  // namespace qz::bindings_testing
