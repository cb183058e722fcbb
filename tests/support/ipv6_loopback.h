// Whether this machine has an IPv6 loopback address, found out apart from the code under test:
// a test of listening on ::1 skips only when the machine itself has none.
#pragma once

namespace qz::testing {

// True when a socket of ours can bind ::1.
bool HasIpv6Loopback();

}  // namespace qz::testing
