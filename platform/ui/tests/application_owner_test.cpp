/*
 * Checks that the application owner is one lasting root that lists a child until the child is
 * deleted.
 */
#include "platform/ui/application_owner.h"

#include <gtest/gtest.h>

namespace qz::ui {
namespace {

TEST(ApplicationOwnerTest, OwnsWhatIsGivenToItUntilItIsFreed) {
  Component& root = ApplicationOwner();
  EXPECT_EQ(&root, &ApplicationOwner());
  EXPECT_EQ(root.Owner(), nullptr);
  // The root is shared by the whole program, so counts are compared with this one, not with zero.
  const int before = root.ComponentCount();
  auto* child = new Component(&root);
  child->SetName("Child");
  EXPECT_EQ(root.ComponentCount(), before + 1);
  // Found in spite of the capital in "Child": names are looked up without regard to case.
  EXPECT_EQ(root.FindComponent("child"), child);
  delete child;
  EXPECT_EQ(root.ComponentCount(), before);
  EXPECT_EQ(root.FindComponent("Child"), nullptr);
}

}  // namespace
}  // namespace qz::ui
