#include "core/internal/redirect_policy.h"

#include <optional>

#include "core/internal/curl_handle.h"

namespace qz::core_internal {
namespace {

struct Origin {
  std::string scheme, host, port;
  bool operator==(const Origin&) const = default;
};

std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return std::nullopt;
  std::string value(text);
  curl_free(text);
  return value;
}

std::optional<Origin> OriginOf(CURLU* url) {
  auto scheme = Part(url, CURLUPART_SCHEME);
  auto host = Part(url, CURLUPART_HOST);
  auto port = Part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host) return std::nullopt;
  return Origin{*scheme, *host, port.value_or("")};
}

// A POST answered with 301, 302 or 303 is repeated as a GET without its body; every other
// redirect of a request with a body sends that body again.
bool ResendsBody(const RedirectStep& step) {
  if (!step.sends_body) return false;
  const bool becomes_get =
      step.method == hmPost && (step.status == 301 || step.status == 302 || step.status == 303);
  return !becomes_get;
}

}  // namespace

std::string RedirectRefusal(const RedirectStep& step) {
  const std::string target(step.location);
  if (!step.redirects_allowed) {
    return "Redirect to " + target + " refused: this request is never redirected";
  }
  const CurlUrl from(curl_url());
  if (!from ||
      curl_url_set(from.get(), CURLUPART_URL, std::string(step.from_url).c_str(), 0) != CURLUE_OK) {
    return "Redirect to " + target + " refused: the request URL is unreadable";
  }
  const CurlUrl to(curl_url_dup(from.get()));
  // Setting a relative URL resolves it against the one the handle holds.
  if (!to || curl_url_set(to.get(), CURLUPART_URL, target.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
                 CURLUE_OK) {
    return "Redirect to " + target + " refused: not a URL";
  }
  const auto old_origin = OriginOf(from.get());
  const auto new_origin = OriginOf(to.get());
  const std::string resolved = Part(to.get(), CURLUPART_URL).value_or(target);
  if (!old_origin || !new_origin ||
      (new_origin->scheme != "http" && new_origin->scheme != "https")) {
    return "Redirect to " + resolved + " refused: only http and https are followed";
  }
  if (old_origin->scheme == "https" && new_origin->scheme == "http") {
    return "Redirect to " + resolved + " refused: it leaves https";
  }
  if (*old_origin != *new_origin && ResendsBody(step)) {
    return "Redirect to " + resolved + " refused: the body would go to another origin";
  }
  return {};
}

}  // namespace qz::core_internal
