#include "core/internal/decode_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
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
static_assert(kMaxArenaBlock == kSlotSize / 8);
constexpr std::size_t kAlignment = kArenaAlignment;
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
  std::size_t used;    // bytes handed out, header included, known once the slot is closed
  char* cached_below;  // in a thread's cache: the slot cached before this one
};

// The most of a count (slots in use, slots one answer took) lately: in this period and the one
// before, a period being kPeriodTakes slots taken.
struct RecentPeak {
  std::size_t peak = 0;  // in this period
  std::size_t last_peak = 0;
  std::size_t period_takes = 0;

  std::size_t Value() const { return std::max(peak, last_peak); }
  // Notes the count at `level` after `takes` more slots were taken. When that ends the period,
  // the next one starts from `restart` and true is returned.
  bool Note(std::size_t level, std::size_t takes, std::size_t restart) {
    peak = std::max(peak, level);
    period_takes += takes;
    if (period_takes < kPeriodTakes) return false;
    period_takes = 0;
    last_peak = peak;
    peak = restart;
    return true;
  }
};

struct Pool {
  std::mutex mutex;
  char* base = nullptr;
  std::size_t next_fresh = 0;  // slots never used start here
  std::vector<char*> warm;
  std::vector<char*> cold;
  std::size_t thread_cached = 0;  // warm slots in the threads' caches
  std::size_t in_use = 0;         // slots taken and not given back
  RecentPeak in_use_peak;         // the most in use at once
  std::atomic<std::size_t> bytes_held{0};
  std::atomic<std::size_t> released{0};

  // How many freed slots stay warm, the threads' caches included; the mutex held.
  std::size_t WarmLimit() const {
    return std::clamp(in_use_peak.Value(), kMinWarmSlots, kMaxWarmSlots);
  }
  // Files `slot`, which nothing holds, as warm when there is room; the mutex held. Returns
  // whether the caller must release it instead (once the mutex is unlocked).
  bool KeepWarm(char* slot) {
    if (warm.size() + thread_cached >= WarmLimit()) return false;
    warm.push_back(slot);
    return true;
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
      if (pool.warm.empty() || pool.warm.size() + pool.thread_cached <= pool.WarmLimit()) return;
      slot = pool.warm.back();
      pool.warm.pop_back();
    }
    Release(slot);
  }
}

}  // namespace

constinit thread_local ArenaRoom thread_arena_room;

namespace {

// What one thread has of the arena: the slot it fills while a scope is open (the one whose room
// thread_arena_room holds: the room ends where the slot ends), and the slots freed on it last,
// kept for its own next answers: their memory is still near its processor, where a slot of the
// pool may come from any other, and taking one of them takes nothing from another thread. It
// keeps as many as one of its answers took lately (this period of its own and the one before, a
// period being kPeriodTakes slots it took); further ones go to the pool. Trivially destructible,
// so that blocks freed while the thread ends still find it.
struct ThreadArena {
  bool open = false;
  char* cached = nullptr;  // the slot cached last; each links the one before
  std::size_t cached_count = 0;
  bool ended = false;  // the thread ends: nothing more is cached
  std::size_t scope_takes = 0;
  RecentPeak scope_takes_peak;  // the most slots one scope took

  std::size_t CacheLimit() const { return ended ? 0 : scope_takes_peak.Value(); }

  // Takes the slot cached last; the pool's mutex held.
  char* PopCached(Pool& pool) {
    char* top = cached;
    cached = reinterpret_cast<SlotHeader*>(top)->cached_below;
    --cached_count;
    --pool.thread_cached;
    return top;
  }

  // Gives the cached slots beyond `keep` to the pool.
  void TrimCache(std::size_t keep) {
    Pool& pool = ThePool();
    for (;;) {
      char* slot = nullptr;
      {
        std::lock_guard lock(pool.mutex);
        if (cached_count <= keep) return;
        slot = PopCached(pool);
        if (pool.KeepWarm(slot)) continue;
      }
      Release(slot);
    }
  }

  void CloseScope() {
    Close();
    open = false;
    const std::size_t takes = std::exchange(scope_takes, 0);
    if (scope_takes_peak.Note(takes, takes, 0)) TrimCache(CacheLimit());
  }

