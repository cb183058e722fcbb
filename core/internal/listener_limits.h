// How the sign-in listener holds up against a flood of connections: a cap on the connections it
// keeps (a new one closes the oldest) and a pause in accepting when descriptors run out.
#pragma once

#include <chrono>
#include <cstddef>

namespace qz::core_internal {

// A browser opens a few connections; beyond this many the oldest is closed for each new one.
inline constexpr std::size_t kMaxListenerConnections = 32;
// After accept fails for want of descriptors (or memory), the listener stops accepting this long
// instead of being woken again at once by the connection it could not take.
inline constexpr std::chrono::milliseconds kAcceptBackoff{200};

}  // namespace qz::core_internal
