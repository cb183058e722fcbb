/*
 * Composes the message of an HTTP status error once, at construction, and finds header fields by a
 * linear search that ignores letter case.
 */
#include "core/http/http_status_error.h"

#include <utility>

#include "platform/rtl/ascii_text.h"

namespace qz {

std::string FirstHeaderField(const HttpHeaderFields& fields, std::string_view name) {
  for (const auto& [field, value] : fields) {
    // Returns a copy of the value; later fields of the same name are not reached.
    if (rtl::SameText(field, name)) return value;
  }
  return {};
}

std::string HttpErrorFormat::Message(const std::string& status_text,
                                     const std::string& error_info) const {
  if (Short() || error_info.empty()) return status_text;
  return status_text + "\r\n" + error_info;
}

// The base is built before the members, so the message is composed while both strings are still
// whole and the moves follow.
HttpStatusError::HttpStatusError(const HttpErrorFormat& format, int status_code,
                                 std::string status_text, std::string error_info,
                                 HttpHeaderFields headers)
    : rtl::Exception(format.Message(status_text, error_info)),
      status_code_(status_code),
      status_text_(std::move(status_text)),
      error_info_(std::move(error_info)),
      headers_(std::move(headers)) {}

HttpStatusError::~HttpStatusError() = default;

std::string HttpStatusError::Header(std::string_view name) const {
  return FirstHeaderField(headers_, name);
}

}  // namespace qz
