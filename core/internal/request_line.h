// Reads the request target out of the first line a browser sends to the sign-in listener.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz::core_internal {

// The received text must begin with "GET" (upper case); blanks after it are skipped and the path
// runs to the next blank or the end of the first line. Nothing for any other text or an empty path.
std::optional<std::string> RequestLinePath(std::string_view received);

// The part of a request path before its query ("/cb" for "/cb?code=1").
std::string_view PathWithoutQuery(std::string_view path);

}  // namespace qz::core_internal
