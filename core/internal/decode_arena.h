// The memory of decoded answers. While a DecodeArenaScope is open on a thread, the blocks that a
// decode allocates (texts, property stores, objects, list and map storage) come from 256 KiB
// slots of one address range reserved per process, handed out by bumping a pointer; each slot
// counts the blocks still alive in it and goes back when the last is freed, on whichever thread:
// to the slots that thread keeps for its own next answers, or to the process's pool.
// A block outlives its answer like any other: a value kept from an answer keeps its slot.
// Everything else allocates from the heap, and the free and resize helpers below tell the two
// apart by address, so a block never needs to know where it came from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/qz_export.h"

namespace qz::core_internal {

// Opens the arena for one answer of `answer_size` bytes on this thread. Small answers, and
// answers decoded inside another, allocate as before (from the heap or the outer arena).
class DecodeArenaScope {
 public:
  explicit DecodeArenaScope(std::size_t answer_size);
  ~DecodeArenaScope();
  DecodeArenaScope(const DecodeArenaScope&) = delete;
  DecodeArenaScope& operator=(const DecodeArenaScope&) = delete;

 private:
  bool opened_ = false;
};

// Larger blocks (long texts, long lists) come from the heap.
inline constexpr std::size_t kMaxArenaBlock = std::size_t{32} << 10;
inline constexpr std::size_t kArenaAlignment = 16;

// The free room of the slot this thread fills while a scope is open (none otherwise), and the
// blocks handed out of it; read by AllocateBlock, kept by the arena.
struct ArenaRoom {
  char* next = nullptr;
  char* end = nullptr;
  std::int64_t handed_out = 0;
};
extern constinit thread_local ArenaRoom thread_arena_room;

// AllocateBlock when the room of the open slot does not do.
void* AllocateBlockElsewhere(std::size_t size);

// A block of `size` bytes, aligned for any object: from the open arena, else from malloc.
// Throws std::bad_alloc. Inline, as blocks of the room are handed out for every decoded text.
inline void* AllocateBlock(std::size_t size) {
#if !defined(__SANITIZE_ADDRESS__)  // the address sanitizer's builds mark each block usable
  ArenaRoom& room = thread_arena_room;
  const std::size_t rounded = (size + kArenaAlignment - 1) & ~(kArenaAlignment - 1);
  if (size - 1 < kMaxArenaBlock && rounded <= static_cast<std::size_t>(room.end - room.next)) {
    void* block = room.next;
    room.next += rounded;
    ++room.handed_out;
    return block;
  }
#endif
  return AllocateBlockElsewhere(size);
}
// Frees a block of AllocateBlock or malloc; `size` is the size it was allocated with (it only
// matters for arena blocks, whose freed bytes the address sanitizer marks unusable).
void FreeBlock(void* p, std::size_t size) noexcept;
// Whether FreeBlock reads `size` at all; where it does not, a caller that would read the block
// for it passes 0, so that freeing a large answer does not touch every text in it again.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kFreeBlockReadsSize = true;
#else
inline constexpr bool kFreeBlockReadsSize = false;
#endif
// Resizes a block of AllocateBlock or malloc (null: a new block) as realloc does; a block of the
// arena moves to the heap.
void* ResizeBlock(void* p, std::size_t old_size, std::size_t new_size);

// The bytes handed out in slots that still hold live blocks (the memory decoded answers keep).
QZ_EXPORT std::size_t DecodeArenaBytesHeld();
// How many times a freed slot gave its pages back to the system.
QZ_EXPORT std::size_t DecodeArenaSlotsReleased();
// How many freed slots the threads keep for their next answers.
QZ_EXPORT std::size_t DecodeArenaSlotsCached();
// The start of the slot that holds `block`, or nullptr for a block of the heap.
QZ_EXPORT const void* DecodeArenaSlotOf(const void* block);

}  // namespace qz::core_internal
