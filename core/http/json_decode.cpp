#include "core/http/json_decode.h"

#include "core/internal/answer_buffer.h"

namespace qz::core_internal {

int ExecuteDecodeAnswer(const TQZHttpRequest& request, const TQZTypeInfo& type, TQZVariable& v,
                        bool& received) {
  AnswerBuffer answer;
  const int status = answer.Receive(request);
  received = true;
  answer.Decode(type, v);  // no JSON or JSON null leaves v null
  return status;
}

}  // namespace qz::core_internal
