// Unit QZ.CWrappers.WrapperUtils: what every wrapper component shares. A TQZRestWrapper owns one
// service component, forwards credentials, scopes and token handling to it and lives in a
// process-wide list under an id that is never reused. Handle data objects (TQZRestHandle) find
// their wrapper by that id, so a handle that outlives its wrapper fails cleanly; handle records
// share their data object through AutoFreeW. Wrapper operations raise EQZHttpWrapperError and
// EQZRestWrapperError, made by ConvertError from the runtime core's errors. A delete, a clear or a
// Dropbox download succeeds only on the service's own answer (Google's and Box's 204 No Content,
// Dropbox's metadata of the item): any other accepted answer, a portal's or proxy's 200 page among
// them, raises EQZHttpWrapperError with its status and header fields, naming its content type.
// TQZMimeTypes maps file names to MIME types for the drive wrappers.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/datatypes/request.h"
#include "core/datatypes/rest_service.h"
#include "core/http/http_request.h"
#include "core/http/http_status_error.h"
#include "core/http/json_builder.h"
#include "core/http/json_decode.h"
#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"

namespace qz {

// A rejected HTTP status (with the refused answer's header fields), or status 0 for a request that
// got no answer or misused its body, inside a wrapper operation.
class QZ_EXPORT EQZHttpWrapperError : public HttpStatusError {
 public:
  // The message is MakeMessage of the three values.
  EQZHttpWrapperError(int status_code, std::string status_text, std::string error_info,
                      HttpHeaderFields headers = {});
  ~EQZHttpWrapperError() override;

  // The status text, then CR LF and the error info unless ShortFormat() is set or the info is
  // empty. The status code is not part of it.
  static std::string MakeMessage(int status_code, const std::string& status_text,
                                 const std::string& error_info);
  // Process-wide, false at start; apart from EQZHttpError's.
  static bool ShortFormat();
  static void SetShortFormat(bool short_format);
};

// Any other runtime-core error inside a wrapper operation, a handle whose wrapper is gone, and
// the wrappers' own refusals.
class QZ_EXPORT EQZRestWrapperError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  ~EQZRestWrapperError() override;
};

// How a wrapper creates the service component it owns: the service class's constructor, with the
// wrapper as owner. CreateServiceOf<T> is the class T as such a value.
using TQZServiceClass = TQZRestService* (*)(rtl::Component& owner);
template <class T>
TQZRestService* CreateServiceOf(rtl::Component& owner) {
  return rtl::Component::CreateOwned<T>(owner);
}

class QZ_EXPORT TQZRestWrapper : public rtl::Component {
  QZ_CLASS(TQZRestWrapper)
  using TNotifyEvent = std::function<void(TQZRestWrapper& sender)>;

  ~TQZRestWrapper() override;

  int Id() const { return id_; }
  // The live wrappers, newest first.
  static TQZRestWrapper* First();
  TQZRestWrapper* Next() const { return next_; }
  // The live wrapper with this id, or nullptr.
  static TQZRestWrapper* Find(int id);

  // The owned service component (of the class the concrete wrapper names).
  TQZRestService& Service() const { return *service_; }

  // Converts `error` and throws the result: EQZHttpClient becomes EQZHttpWrapperError with status
  // 0, EQZHttpError of a rejected status an EQZHttpWrapperError with its status, text, answer and
  // header fields,
  // the EQZRestError family EQZRestWrapperError with its message; anything else is thrown again
  // unchanged, among it a transport failure after an accepted status (an EQZHttpError with a 2xx
  // status: a transfer cut short, stalled or over a limit).
  [[noreturn]] static void ConvertError(std::exception_ptr error);

  // Forwarded to the service component; none of these converts errors.
  void RefreshAccess();
  void ResetToken();
  void SetDefaultScopes();
  void SaveToken(rtl::Stream& stream);
  void SaveToken(const std::string& file_name);
  void LoadToken(rtl::Stream& stream);
  void LoadToken(const std::string& file_name);

