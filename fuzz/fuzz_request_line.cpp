// Fuzzes what the sign-in listener makes of the bytes a client sends: the request line's path, its
// part before the query, the redirect query in it and the error page that echoes it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/internal/oauth_redirect.h"
#include "core/internal/request_line.h"
#include "fuzz/fuzz_check.h"

namespace qz::core_internal {
namespace {

// Escaped text holds no markup character; every "&" starts one of the entities.
void CheckEscaped(std::string_view escaped) {
  QZ_FUZZ_CHECK(escaped.find_first_of("<>\"'") == std::string_view::npos);
  for (auto at = escaped.find('&'); at != std::string_view::npos; at = escaped.find('&', at + 1)) {
    const std::string_view rest = escaped.substr(at);
    QZ_FUZZ_CHECK(rest.starts_with("&amp;") || rest.starts_with("&lt;") ||
                  rest.starts_with("&gt;") || rest.starts_with("&quot;") ||
                  rest.starts_with("&#39;"));
  }
}

void CheckRequest(std::string_view received) {
  const auto path = RequestLinePath(received);
  if (!path) return;
  QZ_FUZZ_CHECK(received.starts_with("GET"));
  QZ_FUZZ_CHECK(!path->empty());
  QZ_FUZZ_CHECK(path->find_first_of(" \r\n") == std::string::npos);
  QZ_FUZZ_CHECK(received.find(*path) != std::string_view::npos);
  const std::string_view base = PathWithoutQuery(*path);
  QZ_FUZZ_CHECK(base.find('?') == std::string_view::npos && path->starts_with(base));

  const RedirectQuery query = ParseRedirectQuery(*path);
  if (query.error) {
    const std::string escaped_error = HtmlEscape(*query.error);
    const std::string escaped_path = HtmlEscape(*path);
    CheckEscaped(escaped_error);
    CheckEscaped(escaped_path);
    const std::string page = ErrorPage(*query.error, *path);
    QZ_FUZZ_CHECK(page.find(escaped_error) != std::string::npos);
    QZ_FUZZ_CHECK(page.find(escaped_path) != std::string::npos);
  }
}

}  // namespace
}  // namespace qz::core_internal

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::core_internal::CheckRequest(qz::fuzz::AsText(data, size));
  return 0;
}
