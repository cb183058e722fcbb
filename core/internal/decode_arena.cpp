#include "core/internal/decode_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define QZ_ARENA_ASAN 1
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QZ_ARENA_SANITIZED 1
#endif

namespace qz::core_internal {
namespace {

constexpr std::size_t kSlotSize = std::size_t{256} << 10;
// Larger blocks (long texts, long lists) come from the heap.
constexpr std::size_t kMaxArenaBlock = kSlotSize / 8;
constexpr std::size_t kAlignment = 16;
#if defined(QZ_ARENA_SANITIZED)
// Sanitizer builds send every answer through the arena, so that every test checks its
// ownership, and keep the reservation small for the sanitizers' shadow memory.
constexpr std::size_t kMinArenaAnswer = 0;
constexpr std::size_t kReservation = std::size_t{1} << 30;
#else
// A slot is only worth it for an answer that fills a good part of it.
constexpr std::size_t kMinArenaAnswer = std::size_t{16} << 10;
constexpr std::size_t kReservation = std::size_t{16} << 30;
#endif
// Freed slots keep their pages (stay warm) up to the most slots in use at once lately, so that a
// large answer, or answers decoded on several threads, reuse pages instead of faulting fresh ones
// in every time; further ones give their pages back to the system. "Lately" is this period and
// the one before, a period being kPeriodTakes slots taken: when the demand falls, the surplus goes
// back within two periods.
constexpr std::size_t kMinWarmSlots = 16;   // 4 MiB
constexpr std::size_t kMaxWarmSlots = 256;  // 64 MiB
constexpr std::size_t kPeriodTakes = 256;
// An open slot's count carries this bias, so that blocks freed while it is still being filled
// never bring it to zero; the blocks handed out are added when it is closed.
constexpr std::int64_t kOpenBias = std::int64_t{1} << 40;

// The start of every slot.
struct alignas(kAlignment) SlotHeader {
  std::atomic<std::int64_t> live;
  std::size_t used;  // bytes handed out, header included, known once the slot is closed
};

struct Pool {
  std::mutex mutex;
  char* base = nullptr;
  std::size_t next_fresh = 0;  // slots never used start here
  std::vector<char*> warm;
  std::vector<char*> cold;
  std::size_t in_use = 0;            // slots taken and not given back
  std::size_t peak_in_use = 0;       // the most in use at once in this period
  std::size_t last_peak_in_use = 0;  // and in the one before
  std::size_t period_takes = 0;
  std::atomic<std::size_t> bytes_held{0};
  std::atomic<std::size_t> released{0};

  // How many freed slots stay warm; the mutex held.
  std::size_t WarmLimit() const {
    return std::clamp(std::max(peak_in_use, last_peak_in_use), kMinWarmSlots, kMaxWarmSlots);
  }
};

// The reserved range's start, 0 until it is reserved (or when reserving failed).
std::atomic<std::uintptr_t> range_base{0};

Pool& ThePool() {
  static Pool* pool = [] {
    auto* made = new Pool();  // never destroyed: blocks may be freed during static destruction
    void* range = mmap(nullptr, kReservation, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range != MAP_FAILED) {
      // Slots are aligned to their size, so a block finds its slot's header by masking.
      auto start = reinterpret_cast<std::uintptr_t>(range);
      const std::uintptr_t aligned = (start + kSlotSize - 1) & ~(kSlotSize - 1);
      made->base = reinterpret_cast<char*>(aligned);
      range_base.store(aligned, std::memory_order_release);
    }
    return made;
  }();
  return *pool;
}

constexpr std::size_t SlotCount() { return kReservation / kSlotSize - 1; }

bool InRange(const void* p) {
  const std::uintptr_t base = range_base.load(std::memory_order_relaxed);
  return base != 0 && reinterpret_cast<std::uintptr_t>(p) - base < SlotCount() * kSlotSize;
}

SlotHeader* HeaderOf(const void* p) {
  return reinterpret_cast<SlotHeader*>(reinterpret_cast<std::uintptr_t>(p) & ~(kSlotSize - 1));
}

void Poison(const void* p, std::size_t size) {
#if defined(QZ_ARENA_ASAN)
  ASAN_POISON_MEMORY_REGION(p, size);
#else
  (void)p;
  (void)size;
#endif
}

void Unpoison(const void* p, std::size_t size) {
#if defined(QZ_ARENA_ASAN)
  ASAN_UNPOISON_MEMORY_REGION(p, size);
#else
  (void)p;
  (void)size;
#endif
}

// Gives the pages of `slot`, which no list holds, back to the system and files it as cold.
void Release(char* slot) {
  madvise(slot, kSlotSize, MADV_DONTNEED);
  Pool& pool = ThePool();
  pool.released.fetch_add(1, std::memory_order_relaxed);
  std::lock_guard lock(pool.mutex);
  pool.cold.push_back(slot);
}

// Releases the warm slots beyond the limit, one at a time (the mutex is not held while the pages
// go back).
void TrimWarm() {
  Pool& pool = ThePool();
  for (;;) {
    char* slot = nullptr;
    {
      std::lock_guard lock(pool.mutex);
      if (pool.warm.size() <= pool.WarmLimit()) return;
      slot = pool.warm.back();
      pool.warm.pop_back();
    }
    Release(slot);
  }
}

// A slot to fill, or nullptr when the range is used up.
char* TakeSlot() {
  Pool& pool = ThePool();
  char* slot = nullptr;
  bool period_ended = false;
  {
    std::lock_guard lock(pool.mutex);
    if (!pool.base) return nullptr;
    if (!pool.warm.empty()) {
      slot = pool.warm.back();
      pool.warm.pop_back();
    } else if (!pool.cold.empty()) {
      slot = pool.cold.back();
      pool.cold.pop_back();
    } else if (pool.next_fresh < SlotCount()) {
      slot = pool.base + pool.next_fresh++ * kSlotSize;
    } else {
      return nullptr;
    }
    pool.peak_in_use = std::max(pool.peak_in_use, ++pool.in_use);
    period_ended = ++pool.period_takes == kPeriodTakes;
    if (period_ended) {
      pool.period_takes = 0;
      pool.last_peak_in_use = pool.peak_in_use;
      pool.peak_in_use = pool.in_use;
    }
  }
  if (period_ended) TrimWarm();
#if defined(QZ_ARENA_ASAN)
  // Blocks of the heap that only arena blocks point to are not leaks.
  __lsan_register_root_region(slot, kSlotSize);
  Poison(slot, kSlotSize);
  Unpoison(slot, sizeof(SlotHeader));
#endif
  auto* header = new (slot) SlotHeader{};
  header->live.store(kOpenBias, std::memory_order_relaxed);
  return slot;
}

void GiveBackSlot(SlotHeader* header) {
  char* slot = reinterpret_cast<char*>(header);
  Pool& pool = ThePool();
  pool.bytes_held.fetch_sub(header->used, std::memory_order_relaxed);
#if defined(QZ_ARENA_ASAN)
  __lsan_unregister_root_region(slot, kSlotSize);
#endif
  {
    std::lock_guard lock(pool.mutex);
    --pool.in_use;
    if (pool.warm.size() < pool.WarmLimit()) {
      pool.warm.push_back(slot);
      return;
    }
  }
  Release(slot);
}

// The slot being filled on this thread, while a scope is open.
struct OpenArena {
  bool open = false;
  char* slot = nullptr;
  char* next = nullptr;
  char* end = nullptr;
  std::int64_t handed_out = 0;

