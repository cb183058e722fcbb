// What tells a service's own success from any other accepted answer: a portal's, a gateway's or an
// inspecting proxy's page answers 200 as well. An operation whose success the service confirms (a
// delete, a clear, a download) takes it only from the service's own answer, its status, its type
// and its result naming the item; any other answer is refused with the wrappers' HTTP error, and
// what the operation would do locally (a downloaded file taking its place) is not done.
#pragma once

#include <memory>
#include <string_view>

#include "core/http/http_request.h"
#include "core/http/json_decode.h"
#include "platform/rtl/bytes.h"
#include "platform/rtl/exceptions.h"

namespace qz::cloudwrap_internal {

// Throws EQZHttpWrapperError with `status` and the status text and header fields of the answer
// that `sent` accepted; its ErrorInfo names the answer's content type, then holds the start of
// `body` (up to 4 KB), as a refusal's holds the service's answer.
[[noreturn]] void RefuseAnswer(const TQZHttpRequest& sent, int status, std::string_view body = {});

// Whether the answer that `sent` accepted is JSON by its content type (parameters aside).
bool IsJsonAnswer(const TQZHttpRequest& sent);

// `json` decoded as a T, or null when it is no JSON, JSON null, or JSON of another shape (a root
// or a member of another kind).
template <class T>
std::unique_ptr<T> DecodeOrNull(std::string_view json) {
  rtl::Bytes bytes;
  bytes.reserve(json.size() + TQZJson::kDecodePadding);
  bytes.assign(json.begin(), json.end());
  std::unique_ptr<T> value;
  try {
    TQZJson::DecodeJson(bytes, value);
  } catch (const rtl::InvalidCast&) {
    return nullptr;
  } catch (const rtl::ConvertError&) {
    return nullptr;
  }
  return value;
}

}  // namespace qz::cloudwrap_internal
