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

// A block of `size` bytes, aligned for any object: from the open arena, else from malloc.
// Throws std::bad_alloc.
void* AllocateBlock(std::size_t size);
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
