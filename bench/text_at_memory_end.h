// A copy of a text that ends where its readable memory ends, a page that no read may touch right
// after it: bytes that a decode cannot read in place, as a caller may hold them.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>

namespace bench {

class TextAtMemoryEnd {
 public:
  explicit TextAtMemoryEnd(std::string_view text) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    size_ = (text.size() + page - 1) / page * page + page;
    void* memory = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    memory_ = static_cast<char*>(memory);
    char* const guard = memory_ + size_ - page;
    if (mprotect(guard, page, PROT_NONE) != 0) throw std::bad_alloc();
    char* const start = guard - text.size();
    std::memcpy(start, text.data(), text.size());
    text_ = std::string_view(start, text.size());
  }
  ~TextAtMemoryEnd() { munmap(memory_, size_); }
  TextAtMemoryEnd(const TextAtMemoryEnd&) = delete;
  TextAtMemoryEnd& operator=(const TextAtMemoryEnd&) = delete;

  std::string_view Text() const { return text_; }

 private:
  char* memory_ = nullptr;
  std::size_t size_ = 0;
  std::string_view text_;
};

}  // namespace bench
