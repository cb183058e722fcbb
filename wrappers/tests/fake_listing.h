// What a test of a listing that changes while it is read uses of the service fakes: where a new
// item goes in a fake's listing order, and a change made between two pages.
#pragma once

#include <functional>

#include "tests/support/loopback_server.h"

namespace qz::testing {

// Where an item added to a fake stands in its listings: after the others, or before them.
enum class At { kEnd, kFront };

// Makes `change` once, right after `server` has made its next answer and before the client can
// ask for more: between the first two pages of a listing that starts next.
void ChangeAfterNextAnswer(LoopbackServer& server, std::function<void()> change);

}  // namespace qz::testing
