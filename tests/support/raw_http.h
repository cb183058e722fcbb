// A client that sends raw bytes to a loopback port and reads the whole answer, for tests of
// servers whose exact bytes matter. Blocking, with a limit on each read (5 seconds by default).
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace qz::testing {

// How a raw client paces itself: the pause between two chunks and the limit on each read.
struct RawPacing {
  std::chrono::milliseconds pause{50};
  std::chrono::milliseconds read_limit{5000};
};

// Connects to 127.0.0.1 (or ::1) at `port`, sends `chunks` with a pause between them, and
// returns everything received until the server closes; "" when the connection fails.
std::string RawExchange(int port, const std::vector<std::string>& chunks, bool ipv6 = false,
                        RawPacing pacing = {});

}  // namespace qz::testing
