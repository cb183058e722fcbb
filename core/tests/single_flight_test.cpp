#include "core/internal/single_flight.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qz::core_internal {
namespace {

// The sharing itself is shown by eight components on one expired token
// (GoogleThreadsTest); here what a run leaves behind.
TEST(SingleFlightTest, ErrorReachesTheCallerAndTheNextCallRunsAfresh) {
  SingleFlight flight;
  EXPECT_THROW(flight.Run([] { throw std::runtime_error("refused"); }), std::runtime_error);
  int runs = 0;
  flight.Run([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

TEST(SingleFlightTest, AskedAgainFromInsideTheWorkRunsAtOnce) {
  SingleFlight flight;
  int inner = 0;
  flight.Run([&] { flight.Run([&] { ++inner; }); });
  EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace qz::core_internal
