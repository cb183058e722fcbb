#include "core/internal/curl_transfer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/http/body_tree.h"
#include "core/http/http_errors.h"
#include "core/internal/answer_head.h"
#include "core/internal/answer_watch.h"
#include "core/internal/ca_store.h"
#include "core/internal/content_decoder.h"
#include "core/internal/curl_handle.h"
#include "core/internal/error_capture.h"
#include "core/internal/proxy_refusal.h"
#include "core/internal/redirect_policy.h"
#include "core/internal/stated_size.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/escaped_controls.h"

namespace qz::core_internal {
namespace {

// Limits that stand in for the platform client's defaults; nothing is retried.
constexpr long kConnectTimeoutSeconds = 60;
constexpr long kStallSeconds = 60;
constexpr int kMaxRedirects = 10;
// What the client asks for and decodes itself (core/internal/answer_head.h refuses the rest): curl
// takes a coded body that stops short for a whole one.
constexpr const char* kAcceptEncoding = "Accept-Encoding: gzip, deflate";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// The fields of a request's header lines, split at the first ':' and trimmed.
std::vector<std::pair<std::string_view, std::string_view>> RequestFields(std::string_view lines) {
  std::vector<std::pair<std::string_view, std::string_view>> fields;
  while (!lines.empty()) {
    const std::size_t end = lines.find("\r\n");
    const std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 2);
    const std::size_t colon = line.find(':');
    fields.emplace_back(Trim(line.substr(0, colon)), colon == std::string_view::npos
                                                         ? std::string_view()
                                                         : Trim(line.substr(colon + 1)));
  }
  return fields;
}

bool SendsBody(TQZHttpMethod method) {
  return method == hmPut || method == hmPost || method == hmPatch;
}

// RFC 9110 section 9.2.2: a client does not send a request whose method is not idempotent again
// by itself, as the server may have carried out the first one.
bool IsIdempotent(TQZHttpMethod method) { return method != hmPost && method != hmPatch; }

constexpr std::string_view kHeadCut = "The answer's head was cut before its end";
constexpr std::string_view kBytesFollow = "Bytes followed the answer past its end";
constexpr std::string_view kNoCloseNotify =
    "The answer's body may be cut: its connection closed without TLS close_notify";

constexpr const char* kNotSentAgain =
    "The connection was lost before an answer came; the request is not sent again, as the server "
    "may have carried it out";

// Whether an answer of this status may have a body (RFC 9110 sections 15.2, 15.3.5, 15.4.5).
bool HasBody(int status) { return status / 100 != 1 && status != 204 && status != 304; }

// A target that took fewer bytes than it was given: curl names the failure.
struct ShortWrite {};
// A refused answer's capture holds what it keeps: the rest of its body is not decoded.
struct CaptureFull {};

// One request of an exchange: the one the caller built, or the one a redirect asks for.
struct Hop {
  std::string url;
  TQZHttpMethod method = hmGet;
  bool sends_body = false;
  bool sends_credentials = true;  // the Authorization header goes along
};

// The state one exchange shares with curl's callbacks. Redirects are followed here rather than
// by curl, which keeps a DELETE or PATCH method where the Fetch standard asks for a GET.
class Exchange {
 public:
  Exchange(const TQZHttpRequest& request, rtl::Stream* target, const TransferLimits& limits)
      : request_(request), target_(target), limits_(limits), reader_(*request.Get()->Body) {}

  int Perform(CurlConnections& connections) {
    TQZHttpRequest::TData& data = *request_.Get();
    hop_ = {data.Url, data.Method, SendsBody(data.Method), true};
    for (int redirects = 0;; ++redirects) {
      next_hop_.reset();
      PerformHop(connections);
      if (!next_hop_) break;
      if (redirects == kMaxRedirects) {
        throw EQZHttpError(status_, StatusText(),
                           "Maximum (" + std::to_string(kMaxRedirects) + ") redirects followed");
      }
      hop_ = std::move(*next_hop_);
    }
    if (!request_.IsValidResponseCode(status_)) {
      throw EQZHttpError(status_, StatusText(), capture_.Take(), RefusedFields());
    }
    // The server sent more than the answer's framing holds: the answer may not be the one to this
    // request (its connection is closed).
    if (bytes_followed_) throw EQZHttpError(status_, StatusText(), std::string(kBytesFollow));
    CheckStatedSize();
    if (AnswerWatch::Active()) AnswerWatch::NoteHead(StatusText(), head_.Fields());
    data.AnswerStatusText = StatusText();
    data.AnswerFields = head_.Fields();
    return status_;
  }

