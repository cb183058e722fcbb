// Reads the request target out of the first line a browser sends to the sign-in listener.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qz::core_internal {

// The listener reads at most this many bytes of a request: a request line that has not ended
// within them (its line end included) is answered 400.
inline constexpr std::size_t kMaxRequestLine = 8192;
// A connection whose request line has not ended this long after it was accepted is answered 400.
inline constexpr std::chrono::milliseconds kRequestLineTimeout{10000};

// The received text must begin with "GET" (upper case); blanks after it are skipped and the path
// runs to the next blank or the end of the first line. Nothing for any other text or an empty path.
std::optional<std::string> RequestLinePath(std::string_view received);

// The part of a request path before its query ("/cb" for "/cb?code=1").
std::string_view PathWithoutQuery(std::string_view path);

}  // namespace qz::core_internal
