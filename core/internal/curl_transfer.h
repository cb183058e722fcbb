// One HTTP exchange of a TQZHttpRequest on a libcurl easy handle: headers, streamed body, status
// line with reason phrase, redirects checked before they are followed, gzip and deflate decoded,
// the answer routed to the target only when its status is accepted and within its size limit, and
// failures mapped to EQZHttpError or EQZHttpClient.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <limits>

#include "core/http/http_request.h"
#include "core/internal/curl_connections.h"
#include "platform/rtl/stream.h"

namespace qz::core_internal {

struct TransferLimits {
  // The most bytes of an accepted answer written to the target; unbounded by default.
  std::size_t max_answer_bytes = std::numeric_limits<std::size_t>::max();
  std::chrono::milliseconds timeout{0};  // the whole exchange; zero: none
};

// Sends `request` over `connections` (the caller's alone while it runs; they are kept) and
// returns the accepted status. Throws what TQZHttpRequest::Execute documents; exceptions of the
// body or target streams pass through unchanged.
int PerformTransfer(CurlConnections& connections, const TQZHttpRequest& request,
                    rtl::Stream* target, const TransferLimits& limits);

}  // namespace qz::core_internal
