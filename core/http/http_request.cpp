/*
 * Collects one HTTP request step by step and sends it through the client it was made with. Each
 * fluent call changes the TData that the copies share, so a chain works on one request. Header and
 * body calls act on the part that Current points at, while the multipart calls move that pointer
 * through the tree that Body owns. Execute hands the request to the client directly, or goes
 * through an AnswerBuffer when the caller wants bytes or text.
 */
#include "core/http/http_request.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/http/body_tree.h"
#include "core/http/http_client.h"
#include "core/http/http_errors.h"
#include "core/internal/answer_buffer.h"
#include "core/internal/url_encoding.h"

namespace qz {
namespace {

// Copies the text, so the caller's buffer need not live until the send.
std::unique_ptr<rtl::Stream> StreamOf(std::string_view text) {
  return std::make_unique<rtl::MemoryStream>(rtl::Bytes(text.begin(), text.end()));
}

std::string_view OrDefault(std::string_view content_type, std::string_view fallback) {
  return content_type.empty() ? fallback : content_type;
}

}  // namespace

// Current is initialized from Body, so Body must stay declared before it in TData.
TQZHttpRequest::TData::TData(TQZHttpClient* client, TQZHttpMethod method, std::string url)
    : Client(client),
      Method(method),
      Url(std::move(url)),
      Body(std::make_unique<TDataPart>(nullptr)),
      Current(Body.get()) {}

// Defaulted here, where body_tree.h makes TDataPart complete; the unique_ptr cannot delete it in
// the header.
TQZHttpRequest::TData::~TData() = default;

TQZHttpRequest::TQZHttpRequest() = default;

TQZHttpRequest::TQZHttpRequest(TQZHttpClient* client, TQZHttpMethod method, std::string url)
    : data_(std::make_shared<TData>(client, method, std::move(url))) {}

// Turns use of an empty record into an exception instead of a null dereference.
TQZHttpRequest::TData& TQZHttpRequest::Data() const {
  if (!data_) throw EQZHttpClient("Request is not initialized");
  return *data_;
}

TQZHttpRequest TQZHttpRequest::Header(std::string_view name, std::string_view value) {
  Data().Current->Header(name, value);
  return *this;
}

TQZHttpRequest TQZHttpRequest::Query(std::string_view name, std::string_view value) {
  std::string& url = Data().Url;
  // "/items" becomes "/items?a=1" with the first pair and "/items?a=1&b=2" with the second.
  url += url.find('?') == std::string::npos ? '?' : '&';
  core_internal::AppendComponentEncoded(url, name, true);
  url += '=';
  core_internal::AppendComponentEncoded(url, value, true);
  return *this;
}

TQZHttpRequest TQZHttpRequest::SetBody(std::string_view content_type,
                                       std::unique_ptr<rtl::Stream> stream) {
  Data().Current->SetBody(content_type, std::move(stream));
  return *this;
}

TQZHttpRequest TQZHttpRequest::Body(std::string_view text) { return Body({}, text); }

TQZHttpRequest TQZHttpRequest::Body(std::string_view content_type, std::string_view text) {
  return SetBody(OrDefault(content_type, "text/plain; charset=utf-8"), StreamOf(text));
}

TQZHttpRequest TQZHttpRequest::Body(const TQZJson::TBuilder& json) { return Body({}, json); }

TQZHttpRequest TQZHttpRequest::Body(std::string_view content_type, const TQZJson::TBuilder& json) {
  return SetBody(OrDefault(content_type, "application/json"),
                 std::make_unique<rtl::MemoryStream>(json.ToUtf8()));
}

TQZHttpRequest TQZHttpRequest::Body(const TQZHttpForm::TBuilder& form) { return Body({}, form); }

TQZHttpRequest TQZHttpRequest::Body(std::string_view content_type,
                                    const TQZHttpForm::TBuilder& form) {
  return SetBody(OrDefault(content_type, "application/x-www-form-urlencoded"),
                 std::make_unique<rtl::MemoryStream>(form.ToUrlEncoded()));
}

TQZHttpRequest TQZHttpRequest::Body(std::string_view content_type, rtl::Bytes bytes) {
  return SetBody(content_type, std::make_unique<rtl::MemoryStream>(std::move(bytes)));
}

TQZHttpRequest TQZHttpRequest::Body(std::string_view content_type, const void* buffer,
                                    std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  return Body(content_type, rtl::Bytes(bytes, bytes + size));
}

TQZHttpRequest TQZHttpRequest::Body(std::string_view content_type, rtl::Stream* stream) {
  // The raw pointer bypasses the private SetBody, which would take ownership; the caller must keep
  // the stream alive through the send.
  Data().Current->SetBody(content_type, stream);
  return *this;
}

TQZHttpRequest TQZHttpRequest::Body(std::string_view content_type,
                                    std::unique_ptr<rtl::Stream> stream) {
  return SetBody(content_type, std::move(stream));
}

TQZHttpRequest TQZHttpRequest::BodyBeginMultipart(std::string_view content_type) {
  Data().Current->SetMultipart(OrDefault(content_type, "multipart/mixed"));
  return *this;
}

// With the root multipart, the first call adds A below it and the second adds B beside A. If A is
// made multipart first, the second call adds A's first child instead.
TQZHttpRequest TQZHttpRequest::BodyNextPart() {
  TData& data = Data();
  TDataPart* current = data.Current;
  if (current->IsMultipart() && current->Parts().empty()) {
    data.Current = current->AddPart();
  } else {
    // A sibling of the current part; the root has none.
    if (current->IsRoot()) throw EQZHttpClient("Body is not multipart");
    data.Current = current->Parent()->AddPart();
  }
  return *this;
}

TQZHttpRequest TQZHttpRequest::BodyEndMultipart() {
  TData& data = Data();
  TDataPart* current = data.Current;
  // Without parts, Current is still the multipart itself, and moving up would leave its parent's
  // level too. At the root the call changes nothing.
  const bool empty_multipart = current->IsMultipart() && current->Parts().empty();
  if (!empty_multipart && !current->IsRoot()) data.Current = current->Parent();
  return *this;
}

TQZHttpRequest TQZHttpRequest::NoRedirects() {
  Data().FollowsRedirects = false;
  return *this;
}

// The braces select the list overload; a plain int would make this call itself.
TQZHttpRequest TQZHttpRequest::ValidResponse(int code) { return ValidResponse({code}); }

TQZHttpRequest TQZHttpRequest::ValidResponse(std::initializer_list<int> codes) {
  std::vector<int>& valid = Data().ValidResponse;
  // Calls accumulate: 200, then 404, accepts both and rejects 201.
  valid.insert(valid.end(), codes.begin(), codes.end());
  return *this;
}

bool TQZHttpRequest::IsValidResponseCode(int code) const {
  const std::vector<int>& valid = Data().ValidResponse;
  // Integer division keeps 200 to 299: 299 / 100 is 2, 300 / 100 is 3.
  if (valid.empty()) return code / 100 == 2;
  return std::find(valid.begin(), valid.end(), code) != valid.end();
}

const std::string& TQZHttpRequest::AnswerStatusText() const { return Data().AnswerStatusText; }
const HttpHeaderFields& TQZHttpRequest::AnswerFields() const { return Data().AnswerFields; }
std::string TQZHttpRequest::AnswerField(std::string_view name) const {
  return FirstHeaderField(Data().AnswerFields, name);
}

int TQZHttpRequest::Execute() { return Data().Client->ProcessRequest(*this, nullptr); }

int TQZHttpRequest::Execute(rtl::Stream& stream) {
  return Data().Client->ProcessRequest(*this, &stream);
}

// The answer is read into a buffer that stays near the size limit however large the answer
// grows, then copied out at its size, with room for the padding that TQZJson::DecodeJson reads
// past a body it decodes in place.
int TQZHttpRequest::Execute(rtl::Bytes& bytes) {
  core_internal::AnswerBuffer answer;
  // Runs before `bytes` is touched, so an exception from the send leaves the caller's content as
  // it was.
  const int status = answer.Receive(*this);
  const std::string_view text = answer.Text();
  // A fresh buffer is swapped in because reserve on the old one would copy content about to be
  // replaced. With enough capacity the caller's allocation is reused, and either way assign does
  // not reallocate, which keeps the padding behind the text.
  if (bytes.capacity() < text.size() + TQZJson::kDecodePadding) {
    rtl::Bytes padded;
    padded.reserve(text.size() + TQZJson::kDecodePadding);
    bytes.swap(padded);
  }
  bytes.assign(text.begin(), text.end());
  return status;
}

int TQZHttpRequest::Execute(std::string& text) {
  core_internal::AnswerBuffer answer;
  const int status = answer.Receive(*this);
  // Copied because the view must not outlive `answer`, which ends with this call.
  text.assign(answer.Text());
  return status;
}

}  // namespace qz
