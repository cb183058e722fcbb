#include "apps/shared/internal/text.h"

#include <gtest/gtest.h>

namespace qz::setup_internal {
namespace {

// An error message echoes at most kEchoLimit bytes of its input, never half a character.
TEST(EchoTest, CutsALongTextAtACharacterBoundary) {
  const std::string fits(kEchoLimit, 'a');
  EXPECT_EQ(Echo(fits), fits);
  EXPECT_EQ(Echo(fits + "b"), fits + "...");
  // "\xe2\x82\xac" (the euro sign) straddles the limit: it goes whole.
  const std::string head(kEchoLimit - 1, 'a');
  EXPECT_EQ(Echo(head + "\xe2\x82\xac" + "tail"), head + "...");
  EXPECT_EQ(Echo(""), "");
  // Control characters show as %XX, so an echoed name never breaks a message's line.
  EXPECT_EQ(Echo("a\r\nX-Forged: 1\t\x7f\x01"), "a%0D%0AX-Forged: 1%09%7F%01");
}

}  // namespace
}  // namespace qz::setup_internal
