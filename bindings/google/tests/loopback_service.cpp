/*
 * Redirects a service's requests to a test server and normalises JSON text for comparison.
 */
#include "bindings/google/tests/loopback_service.h"

namespace qz::bindings_testing {

void ServeFrom(TQZRestService& service, const qz::testing::LoopbackServer& server) {
  service.Http().SetHostOverride(service.ServiceType().Server(), server.Url(""));
  service.SetApiKey(kTestApiKey);
}

std::string WithoutBlanks(std::string_view json) {
  std::string out;
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] == ' ' || json[i] == '\n' || json[i] == '\r') continue;
    // Skips just the backslash; the next pass appends the slash itself.
    if (json[i] == '\\' && i + 1 < json.size() && json[i + 1] == '/') continue;
    out += json[i];
  }
  return out;
}

}  // namespace qz::bindings_testing
