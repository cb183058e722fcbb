// Every data class of every Google unit built into this test resolves in the registry, and an
// object of it encodes to JSON and decodes back: empty, and with every property set.
#include <gtest/gtest.h>

#include <string>

#include "bindings/google/tests/binding_manifest.h"
#include "bindings/google/tests/sample_values.h"
#include "core/datatypes/object.h"
#include "core/datatypes/type_info.h"

namespace qz::bindings_testing {
namespace {

// Decodes `json` into a new object of `type` and encodes it again.
std::string RoundTrip(const TQZTypeInfo* type, const std::string& json) {
  TQZVariable v;
  EXPECT_TRUE(type->DecodeJson(json, v));
  std::string encoded = type->EncodeJson(v);
  type->ClearVariable(v);
  return encoded;
}

class GoogleRegistrySweepTest : public ::testing::TestWithParam<int> {};

TEST_P(GoogleRegistrySweepTest, EveryTypeResolves) {
  for (const ManifestUnit& unit : ManifestShare(GetParam())) {
    SCOPED_TRACE(unit.unit);
    EXPECT_EQ(TQZTypeInfo::GetRef(*unit.ServiceNode())->Kind(), vkService);
    for (const auto& [name, descriptor] : unit.classes) {
      SCOPED_TRACE(name);
      const auto* type =
          static_cast<const QZObject::TTypeInfo*>(TQZTypeInfo::GetRef(*unit.ClassNode(name)));
      ASSERT_EQ(type->Kind(), vkObject);
      EXPECT_TRUE(type->HasInstanceClass());
    }
    for (const ManifestOperation& op : unit.operations) {
      EXPECT_EQ(TQZTypeInfo::GetRef(*unit.RecordNode(op))->Kind(), vkObject) << op.factory;
    }
  }
}

TEST_P(GoogleRegistrySweepTest, DataObjectsEncodeAndDecodeBack) {
  for (const ManifestUnit& unit : ManifestShare(GetParam())) {
    SCOPED_TRACE(unit.unit);
    for (const auto& [name, descriptor] : unit.classes) {
      SCOPED_TRACE(name);
      const auto* type =
          static_cast<const QZObject::TTypeInfo*>(TQZTypeInfo::GetRef(*unit.ClassNode(name)));
      const std::unique_ptr<QZObject> empty = type->CreateInstance();
      EXPECT_EQ(empty->GetType(), type);
      EXPECT_EQ(RoundTrip(type, "{}"), "{}");

      const std::string once = RoundTrip(type, SampleJson(type));
      EXPECT_EQ(RoundTrip(type, once), once);
      for (const auto& prop : type->Props()) {
        if (SampleJson(prop.type).empty()) continue;
        EXPECT_NE(once.find("\"" + std::string(prop.name) + "\":"), std::string::npos) << prop.name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, GoogleRegistrySweepTest, ::testing::Range(0, kManifestShares));

}  // namespace
}  // namespace qz::bindings_testing
