// Which redirects an exchange follows: only to http and https, never from https to http, never one
// that would carry the request's body to another origin, and none of a request that refuses them
// (token requests). libcurl itself drops the Authorization header when the origin changes.
#pragma once

#include <string>
#include <string_view>

#include "core/http/http_request.h"

namespace qz::core_internal {

struct RedirectStep {
  std::string_view from_url;  // the URL that answered
  std::string_view location;  // the answer's Location, absolute or relative
  int status = 0;             // the answer's status (3xx)
  TQZHttpMethod method = hmGet;
  bool sends_body = false;
  bool redirects_allowed = true;
};

// Empty when the redirect may be followed; otherwise why it is refused ("... refused").
std::string RedirectRefusal(const RedirectStep& step);

}  // namespace qz::core_internal
