#include "tests/support/allocation_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace qz::testing {
namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

// What malloc gave for `p` is counted, on the way out as on the way in, so that a delete
// without its size takes back what its new added.
void* Counted(void* p) {
  if (p == nullptr) return p;
  const std::size_t now = held += ::malloc_usable_size(p);
  for (std::size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
  }
  return p;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  held -= ::malloc_usable_size(p);
  std::free(p);
}

void* Allocate(std::size_t size) {
  void* p = Counted(std::malloc(size == 0 ? 1 : size));
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

std::size_t PeakBytesOf(const std::function<void()>& work) {
  const std::size_t before = held.load();
  peak = before;
  work();
  return peak.load() - before;
}

}  // namespace qz::testing

void* operator new(std::size_t size) { return qz::testing::Allocate(size); }
void* operator new[](std::size_t size) { return qz::testing::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return qz::testing::Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return qz::testing::Counted(std::malloc(size == 0 ? 1 : size));
}
void operator delete(void* p) noexcept { qz::testing::Release(p); }
void operator delete[](void* p) noexcept { qz::testing::Release(p); }
void operator delete(void* p, std::size_t) noexcept { qz::testing::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { qz::testing::Release(p); }
