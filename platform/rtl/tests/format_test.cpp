/*
 * Runs Format over a table of format strings with the exact text each must give, then over calls
 * it must refuse with ConvertError. The second test also pins two messages, which quote the whole
 * format string rather than the directive that failed.
 */
#include "platform/rtl/format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"

namespace qz::rtl {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(FormatTest, DirectivesFillTheirArguments) {
  int x = 0;
  struct Row {
    std::string expected, got;
  };
  // In "%1:s %0:s %s" the index also moves the position: after argument 0 the plain %s takes
  // argument 1, giving "b a b". A star takes its width from the list ahead of the value, and a
  // precision on %d counts digits without the sign, so -7 becomes -007.
  const Row rows[] = {
      {"Radio Button 0", Format("Radio Button %d", {0})},
      {"a - b", Format("%s - %s", {"a", std::string("b")})},
      {"[  42|42  |0042]", Format("[%4d|%-4d|%.4d]", {42, 42, 42})},
      {"-007", Format("%.3d", {-7})},
      {"FF 4294967295 00FF", Format("%x %u %.4x", {255, -1, 255})},
      {"1.50000000000000E+000", Format("%e", {1.5})},
      {"-2.5E-010", Format("%.2e", {-2.5e-10})},
      {"3.14 3.1416 0.00", Format("%f %.4f %f", {3.14159, 3.14159, -0.001})},
      {"1.5 1E20 1E-7 0.001 100", Format("%g %g %g %g %g", {1.5, 1e20, 1e-7, 0.001, 100.0})},
      {"1,234,567.89 -1,000.0", Format("%n %.1n", {1234567.891, -1000.0})},
      {"$1,234.50 ($2.00)", Format("%m %m", {1234.5, -2.0})},
      {"abc|ab", Format("%s|%.2s", {"abc", "abc"})},
      {"b a b", Format("%1:s %0:s %s", {"a", "b"})},
      {"   ab|ab   ", Format("%*s|%-*s", {5, "ab", 5, "ab"})},
      {"100%", Format("%d%%", {100})},
      {"0000000000000000", Format("%p", {static_cast<const void*>(nullptr)})},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.expected);
  // The address differs from run to run, so only its width is checked.
  EXPECT_EQ(Format("%p", {static_cast<const void*>(&x)}).size(), 16u);
}

TEST(FormatTest, RefusesMismatchesAndMissingArguments) {
  // The unary plus turns each lambda into a function pointer; without it the elements have
  // different types and the list does not compile.
  for (auto call : {+[] { return Format("%d", {"text"}); }, +[] { return Format("%s", {1}); },
                    +[] { return Format("%f", {1}); }, +[] { return Format("%d", {1.5}); },
                    +[] { return Format("%q", {1}); }, +[] { return Format("%", {1}); },
                    +[] { return Format("%*d", {"w", 1}); }}) {
    EXPECT_THROW(call(), ConvertError);
  }
  EXPECT_THAT([] { Format("%s=%d", {"a", "b"}); },
              ThrowsMessage<ConvertError>(StrEq("Format '%s=%d' invalid or incompatible with argument")));
  EXPECT_THAT([] { Format("%s %s", {"a"}); },
              ThrowsMessage<ConvertError>(StrEq("No argument for format '%s %s'")));
}

}  // namespace
}  // namespace qz::rtl