 private:
  // Each request goes out on an easy handle of its own (core/internal/curl_connections.h).
  void PerformHop(CurlConnections& connections) {
    // No answer from this place yet: a failure before one is the client's, not the redirect's.
    status_ = 0;
    head_ = AnswerHead();
    decoder_.reset();
    received_ = 0;
    capture_fault_.clear();
    CurlSlist headers = HeaderList(*request_.Get());
    const CurlEasy handle = NewCurlEasy();
    handle_ = handle.get();
    SetOptions(handle_, headers.get());
    if (hop_.sends_body) reader_.Seek(0, rtl::SeekOrigin::kBegin);  // a 307 or 308 sends it again

    left_at_head_ = false;
    sends_ = 0;
    const CURLcode result = connections.Perform(handle_);
    if (failure_) std::rethrow_exception(failure_);
    if (result == CURLE_ABORTED_BY_CALLBACK && sends_ > 1) throw EQZHttpClient(kNotSentAgain);
    // curl takes a connection that closes inside a head for the end of a bodiless answer: an
    // answer is one only once its head has ended with its empty line.
    if (result == CURLE_OK && !head_.Complete()) {
      if (status_ == 0) throw EQZHttpClient(std::string(kHeadCut));
      throw EQZHttpError(status_, StatusText(), std::string(kHeadCut));
    }
    // What a server sends behind an answer that has no body cannot be told from the next answer,
    // however late it comes.
    if (result == CURLE_OK && !HasBody(status_)) connections.CloseKept();
    bytes_followed_ = result == CURLE_OK && connections.BytesFollowedLastAnswer();
    if (result == CURLE_OK) return CheckBodyWhole(connections);
    if (left_at_head_) return;
    std::string message =
        rtl::EscapeControls(error_[0] != '\0' ? error_ : curl_easy_strerror(result));
    // curl says "Out of memory" when a line of the head outgrows its buffer, and "A libcurl
    // function was given a bad argument" of a folded line it cannot join to a field before
    // handing the line over.
    if (result == CURLE_OUT_OF_MEMORY && !head_.Complete()) {
      message =
          "A line of the answer's head exceeds " + std::to_string(CURL_MAX_HTTP_HEADER) + " bytes";
    } else if (result == CURLE_BAD_FUNCTION_ARGUMENT && status_ != 0 && !head_.Complete()) {
      message = std::string(kFoldWithoutField);
    }
    // An answer had arrived when curl has its status.
    if (status_ != 0) throw EQZHttpError(status_, StatusText(), message, RefusedFields());
    throw EQZHttpClient(message);
  }

  // The root part's fields, without any Content-Length: curl sizes the body it sends (so a second
  // send adds no second one, and a POST that a redirect turns into a GET announces no body). A
  // request that sends no body announces "Content-Length: 0" and claims no content type, even
  // when a body was prepared for it (a GET whose configuration names a body, a POST that a
  // redirect turned into a GET). The Authorization header stays behind when a redirect leaves its
  // origin.
  CurlSlist HeaderList(const TQZHttpRequest::TData& data) const {
    std::vector<std::string> fields;
    bool has_content_type = false;
    bool has_accept_encoding = false;
    for (const auto& [name, value] : RequestFields(data.Body->Headers())) {
      if (name.empty() || rtl::SameText(name, "Content-Length")) continue;
      if (!hop_.sends_credentials && rtl::SameText(name, "Authorization")) continue;
      if (rtl::SameText(name, "Content-Type")) {
        if (!hop_.sends_body) continue;
        has_content_type = true;
      }
      has_accept_encoding = has_accept_encoding || rtl::SameText(name, "Accept-Encoding");
      // curl sends "Name;" as a header with an empty value ("Name:" would remove it).
      fields.push_back(std::string(name) + (value.empty() ? ";" : ": ") + std::string(value));
    }
    // Where curl put the one it sent when it decoded: right after its Accept.
    if (!has_accept_encoding) fields.insert(fields.begin(), kAcceptEncoding);
    if (!hop_.sends_body) fields.emplace_back("Content-Length: 0");
    fields.emplace_back("Expect:");
    if (hop_.sends_body && !has_content_type) fields.emplace_back("Content-Type:");
    curl_slist* list = nullptr;
    for (const std::string& field : fields) list = curl_slist_append(list, field.c_str());
    return CurlSlist(list);
  }

