#include "core/http/http_client.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/internal/connection_pool.h"
#include "core/internal/curl_transfer.h"
#include "core/internal/encoded_word.h"
#include "core/internal/url_encoding.h"

namespace qz {

// A request borrows a set of connections from the pool for its send, so requests from several
// threads each get their own.
struct TQZHttpClient::Impl {
  explicit Impl(std::string server) : server(std::move(server)) {}

  // The URL with its scheme and host replaced when an override names the host.
  std::string Route(std::string url) const {
    for (const auto& [host, address] : overrides) {
      for (std::string_view scheme : {"https://", "http://"}) {
        const std::string prefix = std::string(scheme) + host;
        if (url.starts_with(prefix) && (url.size() == prefix.size() || url[prefix.size()] == '/' ||
                                        url[prefix.size()] == '?')) {
          return address + url.substr(prefix.size());
        }
      }
    }
    return url;
  }

  const std::string server;
  std::atomic<std::size_t> max_answer_bytes{kDefaultMaxAnswerBytes};
  std::atomic<std::chrono::milliseconds> transfer_timeout{kDefaultTransferTimeout};
  std::vector<std::pair<std::string, std::string>> overrides;  // host, address
  core_internal::ConnectionPool pool;
};

TQZHttpClient::TQZHttpClient(std::string server)
    : impl_(std::make_unique<Impl>(std::move(server))) {}

TQZHttpClient::~TQZHttpClient() = default;

const std::string& TQZHttpClient::Server() const { return impl_->server; }

std::size_t TQZHttpClient::MaxAnswerBytes() const { return impl_->max_answer_bytes; }

void TQZHttpClient::SetMaxAnswerBytes(std::size_t bytes) { impl_->max_answer_bytes = bytes; }

std::chrono::milliseconds TQZHttpClient::TransferTimeout() const { return impl_->transfer_timeout; }

void TQZHttpClient::SetTransferTimeout(std::chrono::milliseconds timeout) {
  impl_->transfer_timeout = timeout;
}

void TQZHttpClient::SetHostOverride(std::string host, std::string address) {
  impl_->overrides.emplace_back(std::move(host), std::move(address));
}

TQZHttpRequest TQZHttpClient::NewRequest(TQZHttpMethod method, std::string_view url) {
  if (url.starts_with("https://") || url.starts_with("http://")) {
    return TQZHttpRequest(this, method, impl_->Route(std::string(url)));
  }
  if (url.starts_with('/')) url.remove_prefix(1);
  return TQZHttpRequest(this, method,
                        impl_->Route("https://" + impl_->server + "/" + std::string(url)));
}

std::string TQZHttpClient::UrlEncode(std::string_view text, bool encode_slash) {
  return core_internal::FormEncode(text, encode_slash);
}

std::string TQZHttpClient::EncodedWordEncode(std::string_view text) {
  return core_internal::EncodedWordEncode(text);
}

int TQZHttpClient::ProcessRequest(const TQZHttpRequest& request, rtl::Stream* target,
                                  TargetKind kind) {
  // What a failed send leaves is no answer's head (the exchange sets it once one is accepted).
  request.Get()->AnswerStatusText.clear();
  request.Get()->AnswerFields.clear();
  core_internal::TransferLimits limits;
  limits.timeout = impl_->transfer_timeout;
  if (kind == kInMemory) limits.max_answer_bytes = impl_->max_answer_bytes;
  // A wait for a free set of connections counts against the transfer's time limit.
  const auto start = std::chrono::steady_clock::now();
  std::optional<std::chrono::steady_clock::time_point> deadline;
  if (limits.timeout.count() > 0) deadline = start + limits.timeout;
  const auto lease = impl_->pool.Acquire(deadline);
  if (deadline) {
    limits.timeout = std::max(std::chrono::milliseconds(1),
                              std::chrono::duration_cast<std::chrono::milliseconds>(
                                  *deadline - std::chrono::steady_clock::now()));
  }
  return core_internal::PerformTransfer(**lease, request, target, limits);
}

}  // namespace qz
