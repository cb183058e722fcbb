// A proxy's refusal of a tunnel. curl reads the body of a proxy's answer to CONNECT to its end
// without looking at the transfer's time limits, so a proxy that sends a refusal's body without
// end holds the request for as long as it sends: the refusal is taken at its status instead.
#pragma once

#include <curl/curl.h>

#include <string>

namespace qz::core_internal {

// "The proxy refused the tunnel: HTTP 407" once the proxy of `handle`'s running transfer has
// answered its CONNECT with a status other than 2xx; "" before and otherwise.
std::string ProxyRefusal(CURL* handle);

}  // namespace qz::core_internal
