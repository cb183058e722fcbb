// A program that includes one sign-in selector header of the wrappers gets that header's sign-in
// class and no other. Built once per header: QZ_SELECTOR_HEADER names it, QZ_SELECTOR_CASE the
// test case, QZ_LOCALHOST_CLASS and QZ_BROWSE_EVENTS_CLASS the classes Find must give for a
// local-host redirect (no feature) and for another redirect (afBrowseEvents).
#include QZ_SELECTOR_HEADER

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(CWrappersSignInSelectorTest, QZ_SELECTOR_CASE) {
  EXPECT_EQ(TQZAuthUI::Find({}), QZ_LOCALHOST_CLASS);
  EXPECT_EQ(TQZAuthUI::Find({TAuthFeature::afBrowseEvents}), QZ_BROWSE_EVENTS_CLASS);
}

}  // namespace
}  // namespace qz
