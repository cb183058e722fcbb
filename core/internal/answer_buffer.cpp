#include "core/internal/answer_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/http/http_client.h"
#include "core/http/http_errors.h"

namespace qz::core_internal {
namespace {

constexpr std::size_t kMaxSize = std::numeric_limits<std::size_t>::max();
// The first allocation: about what the network gives at a time.
constexpr std::size_t kFirstCapacity = std::size_t{16} << 10;
// What the text of a buffer that holds nothing points to.
constexpr char kEmptyText[kJsonPadding] = {};

}  // namespace

AnswerBuffer::~AnswerBuffer() { std::free(data_); }

int AnswerBuffer::Receive(const TQZHttpRequest& request) {
  const TQZHttpRequest::TData* data = request.Get();
  if (data == nullptr) throw EQZHttpClient("Request is not initialized");
  Clear();
  growth_limit_ = data->Client->MaxAnswerBytes();
  try {
    return data->Client->ProcessRequest(request, this, TQZHttpClient::kInMemory);
  } catch (const EQZHttpError& e) {
    // A short write ended the transfer: say why.
    if (!out_of_memory_) throw;
    throw EQZHttpError(
        e.StatusCode(), e.StatusText(),
        "The answer does not fit in memory (" + std::to_string(size_) + " bytes read)");
  }
}

std::string_view AnswerBuffer::Text() const {
  return data_ != nullptr ? std::string_view(data_, size_) : std::string_view(kEmptyText, 0);
}

bool AnswerBuffer::Decode(const TQZTypeInfo& type, TQZVariable& v) const {
  return DecodeJsonText(type, Text(), JsonInput::kPadded, v);
}

void AnswerBuffer::Clear() {
  std::free(data_);
  data_ = nullptr;
  size_ = capacity_ = position_ = 0;
  out_of_memory_ = false;
}

void AnswerBuffer::Reserve(std::size_t size) {
  if (size > kMaxSize - kJsonPadding) throw std::bad_alloc();
  const std::size_t needed = size + kJsonPadding;
  if (needed <= capacity_) return;
  std::size_t grown = std::max({needed, kFirstCapacity, std::min(capacity_, kMaxSize / 2) * 2});
  // Never past the limit: an answer that reaches it needs no doubling beyond it.
  if (growth_limit_ <= kMaxSize - kJsonPadding) {
    grown = std::max(needed, std::min(grown, growth_limit_ + kJsonPadding));
  }
  // realloc moves a large block by remapping its pages, so old and new never both take memory.
  void* moved = std::realloc(data_, grown);
  if (moved == nullptr) throw std::bad_alloc();
  data_ = static_cast<char*>(moved);
  capacity_ = grown;
}

std::size_t AnswerBuffer::Read(void* buffer, std::size_t count) {
  if (position_ >= size_) return 0;
  const std::size_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, data_ + position_, n);
  position_ += n;
  return n;
}

std::size_t AnswerBuffer::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  if (position_ > kMaxSize - count) return 0;
  const std::size_t end = position_ + count;
  try {
    Reserve(std::max(end, size_));
  } catch (const std::bad_alloc&) {
    out_of_memory_ = true;
    return 0;
  }
  if (position_ > size_) std::memset(data_ + size_, 0, position_ - size_);
  std::memcpy(data_ + position_, buffer, count);
  position_ = end;
  if (end > size_) {
    size_ = end;
    // The reader's padding may hold anything, but a checker of uninitialised reads sees it read.
    std::memset(data_ + size_, 0, kJsonPadding);
  }
  return count;
}

std::int64_t AnswerBuffer::Seek(std::int64_t offset, rtl::SeekOrigin origin) {
  std::int64_t base = 0;
  if (origin == rtl::SeekOrigin::kCurrent) base = static_cast<std::int64_t>(position_);
  if (origin == rtl::SeekOrigin::kEnd) base = static_cast<std::int64_t>(size_);
  position_ = static_cast<std::size_t>(std::max<std::int64_t>(0, base + offset));
  return static_cast<std::int64_t>(position_);
}

}  // namespace qz::core_internal
