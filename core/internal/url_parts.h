// Splits an absolute URL into scheme, host, port text, path and query, without decoding anything.
// The sign-in flow uses it to tell a loopback redirect from any other and to find its port and
// path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz::core_internal {

struct UrlParts {
  std::string scheme;     // lower case, without ":"
  std::string host;       // lower case; an IPv6 literal keeps its brackets ("[::1]")
  std::string port_text;  // as written after the host's ":", possibly empty or a placeholder
  std::string path;       // from the first "/" after the authority; "/" when there is none
  std::string query;      // after the first "?", without the fragment
};

// Nothing when the text has no "scheme://" prefix.
std::optional<UrlParts> ParseUrl(std::string_view url);

// The port of `port_text` when it is 1 to 5 decimal digits with a value up to 65535.
std::optional<int> ParsePort(std::string_view port_text);

// True for http URLs whose host is localhost, 127.0.0.1 or [::1].
bool IsLoopbackHttpUrl(std::string_view url);

}  // namespace qz::core_internal