  // Closes the slot: its count now stands for the blocks handed out.
  void Close();
  void* Allocate(std::size_t size);
};

thread_local ThreadArena thread_arena;

// Gives the thread's cached slots to the pool when it ends.
struct ThreadArenaEnd {
  void Arm() {}  // makes the thread run the destructor
  ~ThreadArenaEnd() {
    ThreadArena& mine = thread_arena;
    mine.ended = true;
    mine.TrimCache(0);
  }
};

thread_local ThreadArenaEnd thread_arena_end;

// A slot to fill, or nullptr when the range is used up.
char* TakeSlot(ThreadArena& mine) {
  Pool& pool = ThePool();
  char* slot = nullptr;
  bool period_ended = false;
  {
    std::lock_guard lock(pool.mutex);
    if (!pool.base) return nullptr;
    if (mine.cached) {
      slot = mine.PopCached(pool);
    } else if (!pool.warm.empty()) {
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
    ++pool.in_use;
    period_ended = pool.in_use_peak.Note(pool.in_use, 1, pool.in_use);
  }
  ++mine.scope_takes;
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

// Takes back the slot of `header`, whose last block was freed on this thread: into this thread's
// cache while it keeps fewer than it uses, else into the pool.
void GiveBackSlot(SlotHeader* header) {
  char* slot = reinterpret_cast<char*>(header);
  Pool& pool = ThePool();
  pool.bytes_held.fetch_sub(header->used, std::memory_order_relaxed);
#if defined(QZ_ARENA_ASAN)
  __lsan_unregister_root_region(slot, kSlotSize);
#endif
  ThreadArena& mine = thread_arena;
  bool cached = false;
  {
    std::lock_guard lock(pool.mutex);
    --pool.in_use;
    if (mine.cached_count < mine.CacheLimit() && pool.thread_cached < kMaxWarmSlots) {
      header->cached_below = mine.cached;
      mine.cached = slot;
      ++mine.cached_count;
      ++pool.thread_cached;
      cached = true;
    } else if (pool.KeepWarm(slot)) {
      return;
    }
  }
  if (cached) {
    thread_arena_end.Arm();  // outside the mutex: registering may take the loader's lock
  } else {
    Release(slot);
  }
}

void ThreadArena::Close() {
  ArenaRoom& room = thread_arena_room;
  if (!room.end) return;
  char* slot = room.end - kSlotSize;
  auto* header = reinterpret_cast<SlotHeader*>(slot);
  header->used = static_cast<std::size_t>(room.next - slot);
  ThePool().bytes_held.fetch_add(header->used, std::memory_order_relaxed);
  if (header->live.fetch_add(room.handed_out - kOpenBias, std::memory_order_acq_rel) ==
      kOpenBias - room.handed_out) {
    GiveBackSlot(header);
  }
  room.next = room.end = nullptr;
  room.handed_out = 0;
}

void* ThreadArena::Allocate(std::size_t size) {
  const std::size_t rounded = (size + kAlignment - 1) & ~(kAlignment - 1);
  ArenaRoom& room = thread_arena_room;
  if (static_cast<std::size_t>(room.end - room.next) < rounded) {
    Close();
    char* slot = TakeSlot(*this);
    if (!slot) return nullptr;
    room.next = slot + sizeof(SlotHeader);
    room.end = slot + kSlotSize;
  }
  void* block = room.next;
  room.next += rounded;
  ++room.handed_out;
  Unpoison(block, size);
  return block;
}

}  // namespace

DecodeArenaScope::DecodeArenaScope(std::size_t answer_size) {
  ThreadArena& arena = thread_arena;
  if (arena.open || answer_size < kMinArenaAnswer) return;
  ThePool();
  arena.open = opened_ = true;
}

DecodeArenaScope::~DecodeArenaScope() {
  if (opened_) thread_arena.CloseScope();
}

void* AllocateBlockElsewhere(std::size_t size) {
  if (ThreadArena& arena = thread_arena; arena.open && size <= kMaxArenaBlock) {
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

std::size_t DecodeArenaSlotsCached() {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  return pool.thread_cached;
}

const void* DecodeArenaSlotOf(const void* block) {
  return InRange(block) ? HeaderOf(block) : nullptr;
}

}  // namespace qz::core_internal
