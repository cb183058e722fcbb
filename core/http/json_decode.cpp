#include "core/http/json_decode.h"

#include <string_view>

#include "core/internal/answer_buffer.h"
#include "core/internal/json_text_decode.h"

namespace qz::core_internal {

int ExecuteDecodeAnswer(const TQZHttpRequest& request, const TQZTypeInfo& type, TQZVariable& v,
                        bool& received) {
  AnswerBuffer answer;
  const int status = answer.Receive(request);
  received = true;
  answer.Decode(type, v);  // no JSON or JSON null leaves v null
  return status;
}

bool DecodeJsonBytes(const TQZTypeInfo& type, const rtl::Bytes& bytes, TQZVariable& v) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const bool padded = bytes.capacity() - bytes.size() >= kJsonPadding;
  return DecodeJsonText(type, text, padded ? JsonInput::kInPlace : JsonInput::kCopy, v);
}

}  // namespace qz::core_internal
