#include "core/http/http_client.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/internal/curl_connections.h"
#include "core/internal/curl_transfer.h"
#include "core/internal/encoded_word.h"
#include "core/internal/url_encoding.h"

namespace qz {

// Idle connection pools keep their connections and TLS sessions; a request borrows one for its
// send, so requests from several threads each get their own.
struct TQZHttpClient::Impl {
  explicit Impl(std::string server) : server(std::move(server)) {}

  std::unique_ptr<core_internal::CurlConnections> Acquire() {
    {
      std::lock_guard lock(mutex);
      if (!idle.empty()) {
        std::unique_ptr<core_internal::CurlConnections> connections = std::move(idle.back());
        idle.pop_back();
        return connections;
      }
    }
    return std::make_unique<core_internal::CurlConnections>();
  }

  void Release(std::unique_ptr<core_internal::CurlConnections> connections) {
    std::lock_guard lock(mutex);
    idle.push_back(std::move(connections));
  }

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
  std::mutex mutex;
  std::vector<std::unique_ptr<core_internal::CurlConnections>> idle;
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
  std::unique_ptr<core_internal::CurlConnections> connections = impl_->Acquire();
  // The connections go back to the pool after any outcome; curl leaves them reusable.
  struct ReleaseGuard {
    Impl& impl;
    std::unique_ptr<core_internal::CurlConnections>& connections;
    ~ReleaseGuard() { impl.Release(std::move(connections)); }
  } guard{*impl_, connections};
  core_internal::TransferLimits limits;
  limits.timeout = impl_->transfer_timeout;
  if (kind == kInMemory) limits.max_answer_bytes = impl_->max_answer_bytes;
  return core_internal::PerformTransfer(*connections, request, target, limits);
}

}  // namespace qz
