// A client that sends raw bytes to a loopback port and reads the whole answer, for tests of
// servers whose exact bytes matter. Blocking, with a 5 second limit on each read.
#pragma once

#include <string>
#include <vector>

namespace qz::testing {

// Connects to 127.0.0.1 (or ::1) at `port`, sends `chunks` with a short pause between them, and
// returns everything received until the server closes; "" when the connection fails.
std::string RawExchange(int port, const std::vector<std::string>& chunks, bool ipv6 = false);

}  // namespace qz::testing
