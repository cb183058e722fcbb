#include "core/internal/curl_transfer.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "core/http/body_tree.h"
#include "core/http/http_errors.h"
#include "core/internal/answer_head.h"
#include "core/internal/ca_store.h"
#include "core/internal/curl_handle.h"
#include "core/internal/error_capture.h"
#include "core/internal/redirect_policy.h"
#include "platform/rtl/ascii_text.h"

namespace qz::core_internal {
namespace {

// Limits that stand in for the platform client's defaults; nothing is retried.
constexpr long kConnectTimeoutSeconds = 60;
constexpr long kStallSeconds = 60;
constexpr long kMaxRedirects = 10;
// What the client asks for and libcurl decodes (core/internal/answer_head.h refuses the rest).
constexpr const char* kAcceptedEncodings = "gzip, deflate";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

bool SendsBody(TQZHttpMethod method) {
  return method == hmPut || method == hmPost || method == hmPatch;
}

// The state one exchange shares with curl's callbacks.
class Exchange {
 public:
  Exchange(const TQZHttpRequest& request, rtl::Stream* target, const TransferLimits& limits)
      : request_(request), target_(target), limits_(limits), reader_(*request.Get()->Body) {}

  int Perform(CURL* handle) {
    TQZHttpRequest::TData& data = *request_.Get();
    handle_ = handle;
    sends_body_ = SendsBody(data.Method);
    CurlSlist headers = HeaderList(data, sends_body_);
    SetOptions(handle, data, headers.get(), sends_body_);

    const CURLcode result = curl_easy_perform(handle);
    if (failure_) std::rethrow_exception(failure_);
    if (result != CURLE_OK) {
      std::string message = error_[0] != '\0' ? error_ : curl_easy_strerror(result);
      // curl says "Out of memory" when a line of the head outgrows its buffer.
      if (result == CURLE_OUT_OF_MEMORY && !head_.Complete()) {
        message = "A line of the answer's head exceeds " + std::to_string(CURL_MAX_HTTP_HEADER) +
                  " bytes";
      }
      // An answer had arrived when curl has its status.
      if (status_ != 0) throw EQZHttpError(status_, head_.Reason(), message);
      throw EQZHttpClient(message);
    }
    if (request_.IsValidResponseCode(status_)) return status_;
    throw EQZHttpError(status_, StatusText(), capture_.Take());
  }

 private:
  // The root part's lines, split at the first ':' and trimmed, without any Content-Length: curl
  // sizes the body it sends (so a second send adds no second one, and a POST that a redirect turns
  // into a GET announces no body). A method that sends no body announces "Content-Length: 0" and
  // claims no content type, even when a body was prepared for it (a GET whose configuration names
  // a body).
  CurlSlist HeaderList(const TQZHttpRequest::TData& data, bool sends_body) {
    curl_slist* list = nullptr;
    bool has_content_type = false;
    std::string_view lines = data.Body->Headers();
    while (!lines.empty()) {
      const std::size_t end = lines.find("\r\n");
      const std::string_view line = lines.substr(0, end);
      lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 2);
      const std::size_t colon = line.find(':');
      const std::string_view name = Trim(line.substr(0, colon));
      const std::string_view value =
          colon == std::string_view::npos ? std::string_view() : Trim(line.substr(colon + 1));
      if (name.empty() || rtl::SameText(name, "Content-Length")) continue;
      if (rtl::SameText(name, "Content-Type")) {
        if (!sends_body) continue;
        has_content_type = true;
      }
      // curl sends "Name;" as a header with an empty value ("Name:" would remove it).
      list = curl_slist_append(
          list, (std::string(name) + (value.empty() ? ";" : ": ") + std::string(value)).c_str());
    }
    if (!sends_body) list = curl_slist_append(list, "Content-Length: 0");
    list = curl_slist_append(list, "Expect:");
    if (sends_body && !has_content_type) list = curl_slist_append(list, "Content-Type:");
    return CurlSlist(list);
  }

  void SetOptions(CURL* h, const TQZHttpRequest::TData& data, curl_slist* headers,
                  bool sends_body) {
    curl_easy_reset(h);
    curl_easy_setopt(h, CURLOPT_URL, data.Url.c_str());
    // The path goes out as built: curl would resolve "." and ".." segments into another resource.
    curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_);
    // HTTP/1.1 keeps the reason phrase of the status line.
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    // OnHeader checks each redirect first (core/internal/redirect_policy.h); this is a backstop.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, kAcceptedEncodings);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeout.count()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    UseProcessCaStore(h);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);

