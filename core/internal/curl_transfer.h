// One HTTP exchange of a TQZHttpRequest on a libcurl easy handle: headers, streamed body, status
// line with reason phrase, the answer routed to the target only when its status is accepted, and
// failures mapped to EQZHttpError or EQZHttpClient.
#pragma once

#include <curl/curl.h>

#include "core/http/http_request.h"
#include "platform/rtl/stream.h"

namespace qz::core_internal {

// Sends `request` over `handle` (reset first; its connections are kept) and returns the accepted
// status. Throws what TQZHttpRequest::Execute documents; exceptions of the body or target streams
// pass through unchanged.
int PerformTransfer(CURL* handle, const TQZHttpRequest& request, rtl::Stream* target);

}  // namespace qz::core_internal
