// The HTTP exceptions: EQZHttpError for a rejected status (with the answer's header fields) or a
// network failure after an answer arrived, EQZHttpClient for misuse of a request body or a network
// failure without an answer.
// Both derive from the platform's exception base, not from EQZRestError.
#pragma once

#include <string>

#include "core/http/http_status_error.h"
#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz {

class QZ_EXPORT EQZHttpError : public HttpStatusError {
 public:
  // The message is `status_text`, followed by CR LF and `error_info` unless ShortFormat() is set or
  // `error_info` is empty.
  EQZHttpError(int status_code, std::string status_text, std::string error_info);
  // The same for a refused answer, keeping its header fields (Headers()).
  EQZHttpError(int status_code, std::string status_text, std::string error_info,
               HttpHeaderFields headers);
  ~EQZHttpError() override;

  // Class-wide: when set, messages made from then on leave the answer text out.
  static bool ShortFormat();
  static void SetShortFormat(bool short_format);
};

class QZ_EXPORT EQZHttpClient : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  ~EQZHttpClient() override;
};

}  // namespace qz