  std::string GetClientId() const;
  void SetClientId(const std::string& value);
  std::string GetSecret() const;
  void SetSecret(const std::string& value);
  std::string GetRedirectUrl() const;
  void SetRedirectUrl(const std::string& value);
  std::string GetApiKey() const;
  void SetApiKey(const std::string& value);
  int GetGroup() const;
  void SetGroup(int value);
  std::string GetToken() const;
  std::string GetTokenScopes() const;
  std::string GetRefresh() const;
  double GetExpires() const;
  // The service component's own scope list, not a copy: it follows every later change.
  const std::vector<std::string>& GetScopes() const;
  // Copies `scopes` into the service component's list.
  void SetScopes(std::vector<std::string> scopes);
  bool IsRedirectUrlStored() const;
  bool IsScopesStored() const;

  // Called with the wrapper (not the service component) whenever the token changes.
  const TNotifyEvent& OnTokenChanged() const { return on_token_changed_; }
  void SetOnTokenChanged(TNotifyEvent handler) { on_token_changed_ = std::move(handler); }

  void Loaded() override;

 protected:
  // Takes the next id, enters the live list, then creates the service component from
  // `service_class` and takes over its token notification. Concrete wrappers pass their
  // GetServiceClass().
  TQZRestWrapper(rtl::Component* owner, TQZServiceClass service_class);

  // The service component as class T; rtl::InvalidCast when it is of another class.
  template <class T>
  T& ServiceAs() const {
    auto* service = dynamic_cast<T*>(service_);
    if (!service) throw rtl::InvalidCast();
    return *service;
  }

  // `answer` (a decoded answer or a part of one) when it is there. A service that answers 2xx with
  // no JSON, with JSON null or without a part the operation needs raises EQZRestWrapperError
  // "The service sent no usable answer." instead of leaving a null to dereference. An item given
  // back without the values a handle takes from it (its id, its name) is refused by
  // cloudwrap_internal::RequireMember, which names the member.
  template <class P>
  static std::decay_t<P> RequireAnswer(P&& answer) {
    if (!answer) throw EQZRestWrapperError(kNoUsableAnswer);
    return std::forward<P>(answer);
  }
  static constexpr const char* kNoUsableAnswer = "The service sent no usable answer.";

  // The HTTP request of operation record R on `service`, its parameters set by `params` (called
  // with the record), ready to send: for a body the record cannot hold, or an answer kept apart.
  template <class R, class F>
  static TQZHttpRequest Prepare(TQZRestService& service, F&& params) {
    const QZRequest request(&service, R::type_node);
    std::forward<F>(params)(R(request));
    return request.Configure();
  }

  // Sends the request of operation record R, as Prepare makes it, for an operation whose success
  // the service tells by 204 No Content alone (a delete, a clear). Any other accepted answer, a
  // portal's or proxy's 200 page among them, raises EQZHttpWrapperError with its status, naming
  // its content type (DESIGN: a success needs the service's own answer, never just any 200).
  // Unlike the record's own Execute, a rejected answer's body reaches the error's ErrorInfo
  // (DESIGN, fault fixes: a wrapper's error carries the service's answer for every call).
  template <class R, class F>
  static void SendExpectingNoContent(TQZRestService& service, F&& params) {
    TQZHttpRequest http = Prepare<R>(service, std::forward<F>(params));
    std::string answer;
    RequireNoContent(http, http.Execute(answer), answer);
  }

  // Sends the request of operation record R, as Prepare makes it, for a file's content into
  // `stream`. The services give content with 200 alone: another accepted answer (Box's 202 for a
  // file not ready yet, a proxy's 204) holds no content and raises EQZHttpWrapperError with its
  // status and fields, so that a download to a file leaves that file as it was.
  template <class R, class F>
  static void SendForContent(TQZRestService& service, F&& params, rtl::Stream& stream) {
    TQZHttpRequest http = Prepare<R>(service, std::forward<F>(params));
    const int status = http.Execute(stream);
    if (status != 200) {
      throw EQZHttpWrapperError(status, http.AnswerStatusText(), "", http.AnswerFields());
    }
  }

