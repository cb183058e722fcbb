#include "core/internal/proxy_refusal.h"

namespace qz::core_internal {

std::string ProxyRefusal(CURL* handle) {
  long status = 0;
  if (curl_easy_getinfo(handle, CURLINFO_HTTP_CONNECTCODE, &status) != CURLE_OK || status == 0 ||
      status / 100 == 2) {
    return "";
  }
  return "The proxy refused the tunnel: HTTP " + std::to_string(status);
}

}  // namespace qz::core_internal
