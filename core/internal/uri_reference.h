// URI references as RFC 3986 reads them: the split of a reference into its five components
// (appendix B), and its resolution against a base URI (section 5.2, strict). A redirect's Location
// is resolved so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz::core_internal {

// The components of a URI reference; a component that is absent differs from one that is empty
// ("http://a/?" has an empty query, "http://a/" none). The path is always there, maybe empty.
struct UriReference {
  std::optional<std::string_view> scheme;
  std::optional<std::string_view> authority;
  std::string_view path;
  std::optional<std::string_view> query;
  std::optional<std::string_view> fragment;
};

// Splits `text` as the regular expression of RFC 3986 appendix B does, but for a scheme, which
// is one only when it is written as section 3.1 says ("\\a:1/" is a path); every text splits.
UriReference SplitUriReference(std::string_view text);

// The path without its "." and ".." segments (RFC 3986 section 5.2.4).
std::string RemoveDotSegments(std::string_view path);

// `reference` resolved against the absolute URI `base` (RFC 3986 sections 5.2.2 to 5.3): "#x"
// keeps the base's path and query, "?y" its path, "g" replaces its last segment.
std::string ResolveUriReference(std::string_view base, std::string_view reference);

}  // namespace qz::core_internal