  // Closes the slot: its count now stands for the blocks handed out.
  void Close() {
    if (!slot) return;
    auto* header = reinterpret_cast<SlotHeader*>(slot);
    header->used = static_cast<std::size_t>(next - slot);
    ThePool().bytes_held.fetch_add(header->used, std::memory_order_relaxed);
    if (header->live.fetch_add(handed_out - kOpenBias, std::memory_order_acq_rel) ==
        kOpenBias - handed_out) {
      GiveBackSlot(header);
    }
    slot = next = end = nullptr;
    handed_out = 0;
  }

  void* Allocate(std::size_t size) {
    const std::size_t rounded = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (static_cast<std::size_t>(end - next) < rounded) {
      Close();
      slot = TakeSlot();
      if (!slot) return nullptr;
      next = slot + sizeof(SlotHeader);
      end = slot + kSlotSize;
    }
    void* block = next;
    next += rounded;
    ++handed_out;
    Unpoison(block, size);
    return block;
  }
};

thread_local OpenArena open_arena;

}  // namespace

DecodeArenaScope::DecodeArenaScope(std::size_t answer_size) {
  OpenArena& arena = open_arena;
  if (arena.open || answer_size < kMinArenaAnswer) return;
  ThePool();
  arena.open = opened_ = true;
}

DecodeArenaScope::~DecodeArenaScope() {
  if (!opened_) return;
  OpenArena& arena = open_arena;
  arena.Close();
  arena.open = false;
}

void* AllocateBlock(std::size_t size) {
  if (OpenArena& arena = open_arena; arena.open && size <= kMaxArenaBlock) {
    if (void* block = arena.Allocate(size)) return block;
  }
  void* block = std::malloc(size);
  if (!block) throw std::bad_alloc();
  return block;
}

void FreeBlock(void* p, std::size_t size) noexcept {
  if (!InRange(p)) {
    std::free(p);
    return;
  }
  Poison(p, size);
  SlotHeader* header = HeaderOf(p);
  if (header->live.fetch_sub(1, std::memory_order_acq_rel) == 1) GiveBackSlot(header);
}

void* ResizeBlock(void* p, std::size_t old_size, std::size_t new_size) {
  if (!p) return AllocateBlock(new_size);
  if (!InRange(p)) {
    void* grown = std::realloc(p, new_size);
    if (!grown) throw std::bad_alloc();
    return grown;
  }
  void* moved = std::malloc(new_size);
  if (!moved) throw std::bad_alloc();
  std::memcpy(moved, p, old_size < new_size ? old_size : new_size);
  FreeBlock(p, old_size);
  return moved;
}

std::size_t DecodeArenaBytesHeld() { return ThePool().bytes_held.load(std::memory_order_relaxed); }

std::size_t DecodeArenaSlotsReleased() {
  return ThePool().released.load(std::memory_order_relaxed);
}

}  // namespace qz::core_internal
