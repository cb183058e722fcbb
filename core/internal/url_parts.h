// Splits an absolute URL into scheme, host, port text, path and query, without decoding anything.
// The sign-in flow uses it to tell a loopback redirect from any other and to find its port and
// path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::core_internal {

// Stands for the port of a loopback redirect URL that the sign-in's listener chooses.
inline constexpr std::string_view kPortPlaceholder = "[port]";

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

// "Redirect URL <url> refused: <why>", the URL's control characters escaped.
std::string RedirectUrlRefusal(std::string_view url, std::string_view why);

// Why the sign-in's listener cannot wait for a redirect to the loopback URL `url`: its port is
// neither the "[port]" placeholder (any letter case), nor absent, nor a number from 1 to 65535
// (RedirectUrlRefusal). "" when it can, and for any URL that is no loopback URL.
QZ_EXPORT std::string LoopbackPortRefusal(std::string_view url);

// The port the listener opens for a loopback URL that LoopbackPortRefusal accepts: 0 (any free
// port) for the placeholder, 80 when the URL names none, else the one it names.
int LoopbackListenerPort(std::string_view url);

}  // namespace qz::core_internal
