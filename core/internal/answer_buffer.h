// The memory an answer kept in memory is read into: its bytes followed by the padding the JSON
// reader reads past a text, so that a decode reads the answer where it lies instead of copying
// it. The buffer grows by doubling, but never past the client's answer size limit (plus the
// padding), and large buffers move by remapping their pages rather than by copying: reading an
// answer that reaches the limit takes about the limit, not twice it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/datatypes/type_info.h"
#include "core/http/http_request.h"
#include "core/internal/json_text_decode.h"
#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz::core_internal {

class QZ_EXPORT AnswerBuffer : public rtl::Stream {
 public:
  AnswerBuffer() = default;
  ~AnswerBuffer() override;

  // Sends `request` and reads its accepted answer into this buffer (emptied first), within the
  // answer size limit of the request's client, which also bounds the buffer's growth. Returns the
  // status; throws what TQZHttpRequest::Execute(rtl::Bytes&) throws, and EQZHttpError when the
  // memory runs out while the answer is read.
  int Receive(const TQZHttpRequest& request);

  // The bytes written, followed by at least kJsonPadding readable bytes.
  std::string_view Text() const;
  // Decodes the text in place into `v` as a value of `type`, as TQZTypeInfo::DecodeJson does.
  bool Decode(const TQZTypeInfo& type, TQZVariable& v) const;
  // Frees the memory.
  void Clear();
  // The bytes allocated, padding included.
  std::size_t Capacity() const { return capacity_; }

  std::size_t Read(void* buffer, std::size_t count) override;
  // Writes at the position, growing the buffer (a gap after a seek past the end reads 0).
  // Writes nothing and returns 0 when the memory cannot be had.
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(size_); }

 private:
  // Makes room for `size` bytes and the padding; throws std::bad_alloc.
  void Reserve(std::size_t size);

  char* data_ = nullptr;  // from malloc
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // padding included
  std::size_t position_ = 0;
  std::size_t growth_limit_ = std::numeric_limits<std::size_t>::max();  // answer bytes
  bool out_of_memory_ = false;  // a write failed for want of memory
};

}  // namespace qz::core_internal
