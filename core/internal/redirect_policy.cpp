#include "core/internal/redirect_policy.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/internal/curl_handle.h"
#include "core/internal/uri_reference.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/escaped_controls.h"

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

// Why a Location that curl and a browser would read otherwise than the standard is not followed;
// "" for one that they read alike. `target` is the Location resolved.
std::string WhyUnfollowable(std::string_view location, std::string_view target) {
  // A browser reads a backslash before the query as a slash ("http://a\@b/" goes to a, where
  // the standard goes to b).
  if (location.substr(0, location.find_first_of("?#")).find('\\') != std::string_view::npos) {
    return "it holds a backslash";
  }
  // User info would become Basic credentials for the next place (the Fetch standard refuses it).
  if (const auto authority = SplitUriReference(location).authority;
      authority && authority->find('@') != std::string_view::npos) {
    return "it carries user info";
  }
  // curl reads "http:x" as the host x; the standard, without "//", as no host at all.
  const UriReference parts = SplitUriReference(target);
  const bool web = parts.scheme &&
                   (rtl::SameText(*parts.scheme, "http") || rtl::SameText(*parts.scheme, "https"));
  if (web && (!parts.authority || parts.authority->empty())) return "it names no host";
  return {};
}

bool BecomesGet(TQZHttpMethod method, int status) {
  return status == 303 || ((status == 301 || status == 302) && method == hmPost);
}

}  // namespace

bool IsRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

RedirectOutcome FollowRedirect(const RedirectStep& step) {
  RedirectOutcome outcome;
  outcome.url = std::string(step.location);
  const auto refuse = [&](std::string_view why) {
    outcome.refusal =
        "Redirect to " + rtl::EscapeControls(outcome.url) + " refused: " + std::string(why);
    return outcome;
  };
  if (!step.redirects_allowed) return refuse("this request is never redirected");
  const CurlUrl from(curl_url());
  if (!from ||
      curl_url_set(from.get(), CURLUPART_URL, std::string(step.from_url).c_str(), 0) != CURLUE_OK) {
    return refuse("the request URL is unreadable");
  }
  // Resolved here: curl's own resolution drops the last segment of the path for a reference
  // that is only a fragment.
  outcome.url = ResolveUriReference(step.from_url, step.location);
  if (const std::string why = WhyUnfollowable(step.location, outcome.url); !why.empty()) {
    return refuse(why);
  }
  const CurlUrl to(curl_url());
  if (!to || curl_url_set(to.get(), CURLUPART_URL, outcome.url.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
                 CURLUE_OK) {
    return refuse("not a URL");
  }
  const auto old_origin = OriginOf(from.get());
  const auto new_origin = OriginOf(to.get());
  outcome.url = Part(to.get(), CURLUPART_URL).value_or(outcome.url);
  if (!old_origin || !new_origin ||
      (new_origin->scheme != "http" && new_origin->scheme != "https")) {
    return refuse("only http and https are followed");
  }
  if (old_origin->scheme == "https" && new_origin->scheme == "http") {
    return refuse("it leaves https");
  }
  const bool becomes_get = BecomesGet(step.method, step.status);
  outcome.method = becomes_get ? hmGet : step.method;
  outcome.sends_body = step.sends_body && !becomes_get;
  outcome.same_origin = *old_origin == *new_origin;
  if (!outcome.same_origin && outcome.sends_body) {
    return refuse("the body would go to another origin");
  }
  return outcome;
}

}  // namespace qz::core_internal
