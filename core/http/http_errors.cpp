#include "core/http/http_errors.h"

#include <atomic>
#include <utility>

namespace qz {
namespace {

std::atomic<bool> short_format{false};

std::string MakeMessage(const std::string& status_text, const std::string& error_info) {
  if (short_format.load(std::memory_order_relaxed) || error_info.empty()) return status_text;
  return status_text + "\r\n" + error_info;
}

}  // namespace

EQZHttpError::EQZHttpError(int status_code, std::string status_text, std::string error_info)
    : rtl::Exception(MakeMessage(status_text, error_info)),
      status_code_(status_code),
      status_text_(std::move(status_text)),
      error_info_(std::move(error_info)) {}

EQZHttpError::~EQZHttpError() = default;

bool EQZHttpError::ShortFormat() { return short_format.load(std::memory_order_relaxed); }

void EQZHttpError::SetShortFormat(bool value) {
  short_format.store(value, std::memory_order_relaxed);
}

EQZHttpClient::~EQZHttpClient() = default;

}  // namespace qz
