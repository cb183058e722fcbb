/*
 * Loads a package library into a registry and checks the order in which its units run, what they
 * register, and what an unload takes back. The units append to one shared trace string, which the
 * test compares after the load and again after the unload.
 */
#include "platform/ide/package_loader.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ide/tests/test_package.h"

namespace qz::ide {
namespace testing {

// Built on first call, so a unit can append to it whenever it runs.
std::string& PackageTrace() {
  static std::string trace;
  return trace;
}

}  // namespace testing
namespace {

TEST(PackageLoaderTest, RunsUnitsInOrderAndUnloadKeepsTheCodeMapped) {
  testing::PackageTrace().clear();
  Registry registry;
  PackageLoader loader(registry);
  EXPECT_EQ(loader.Load(QZ_TEST_PACKAGE), "dcltest");
  EXPECT_EQ(testing::PackageTrace(),
            "init first;init second;register first;register second;");
  const std::vector<const rtl::ClassInfo*> classes = registry.PageClasses("Test Page");
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0]->Name(), "TTestComponent");
  ASSERT_NE(registry.DemandLoadState("dcltest"), nullptr);
  EXPECT_EQ(static_cast<int>(*registry.DemandLoadState("dcltest")), 1);

  // A component created before the unload still runs the package's code afterwards.
  std::unique_ptr<rtl::Component> survivor(classes[0]->Create(nullptr));
  // The second unit has no finalizer, so the unload adds just one entry to the trace.
  EXPECT_TRUE(loader.Unload("dcltest"));
  EXPECT_EQ(testing::PackageTrace(),
            "init first;init second;register first;register second;final first;");
  EXPECT_TRUE(registry.PageClasses("Test Page").empty());
  EXPECT_EQ(registry.DemandLoadState("dcltest"), nullptr);
  EXPECT_EQ(survivor->ClassName(), "TTestComponent");
  survivor.reset();
  EXPECT_FALSE(loader.Unload("dcltest"));
}

TEST(PackageLoaderTest, ALibraryWithoutAPackageEntryIsRefused) {
  Registry registry;
  PackageLoader loader(registry);
  EXPECT_THROW(loader.Load("/nonexistent/libdclnothing.so"), EPackageError);
  // Refused like the missing file above, and neither attempt leaves a package listed.
  EXPECT_THROW(loader.Load(QZ_NOT_A_PACKAGE), EPackageError);
  EXPECT_TRUE(loader.Packages().empty());
}

}  // namespace
}  // namespace qz::ide
