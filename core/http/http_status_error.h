// What the two HTTP status errors share, EQZHttpError of the runtime core and the wrappers'
// EQZHttpWrapperError: the status code, status text and error info, the header fields of a
// refused answer, and the message made of text and info under a short-format switch that each
// class keeps for itself.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz {

// The header fields of an answer in the order they came: names as sent, values trimmed, the
// lines of a folded field joined by a blank.
using HttpHeaderFields = std::vector<std::pair<std::string, std::string>>;

// The value of the first of `fields` named `name` in any letter case; "" when none is.
QZ_EXPORT std::string FirstHeaderField(const HttpHeaderFields& fields, std::string_view name);

// A short-format switch, off at start; any thread may read or set it.
class QZ_EXPORT HttpErrorFormat {
 public:
  bool Short() const noexcept { return short_.load(std::memory_order_relaxed); }
  void SetShort(bool value) noexcept { short_.store(value, std::memory_order_relaxed); }
  // `status_text`, then CR LF and `error_info` unless the format is short or the info is empty.
  std::string Message(const std::string& status_text, const std::string& error_info) const;

 private:
  std::atomic<bool> short_{false};
};

class QZ_EXPORT HttpStatusError : public rtl::Exception {
 public:
  ~HttpStatusError() override;

  int StatusCode() const { return status_code_; }
  const std::string& StatusText() const { return status_text_; }
  const std::string& ErrorInfo() const { return error_info_; }
  // The header fields of the refused answer (a 429's or 503's Retry-After among them), also when
  // its body then failed; empty for an error that is no refusal (an accepted answer whose transfer
  // failed, a redirect, a misused request).
  const HttpHeaderFields& Headers() const { return headers_; }
  // The value of the first of those fields named `name` in any letter case; "" when none is.
  std::string Header(std::string_view name) const;

 protected:
  // The message is `format`'s message of the text and the info, as the switch stands now.
  HttpStatusError(const HttpErrorFormat& format, int status_code, std::string status_text,
                  std::string error_info, HttpHeaderFields headers = {});

 private:
  int status_code_;
  std::string status_text_;
  std::string error_info_;
  HttpHeaderFields headers_;
};

}  // namespace qz