  // Sends the request of operation record R, as Prepare makes it, with `body` in place of a body
  // the record would send, and returns the answer decoded as A: for a patch, whose JSON nulls the
  // typed objects cannot hold. Throws EQZRestWrapperError kNoUsableAnswer without an answer.
  template <class A, class R, class F>
  static std::unique_ptr<A> SendWithBody(TQZRestService& service, F&& params,
                                         const TQZJson::TBuilder& body) {
    TQZHttpRequest http = Prepare<R>(service, std::forward<F>(params));
    http.Body(body);
    std::unique_ptr<A> answer;
    http.ExecuteDecode(answer);
    return RequireAnswer(std::move(answer));
  }

  // Runs a listing page by page: `page` reads the page that `token` names ("" for the first) and
  // returns the token of the next one, "" after the last. The generated bindings read one page
  // per call; a wrapper's listing follows the service's paging to the end (DESIGN, fault fixes).
  // A token given before would read the same pages again without end: it throws
  // EQZRestWrapperError kNoUsableAnswer.
  template <class F>
  static void ForEachPage(F&& page) {
    std::string token;
    std::unordered_set<std::string> given;
    do {
      token = page(std::as_const(token));
      if (!token.empty() && !given.insert(token).second) {
        throw EQZRestWrapperError(kNoUsableAnswer);
      }
    } while (!token.empty());
  }

  // ForEachPage for a listing whose record takes a page's token as PageToken and whose answer
  // names the next page's as NextPageToken: `request` makes the record of a page, before its
  // token is set, and `read` is called with each page's answer.
  template <class MakeRequest, class Read>
  static void ForEachTokenPage(MakeRequest&& request, Read&& read) {
    ForEachPage([&](const std::string& token) {
      auto record = request();
      if (!token.empty()) record.PageToken(token);
      const auto answer = RequireAnswer(record.Execute());
      read(*answer);
      return answer->GetNextPageToken().ValueOrDefault("");
    });
  }

  // Runs `work` and returns its result; whatever it throws passes through ConvertError.
  template <class F>
  static std::invoke_result_t<F> Converting(F&& work) {
    try {
      return std::forward<F>(work)();
    } catch (...) {
      ConvertError(std::current_exception());
    }
  }

 private:
  // Throws as SendExpectingNoContent says unless `status`, of the answer `sent` accepted, is 204.
  static void RequireNoContent(const TQZHttpRequest& sent, int status, const std::string& answer);
  void TokenChanged();

  int id_;
  TQZRestWrapper* next_ = nullptr;
  TQZRestService* service_ = nullptr;  // owned through the component tree
  TNotifyEvent on_token_changed_;
};

// The base of every data object behind a handle record. It remembers its wrapper by id only.
class QZ_EXPORT TQZRestHandle {
 public:
  explicit TQZRestHandle(const TQZRestWrapper& wrapper) : wrapper_id_(wrapper.Id()) {}
  TQZRestHandle(const TQZRestHandle&) = default;
  TQZRestHandle& operator=(const TQZRestHandle&) = default;
  virtual ~TQZRestHandle();

  int WrapperId() const { return wrapper_id_; }
  // The live wrapper that made this object. Throws EQZRestWrapperError "Service has been
  // destroyed." once that wrapper is gone.
  TQZRestWrapper& GetWrapper() const;

 protected:
  // GetWrapper as the concrete wrapper class W that made this object.
  template <class W>
  W& WrapperAs() const {
    return static_cast<W&>(GetWrapper());
  }

 private:
  int wrapper_id_;
};

// The counted reference through which handle records share a data object: the object lives as
// long as any copy exists. An empty reference stands for a missing link.
template <class T>
using AutoFreeW = std::shared_ptr<T>;

// The counted self-reference every handle data class T has. Data objects are made with
// std::make_shared, so that ToAutoFree can hand out further references to them.
template <class T>
class IToSelfW : public std::enable_shared_from_this<T> {
 public:
  T& Get() { return static_cast<T&>(*this); }
  AutoFreeW<T> ToAutoFree() { return this->shared_from_this(); }
};

// The MIME type of a file name, from a fixed table of extensions.
class QZ_EXPORT TQZMimeTypes {
 public:
  // The type for the extension after the last dot of the name's last path component (Windows
  // path rules: "\", "/" and ":" separate components), compared exactly, letter case included;
  // "application/octet-stream" when it is not in the table or there is none.
  static std::string ByFileName(const std::string& file_name);
};

}  // namespace qz
