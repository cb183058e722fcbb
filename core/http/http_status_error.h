// What the two HTTP status errors share, EQZHttpError of the runtime core and the wrappers'
// EQZHttpWrapperError: the status code, status text and error info, and the message made of them
// under a short-format switch that each class keeps for itself.
#pragma once

#include <atomic>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz {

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

 protected:
  // The message is `format`'s message of the text and the info, as the switch stands now.
  HttpStatusError(const HttpErrorFormat& format, int status_code, std::string status_text,
                  std::string error_info);

 private:
  int status_code_;
  std::string status_text_;
  std::string error_info_;
};

}  // namespace qz
