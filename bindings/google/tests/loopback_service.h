// Points a service component at a loopback server: requests addressed to its host go to the
// server, and an API key spares them the sign-in.
#pragma once

#include <string>
#include <string_view>

#include "core/datatypes/rest_service.h"
#include "tests/support/loopback_server.h"

namespace qz::bindings_testing {

inline constexpr char kTestApiKey[] = "test-key";

void ServeFrom(TQZRestService& service, const qz::testing::LoopbackServer& server);

// A JSON text without blanks and with "\\/" read as "/", to compare request bodies whose values
// hold no blanks.
std::string WithoutBlanks(std::string_view json);

}  // namespace qz::bindings_testing
