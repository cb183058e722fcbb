// Which redirects an exchange follows and how it repeats the request. Only the redirect statuses
// (301, 302, 303, 307, 308) with a Location are followed, only to http and https, never from https
// to http, never when the request's body would go to another origin, and never for a request that
// refuses them (token requests), and never to a Location that a browser would read otherwise
// than the standard (a backslash, user info, no host). The Location is resolved as RFC 3986 says.
// The method changes as the Fetch standard says; credentials stay with their origin.
#pragma once

#include <string>
#include <string_view>

#include "core/http/http_request.h"

namespace qz::core_internal {

// 301, 302, 303, 307 and 308: the answers whose Location repeats the request elsewhere.
bool IsRedirectStatus(int status);

struct RedirectStep {
  std::string_view from_url;  // the URL that answered
  std::string_view location;  // the answer's Location, absolute or relative
  int status = 0;             // the answer's status, a redirect status
  TQZHttpMethod method = hmGet;
  bool sends_body = false;
  bool redirects_allowed = true;
};

// The request a redirect asks for, or why it is refused.
struct RedirectOutcome {
  // "Redirect to <url> refused: <why>", control characters of the URL escaped; empty when it
  // is followed.
  std::string refusal;
  std::string url;  // absolute
  TQZHttpMethod method = hmGet;
  bool sends_body = false;
  bool same_origin = false;  // false: the Authorization header stays behind
};

// 303 turns every method into GET without its body; 301 and 302 turn only a POST into one; every
// other redirect keeps the method and its body (DESIGN, fault fixes).
RedirectOutcome FollowRedirect(const RedirectStep& step);

}  // namespace qz::core_internal
