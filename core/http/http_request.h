// TQZHttpRequest: a shared record that collects method, URL, query, headers, body tree and the
// accepted status codes of one HTTP request, and sends itself through its TQZHttpClient. Copies
// share one request; every fluent operation returns such a copy, so calls chain.
//
// Threads: a request, with all its copies, is built and sent on one thread at a time.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/http/http_form.h"
#include "core/http/http_status_error.h"
#include "core/http/json_builder.h"
#include "platform/qz_export.h"
#include "platform/rtl/bytes.h"
#include "platform/rtl/stream.h"

namespace qz {

class TQZHttpClient;

enum TQZHttpMethod { hmGet, hmPut, hmPost, hmDelete, hmPatch, hmOptions };

class QZ_EXPORT TQZHttpRequest {
 public:
  class TDataPart;    // core/http/body_tree.h
  class TDataReader;  // core/http/body_tree.h
  struct TData;

  // An empty record: no request yet (Get() is null); fill it with a client's NewRequest.
  TQZHttpRequest();
  // A new request with its root part made current; the URL is stored as given. The client is
  // borrowed and must outlive the request.
  TQZHttpRequest(TQZHttpClient* client, TQZHttpMethod method, std::string url);

  // The shared request data, or null for an empty record.
  TData* Get() const { return data_.get(); }

  // Adds "name: value" to the current part: an HTTP header on the root, a part header inside a
  // multipart body. Throws EQZHttpClient when name or value holds CR, LF or NUL.
  TQZHttpRequest Header(std::string_view name, std::string_view value);
  // Appends "name=value", both URL-encoded, after "?" or, when the URL holds one, after "&".
  TQZHttpRequest Query(std::string_view name, std::string_view value);

  // Bodies of the current part; a second body on one part throws EQZHttpClient "Body already set".
  // Text as UTF-8, "text/plain; charset=utf-8" when `content_type` is empty.
  TQZHttpRequest Body(std::string_view text);
  TQZHttpRequest Body(std::string_view content_type, std::string_view text);
  // JSON text, "application/json" when `content_type` is empty.
  TQZHttpRequest Body(const TQZJson::TBuilder& json);
  TQZHttpRequest Body(std::string_view content_type, const TQZJson::TBuilder& json);
  // A URL-encoded form, "application/x-www-form-urlencoded" when `content_type` is empty.
  TQZHttpRequest Body(const TQZHttpForm::TBuilder& form);
  TQZHttpRequest Body(std::string_view content_type, const TQZHttpForm::TBuilder& form);
  // Bytes, a copy of a buffer, or a stream: no Content-Type header when `content_type` is empty.
  TQZHttpRequest Body(std::string_view content_type, rtl::Bytes bytes);
  TQZHttpRequest Body(std::string_view content_type, const void* buffer, std::size_t size);
  // A borrowed stream (null gives empty content), sent from offset 0 to its size at send time.
  TQZHttpRequest Body(std::string_view content_type, rtl::Stream* stream);
  TQZHttpRequest Body(std::string_view content_type, std::unique_ptr<rtl::Stream> stream);

  // Makes the current part multipart ("multipart/mixed" when `content_type` is empty).
  TQZHttpRequest BodyBeginMultipart(std::string_view content_type = {});
  // Adds a part and makes it current: the first child of a multipart without parts, otherwise a
  // sibling of the current part. Throws EQZHttpClient "Body is not multipart".
  TQZHttpRequest BodyNextPart();
  // Moves up to the parent, unless the current part is a multipart without parts.
  TQZHttpRequest BodyEndMultipart();

  // A redirect answer to this request raises EQZHttpError instead of being followed (token
  // requests, whose bodies hold secrets, go only where they were addressed).
  TQZHttpRequest NoRedirects();

  // Once any code is listed, only the listed codes are accepted (2xx no longer implicitly).
  TQZHttpRequest ValidResponse(int code);
  TQZHttpRequest ValidResponse(std::initializer_list<int> codes);
  bool IsValidResponseCode(int code) const;

  template <class Proc>
  TQZHttpRequest Configure(Proc&& proc) {
    proc(*this);
    return *this;
  }

  // Send the request and return the accepted status. A rejected status throws EQZHttpError
  // ("HTTP <code> <reason>", with up to about 4 KB of the answer as ErrorInfo when a target was
  // given); a network failure throws EQZHttpError after an answer arrived, else EQZHttpClient
  // (a POST or PATCH whose kept connection was lost before the answer is not sent again).
  // A rejected answer is never written to the target. Redirects are followed within limits (a
  // refused one raises EQZHttpError); the client's transfer time limit holds for every form, its
  // answer size limit for the bytes and text forms (EQZHttpError once exceeded).
  int Execute();                     // the answer body is not kept
  int Execute(rtl::Bytes& bytes);    // exactly the received bytes (room for DecodeJson behind)
  int Execute(std::string& text);    // the body as UTF-8 text
  int Execute(rtl::Stream& stream);  // written from the stream's current position, no size limit

  // Sends the request, then decodes the answer into `result` with TQZJson::DecodeJson; returns
  // the status. A failed send leaves `result` untouched. Defined in core/http/json_decode.h.
  template <class T>
  int ExecuteDecode(T& result);

  // The head of the answer that the last send accepted: its status text ("HTTP 200 OK") and its
  // header fields in order; empty before the first send and after a send that failed. A caller
  // that takes only the service's own answer for a success reads its type and fields here.
  const std::string& AnswerStatusText() const;
  const HttpHeaderFields& AnswerFields() const;
  // The value of the first answer field named `name` in any letter case; "" when none is.
  std::string AnswerField(std::string_view name) const;

 private:
  TData& Data() const;
  TQZHttpRequest SetBody(std::string_view content_type, std::unique_ptr<rtl::Stream> stream);

  std::shared_ptr<TData> data_;
};

struct QZ_EXPORT TQZHttpRequest::TData {
  TData(TQZHttpClient* client, TQZHttpMethod method, std::string url);
  ~TData();
  TData(const TData&) = delete;
  TData& operator=(const TData&) = delete;

  TQZHttpClient* Client;  // not owned
  TQZHttpMethod Method;
  std::string Url;                  // absolute, query included
  std::unique_ptr<TDataPart> Body;  // root of the body tree; its headers are the HTTP headers
  TDataPart* Current;               // the part that Header and Body address
  std::vector<int> ValidResponse;   // empty: every 2xx
  bool FollowsRedirects = true;     // false: a redirect answer is an error
  std::string AnswerStatusText;     // of the answer the last send accepted
  HttpHeaderFields AnswerFields;    // of the same answer
};

}  // namespace qz