  void SetOptions(CURL* h, curl_slist* headers) {
    curl_easy_setopt(h, CURLOPT_URL, hop_.url.c_str());
    // The path goes out as built: curl would resolve "." and ".." segments into another resource.
    curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_);
    // A proxy's answer to CONNECT is not the head of the answer (core/internal/answer_head.h).
    curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // HTTP/1.1 keeps the reason phrase of the status line.
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, RemainingMilliseconds());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    UseProcessCaStore(h);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, OnSend);
    curl_easy_setopt(h, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);

    static constexpr const char* kMethodNames[] = {"GET",    "PUT",   "POST",
                                                   "DELETE", "PATCH", "OPTIONS"};
    if (hop_.sends_body) {
      curl_easy_setopt(h, CURLOPT_READFUNCTION, OnRead);
      curl_easy_setopt(h, CURLOPT_READDATA, this);
      curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, OnSeek);
      curl_easy_setopt(h, CURLOPT_SEEKDATA, this);
      if (hop_.method == hmPut) {
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(reader_.Size()));
      } else {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(reader_.Size()));
      }
    }
    if (hop_.method != hmGet && hop_.method != hmPost && hop_.method != hmPut) {
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, kMethodNames[hop_.method]);
    }
  }

  // What is left of the exchange's time limit for the next request (0: no limit); at least 1 ms,
  // as 0 would lift it.
  long RemainingMilliseconds() const {
    if (limits_.timeout.count() <= 0) return 0;
    return static_cast<long>(
        std::max<std::chrono::milliseconds::rep>(1, (limits_.timeout - Spent()).count()));
  }

  std::chrono::milliseconds Spent() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_);
  }

  // Between the steps of decoding a body, which a small body may take long over: the exchange's
  // time limit ends it with curl's own words for a transfer that ran out of time.
  void HoldTimeLimit() const {
    const std::chrono::milliseconds spent = Spent();
    if (limits_.timeout.count() <= 0 || spent < limits_.timeout) return;
    throw EQZHttpError(status_, StatusText(),
                       "Operation timed out after " + std::to_string(spent.count()) +
                           " milliseconds with " + std::to_string(received_) + " bytes received");
  }

  // Status lines start each answer (interim, redirect, final); the last one counts. The blank
  // line that ends the final head is where its redirect and encoding are judged, before its
  // body.
  static size_t OnHeader(char* text, size_t, size_t n, void* context) noexcept {
    auto& self = *static_cast<Exchange*>(context);
    try {
      return self.HeaderLine(std::string_view(text, n)) ? n : 0;
    } catch (...) {
      self.failure_ = std::current_exception();
      return 0;  // any count but n makes curl stop
    }
  }

  // False when the transfer ends here: a redirect that is followed leaves its body unread (a
  // server could drip it or send it without end), and its connection with it, unless it
  // announces none.
  bool HeaderLine(std::string_view line) {
    const bool status_line = head_.ExpectsStatusLine();
    head_.Line(line);
    if (status_line) {
      // curl reads some status lines of other forms ("http/1.1 404") as 200, whatever code
      // they carry: such a line is refused.
      if (!head_.StatusLineFault().empty()) throw EQZHttpClient(head_.StatusLineFault());
      // curl has read the status line already, as RFC 9112 allows ("HTTP/1.1  200 OK").
      long status = 0;
      curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
      status_ = static_cast<int>(status);
      accepted_ = request_.IsValidResponseCode(status_);
      return true;
    }
    if (!head_.Complete()) return true;
    CheckHead();
    left_at_head_ = next_hop_ && !head_.AnnouncesNoBody();
    // The body is decoded where it is taken: an accepted answer's, and a refused one's for its
    // capture.
    if (!next_hop_ && (accepted_ || target_ != nullptr) && HasBody(status_)) {
      decoder_.emplace(head_.Encodings());
    }
    return !left_at_head_;
  }

  // Takes up a redirect that is to be followed; throws for one that must not be, for a head that
  // cannot be read as the standard reads it, and for an answer in a content or transfer coding
  // that was not asked for, or that stacks more content codings than are undone.
  void CheckHead() {
    if (!head_.Fault().empty()) throw EQZHttpError(status_, StatusText(), head_.Fault());
    if (IsRedirectStatus(status_) && !head_.Location().empty()) {
      const RedirectOutcome redirect =
          FollowRedirect({hop_.url, head_.Location(), status_, hop_.method, hop_.sends_body,
                          request_.Get()->FollowsRedirects});
      if (!redirect.refusal.empty()) throw EQZHttpError(status_, StatusText(), redirect.refusal);
      next_hop_ = Hop{redirect.url, redirect.method, redirect.sends_body,
                      hop_.sends_credentials && redirect.same_origin};
      return;
    }
    const std::string coding = head_.UndecodableEncoding();
    if (!coding.empty()) {
      throw EQZHttpError(
          status_, StatusText(),
          "Content-Encoding \"" + rtl::EscapeControls(coding) + "\" was not asked for",
          RefusedFields());
    }
    const std::string transfer_coding = head_.UnaskedTransferCoding();
    if (!transfer_coding.empty() && HasBody(status_)) {
      throw EQZHttpError(
          status_, StatusText(),
          "Transfer-Encoding \"" + rtl::EscapeControls(transfer_coding) + "\" was not asked for",
          RefusedFields());
    }
    const std::string stacked = ContentDecoder::StackFault(head_.Encodings());
    if (!stacked.empty()) throw EQZHttpError(status_, StatusText(), stacked, RefusedFields());
    // A part is no answer to a request for the whole: it never reaches the target.
    if (status_ == 206 && accepted_ && !AsksForRange()) {
      throw EQZHttpError(status_, StatusText(),
                         "The answer holds part of the content, though no range was asked for");
    }
  }

  bool AsksForRange() const {
    for (const auto& [name, value] : RequestFields(request_.Get()->Body->Headers())) {
      if (rtl::SameText(name, "Range")) return true;
    }
    return false;
  }

  // A body that ends with its connection carries no sign that it is whole (curl checks a
  // Content-Length or the last chunk): where the answer states the size of what it carries, fewer
  // bytes fail the exchange.
  void CheckStatedSize() const {
    if (target_ == nullptr || status_ != 200) return;
    const std::string* stated_by = nullptr;
    for (const auto& [name, value] : head_.Fields()) {
      if (rtl::SameText(name, "Content-Length") || rtl::SameText(name, "Transfer-Encoding")) {
        return;
      }
      if (rtl::SameText(name, "Dropbox-API-Result")) stated_by = &value;
    }
    if (stated_by == nullptr) return;
    const std::optional<std::uint64_t> stated = StatedBodySize(*stated_by);
    if (stated && written_ < *stated) {
      throw EQZHttpError(status_, StatusText(),
                         "The answer ended after " + std::to_string(written_) + " of the " +
                             std::to_string(*stated) + " bytes its Dropbox-API-Result states");
    }
  }

  // The header fields that an error of the current answer keeps: those of an answer the request
  // refuses, also when its body then fails, once its head was read whole; none for an accepted
  // answer or a redirect that is followed.
  HttpHeaderFields RefusedFields() const {
    if (status_ == 0 || accepted_ || next_hop_ || !head_.Complete()) return {};
    return head_.Fields();
  }

  // "HTTP 404 Not Found", or "HTTP 404" for a status line without a reason phrase: every error
  // after the status line says which answer it is about.
  std::string StatusText() const {
    std::string text = "HTTP " + std::to_string(status_);
    if (!head_.Reason().empty()) text += " " + head_.Reason();
    return text;
  }

  // The status line came before the first body byte: an accepted answer goes to the target, a
  // rejected one only to the error capture (DESIGN, fault fixes).
  static size_t OnBody(char* bytes, size_t, size_t n, void* context) noexcept {
    auto& self = *static_cast<Exchange*>(context);
    try {
      self.received_ += n;
      // A redirect that is followed, or a refused answer without a target: the body goes nowhere.
      if (!self.decoder_) return n;
      const auto pace = [&self] { self.HoldTimeLimit(); };
      if (self.accepted_) {
        const std::string fault = self.decoder_->Feed(
            std::string_view(bytes, n), [&self](std::string_view decoded) { self.Take(decoded); },
            pace);
        if (!fault.empty()) throw EQZHttpError(self.status_, self.StatusText(), fault);
      } else if (self.capture_fault_.empty() && !self.capture_.Full()) {
        // The refusal is the news; a capture that cannot be decoded ends where it fails, and
        // nothing is decoded past what it keeps.
        self.capture_fault_ = self.decoder_->Feed(
            std::string_view(bytes, n),
            [&self](std::string_view decoded) {
              self.capture_.Append(decoded.data(), decoded.size());
              if (self.capture_.Full()) throw CaptureFull();
            },
            pace);
      }
      return n;
    } catch (const CaptureFull&) {
      return n;
    } catch (const ShortWrite&) {
      return CURL_WRITEFUNC_ERROR;
    } catch (...) {
      self.failure_ = std::current_exception();
      return CURL_WRITEFUNC_ERROR;
    }
  }

  // Gives decoded bytes of the accepted answer to the target, within its limit.
  void Take(std::string_view decoded) {
    if (target_ == nullptr) return;
    if (decoded.size() > limits_.max_answer_bytes - written_) {
      throw EQZHttpError(
          status_, StatusText(),
          "The answer exceeds the limit of " + std::to_string(limits_.max_answer_bytes) + " bytes");
    }
    written_ += decoded.size();
    if (target_->Write(decoded.data(), decoded.size()) != decoded.size()) throw ShortWrite();
  }

  // The transfer ended as curl frames answers: a coded body is whole only once each of its
  // streams has ended, and one that its connection's close ends, only once that close is known.
  void CheckBodyWhole(const CurlConnections& connections) const {
    if (!decoder_ || !accepted_) return;
    const std::string fault = decoder_->Finish();
    if (!fault.empty()) throw EQZHttpError(status_, StatusText(), fault);
    // A body framed by the close of a TLS connection ended only where close_notify says so: a
    // close without it cannot be told from a cut (RFC 8446 section 6.1, RFC 9112 section 9.8).
    if (head_.FramedByClose() && rtl::StartsWithText(hop_.url, "https://") &&
        !connections.CloseNotifyCame()) {
      throw EQZHttpError(status_, StatusText(), std::string(kNoCloseNotify));
    }
  }

  // Called before each time curl sends the request: once per hop, and again when a kept connection
  // died before an answer and curl would send it anew on another one (rewinding the body). Only a
  // request of which bytes were written may have reached the server.
  static int OnSend(void* context, char*, char*, int, int) noexcept {
    auto& self = *static_cast<Exchange*>(context);
    ++self.sends_;
    if (self.sends_ == 1 || IsIdempotent(self.hop_.method)) return CURL_PREREQFUNC_OK;
    long written = 0;
    const bool nothing_left =
        curl_easy_getinfo(self.handle_, CURLINFO_REQUEST_SIZE, &written) == CURLE_OK &&
        written == 0;
    return nothing_left ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
  }

  // Called while curl sets up the connection too, after each byte of a proxy's answer.
  static int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
    auto& self = *static_cast<Exchange*>(context);
    if (self.sends_ != 0) return 0;
    try {
      const std::string refusal = ProxyRefusal(self.handle_);
      if (refusal.empty()) return 0;
      self.failure_ = std::make_exception_ptr(EQZHttpClient(refusal));
    } catch (...) {
      self.failure_ = std::current_exception();
    }
    return 1;  // any other count than 0 ends the transfer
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
  CURL* handle_ = nullptr;       // the current request's
  Hop hop_;                      // the request on the wire
  std::optional<Hop> next_hop_;  // the one the current answer redirects to
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::size_t written_ = 0;   // bytes of the accepted answer given to the target
  std::size_t received_ = 0;  // body bytes of the current answer as they came
  int status_ = 0;
  AnswerHead head_;
  bool accepted_ = false;        // whether the current answer's status is one the request accepts
  bool left_at_head_ = false;    // the transfer was ended after a followed redirect's head
  int sends_ = 0;                // how often curl set out to send this hop's request
  bool bytes_followed_ = false;  // bytes waited on the connection past the answer
  std::optional<ContentDecoder> decoder_;  // the current answer's body, when it is taken
  ErrorCapture capture_;
  std::string capture_fault_;  // why a refused answer's body could not be decoded
  std::exception_ptr failure_;
  char error_[CURL_ERROR_SIZE] = {};
};

}  // namespace

int PerformTransfer(CurlConnections& connections, const TQZHttpRequest& request,
                    rtl::Stream* target, const TransferLimits& limits) {
  return Exchange(request, target, limits).Perform(connections);
}

}  // namespace qz::core_internal
