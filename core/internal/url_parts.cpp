/*
 * ParseUrl cuts a URL from left to right, and the loopback functions each parse the URL anew
 * instead of sharing a result. The port stays text until ParsePort reads it, since a placeholder
 * may stand there. LoopbackListenerPort relies on LoopbackPortRefusal having accepted a loopback
 * URL first: it dereferences the parse unchecked and turns any port it cannot read into 80.
 */
#include "core/internal/url_parts.h"

#include <algorithm>

#include "platform/rtl/ascii_text.h"
#include "platform/rtl/escaped_controls.h"

namespace qz::core_internal {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), rtl::AsciiLower);
  return out;
}

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url) {
  const auto scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos || scheme_end == 0) return std::nullopt;
  UrlParts parts;
  parts.scheme = Lower(url.substr(0, scheme_end));
  std::string_view rest = url.substr(scheme_end + 3);
  // The fragment goes first, so that a "/", "?" or "@" inside it is not taken for a delimiter.
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);

  const auto authority_end = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, authority_end);
  rest = authority_end == std::string_view::npos ? std::string_view() : rest.substr(authority_end);
  // The last "@" ends the user information: "localhost@b:80" has the host "b", not "localhost".
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  std::size_t host_end;
  // Colons within brackets belong to the address: "[::1]:80" gives host_end 5 and the port text
  // "80". Without a closing bracket the whole authority is the host.
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    host_end = close == std::string_view::npos ? authority.size() : close + 1;
  } else {
    // With no colon, find returns npos, which min turns into the authority's size.
    host_end = std::min(authority.find(':'), authority.size());
  }
  parts.host = Lower(authority.substr(0, host_end));
  if (host_end < authority.size() && authority[host_end] == ':') {
    parts.port_text = std::string(authority.substr(host_end + 1));
  }

  const auto question = rest.find('?');
  const std::string_view path = rest.substr(0, question);
  parts.path = path.empty() ? std::string(1, '/') : std::string(path);
  if (question != std::string_view::npos) parts.query = std::string(rest.substr(question + 1));
  return parts;
}

std::optional<int> ParsePort(std::string_view port_text) {
  // Five digits at most keep the value below 100000, so the int cannot overflow.
  if (port_text.empty() || port_text.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : port_text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

bool IsLoopbackHttpUrl(std::string_view url) {
  const auto parts = ParseUrl(url);
  return parts && parts->scheme == "http" &&
         (parts->host == "localhost" || parts->host == "127.0.0.1" || parts->host == "[::1]");
}

std::string RedirectUrlRefusal(std::string_view url, std::string_view why) {
  return "Redirect URL " + rtl::EscapeControls(url) + " refused: " + std::string(why);
}

std::string LoopbackPortRefusal(std::string_view url) {
  // This check also makes the dereference below valid, as only a URL that parses passes it.
  if (!IsLoopbackHttpUrl(url)) return {};
  const std::string port = ParseUrl(url)->port_text;
  if (port.empty() || rtl::SameText(port, kPortPlaceholder) || ParsePort(port)) return {};
  return RedirectUrlRefusal(url, "its port is not a number from 1 to 65535");
}

int LoopbackListenerPort(std::string_view url) {
  const std::string port = ParseUrl(url)->port_text;
  if (rtl::SameText(port, kPortPlaceholder)) return 0;
  return ParsePort(port).value_or(80);
}

}  // namespace qz::core_internal