    static constexpr const char* kMethodNames[] = {"GET",    "PUT",   "POST",
                                                   "DELETE", "PATCH", "OPTIONS"};
    if (sends_body) {
      curl_easy_setopt(h, CURLOPT_READFUNCTION, OnRead);
      curl_easy_setopt(h, CURLOPT_READDATA, this);
      curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, OnSeek);
      curl_easy_setopt(h, CURLOPT_SEEKDATA, this);
      if (data.Method == hmPut) {
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(reader_.Size()));
      } else {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(reader_.Size()));
      }
    }
    if (data.Method != hmGet && data.Method != hmPost && data.Method != hmPut) {
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, kMethodNames[data.Method]);
    }
  }

  // Status lines start each answer (interim, redirect, final); the last one counts. The blank
  // line that ends a head is where its redirect and encoding are judged, before curl acts on them.
  static size_t OnHeader(char* text, size_t, size_t n, void* context) noexcept {
    auto& self = *static_cast<Exchange*>(context);
    try {
      self.HeaderLine(std::string_view(text, n));
      return n;
    } catch (...) {
      self.failure_ = std::current_exception();
      return 0;  // any count but n makes curl stop
    }
  }

  void HeaderLine(std::string_view line) {
    head_.Line(line);
    if (line.starts_with("HTTP/")) {
      // curl has read the status line already, as RFC 9112 allows ("HTTP/1.1  200 OK").
      long status = 0;
      curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
      status_ = static_cast<int>(status);
      decided_ = false;
      return;
    }
    if (head_.Complete()) CheckHead();
  }

  // Throws for a redirect that must not be followed, and for an answer in an encoding curl was
  // not asked to decode.
  void CheckHead() const {
    if (status_ / 100 == 3 && !head_.Location().empty()) {
      char* from = nullptr;
      curl_easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &from);
      const TQZHttpRequest::TData& data = *request_.Get();
      const std::string refusal =
          RedirectRefusal({from != nullptr ? from : "", head_.Location(), status_, data.Method,
                           sends_body_, data.FollowsRedirects});
      if (!refusal.empty()) throw EQZHttpError(status_, StatusText(), refusal);
      return;
    }
    const std::string coding = head_.UndecodableEncoding();
    if (!coding.empty()) {
      throw EQZHttpError(status_, head_.Reason(),
                         "Content-Encoding \"" + coding + "\" was not asked for");
    }
  }

  std::string StatusText() const {
    char status_text[32];
    std::snprintf(status_text, sizeof status_text, "HTTP %d ", status_);
    return status_text + head_.Reason();
  }

  // The status is known before the first body byte: an accepted answer goes to the target, a
  // rejected one only to the error capture (DESIGN, fault fixes).
  static size_t OnBody(char* bytes, size_t, size_t n, void* context) noexcept {
    auto& self = *static_cast<Exchange*>(context);
    try {
      if (!self.decided_) {
        self.decided_ = true;
        self.accepted_ = self.request_.IsValidResponseCode(self.status_);
      }
      if (self.target_ == nullptr) return n;
      if (self.accepted_) {
        if (n > self.limits_.max_answer_bytes - self.written_) {
          throw EQZHttpError(self.status_, self.head_.Reason(),
                             "The answer exceeds the limit of " +
                                 std::to_string(self.limits_.max_answer_bytes) + " bytes");
        }
        self.written_ += n;
        if (self.target_->Write(bytes, n) != n) return CURL_WRITEFUNC_ERROR;
      } else {
        self.capture_.Append(bytes, n);
      }
      return n;
    } catch (...) {
      self.failure_ = std::current_exception();
      return CURL_WRITEFUNC_ERROR;
    }
  }

  static size_t OnRead(char* buffer, size_t size, size_t count, void* context) noexcept {
    auto& self = *static_cast<Exchange*>(context);
    try {
      return self.reader_.Read(buffer, size * count);
    } catch (...) {
      self.failure_ = std::current_exception();
      return CURL_READFUNC_ABORT;
    }
  }

  static int OnSeek(void* context, curl_off_t offset, int origin) noexcept {
    auto& self = *static_cast<Exchange*>(context);
    try {
      const rtl::SeekOrigin from = origin == SEEK_CUR   ? rtl::SeekOrigin::kCurrent
                                   : origin == SEEK_END ? rtl::SeekOrigin::kEnd
                                                        : rtl::SeekOrigin::kBegin;
      self.reader_.Seek(offset, from);
      return CURL_SEEKFUNC_OK;
    } catch (...) {
      self.failure_ = std::current_exception();
      return CURL_SEEKFUNC_FAIL;
    }
  }

  const TQZHttpRequest& request_;
  rtl::Stream* target_;
  const TransferLimits limits_;
  TQZHttpRequest::TDataReader reader_;
  CURL* handle_ = nullptr;
  bool sends_body_ = false;
  std::size_t written_ = 0;  // bytes of the accepted answer given to the target
  int status_ = 0;
  AnswerHead head_;
  bool decided_ = false;
  bool accepted_ = false;
  ErrorCapture capture_;
  std::exception_ptr failure_;
  char error_[CURL_ERROR_SIZE] = {};
};

}  // namespace

int PerformTransfer(CURL* handle, const TQZHttpRequest& request, rtl::Stream* target,
                    const TransferLimits& limits) {
  return Exchange(request, target, limits).Perform(handle);
}

}  // namespace qz::core_internal
