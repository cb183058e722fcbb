#include "apps/shared/internal/text.h"

#include <gtest/gtest.h>

namespace qz::setup_internal {
namespace {

// Issue 56: an error message echoes at most kEchoLimit bytes of its input, never half a character.
TEST(EchoTest, CutsALongTextAtACharacterBoundary) {
  const std::string fits(kEchoLimit, 'a');
  EXPECT_EQ(Echo(fits), fits);
  EXPECT_EQ(Echo(fits + "b"), fits + "...");
  // "\xe2\x82\xac" (the euro sign) straddles the limit: it goes whole.
  const std::string head(kEchoLimit - 1, 'a');
  EXPECT_EQ(Echo(head + "\xe2\x82\xac" + "tail"), head + "...");
  EXPECT_EQ(Echo(""), "");
}

}  // namespace
}  // namespace qz::setup_internal
