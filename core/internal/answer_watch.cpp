#include "core/internal/answer_watch.h"

#include <utility>

#include "platform/rtl/ascii_text.h"

namespace qz::core_internal {
namespace {

thread_local AnswerWatch* current_watch = nullptr;

}  // namespace

AnswerWatch::AnswerWatch(const TQZTypeInfo& result) : result_(result), outer_(current_watch) {
  current_watch = this;
}

AnswerWatch::~AnswerWatch() { current_watch = outer_; }

AnswerWatch* AnswerWatch::For(const TQZTypeInfo& type) {
  AnswerWatch* watch = current_watch;
  return watch != nullptr && &watch->result_ == &type ? watch : nullptr;
}

bool AnswerWatch::Active() { return current_watch != nullptr; }

void AnswerWatch::NoteSend() {
  head_ = WatchedAnswer();
  has_last_ = false;
}

void AnswerWatch::NoteHead(std::string status_text, const HttpHeaderFields& fields) {
  AnswerWatch* watch = current_watch;
  if (watch == nullptr) return;
  watch->head_ = WatchedAnswer();
  watch->head_.status_text = std::move(status_text);
  for (const auto& [name, value] : fields) {
    if (rtl::SameText(name, "Content-Type")) {
      watch->head_.content_type = value;
      break;
    }
  }
}

void AnswerWatch::NoteBody(std::string_view body, std::string fault) {
  last_ = std::move(head_);
  head_ = WatchedAnswer();
  last_.size = body.size();
  last_.start = std::string(body.substr(0, kKeptBytes));
  last_.fault = std::move(fault);
  has_last_ = true;
}

}  // namespace qz::core_internal
