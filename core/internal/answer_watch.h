// A look at the answers that this thread decodes from memory into one result type while a watch
// lives, for a tool that shows a person what a service said: the status, content type, size and
// first bytes of each answer, and why its decode gave no value or failed. The decode is the same
// with a watch as without one (text that is not JSON gives the null result, as callers rely on);
// the watch only keeps what it saw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/datatypes/type_info.h"
#include "core/http/http_status_error.h"
#include "platform/qz_export.h"

namespace qz::core_internal {

struct WatchedAnswer {
  std::string status_text;   // "HTTP 200 OK", as errors name an answer
  std::string content_type;  // the Content-Type field as it came; "" when there is none
  std::size_t size = 0;      // the body's bytes, content coding removed
  std::string start;         // the body's first AnswerWatch::kKeptBytes bytes, as they came
  // Why the body gave no value (not JSON, cut short, nested too deep) or what the decode refused
  // in it; "" when it was decoded, empty or JSON null.
  std::string fault;
};

class QZ_EXPORT AnswerWatch {
 public:
  static constexpr std::size_t kKeptBytes = 4096;

  // Becomes the thread's watch until it goes (the watch it replaced comes back then), watching
  // the decodes into `result` (borrowed): an operation's answer, not the token answers that a
  // sign-in on the way decodes.
  explicit AnswerWatch(const TQZTypeInfo& result);
  ~AnswerWatch();
  AnswerWatch(const AnswerWatch&) = delete;
  AnswerWatch& operator=(const AnswerWatch&) = delete;

  // The answer of the last decode begun while this watch was the thread's; null when none was
  // begun, or when its send failed.
  const WatchedAnswer* Last() const { return has_last_ ? &last_ : nullptr; }

  // The thread's watch when it watches decodes into `type`, else null.
  static AnswerWatch* For(const TQZTypeInfo& type);
  // Whether the thread has a watch: what the client tells it costs work only then.
  static bool Active();
  // What the client tells the thread's watch, if any: an accepted answer's head was read whole.
  static void NoteHead(std::string status_text, const HttpHeaderFields& fields);
  // What the decode tells the watch: a send begins, its body was decoded (or refused) with
  // `fault`.
  void NoteSend();
  void NoteBody(std::string_view body, std::string fault);

 private:
  const TQZTypeInfo& result_;
  AnswerWatch* outer_;
  WatchedAnswer head_;  // of the answer being received
  WatchedAnswer last_;
  bool has_last_ = false;
};

}  // namespace qz::core_internal
