// A look at the answers that this thread decodes from memory while a watch lives, for a tool that
// shows a person what a service said: the status, content type, size and first bytes of each
// answer, and why its decode gave no value or failed. The decode is the same with a watch as
// without one (text that is not JSON gives the null result, as callers rely on); the watch only
// keeps what it saw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

  // Becomes the thread's watch until it goes; the watch it replaced comes back then.
  AnswerWatch();
  ~AnswerWatch();
  AnswerWatch(const AnswerWatch&) = delete;
  AnswerWatch& operator=(const AnswerWatch&) = delete;

  // The answer of the last decode begun while this watch was the thread's; null when none was
  // begun, or when its send failed.
  const WatchedAnswer* Last() const { return has_last_ ? &last_ : nullptr; }

  // Whether the thread has a watch: what it is told costs work only then.
  static bool Active();
  // What the client and the decode tell the thread's watch, if any: a decode's send begins, an
  // accepted answer's head was read whole, the body was decoded (or refused) with `fault`.
  static void NoteSend();
  static void NoteHead(std::string status_text, const HttpHeaderFields& fields);
  static void NoteBody(std::string_view body, std::string fault);

 private:
  AnswerWatch* outer_;
  WatchedAnswer head_;  // of the answer being received
  WatchedAnswer last_;
  bool has_last_ = false;
};

}  // namespace qz::core_internal
