/*
 * Keeps variables sorted by id in one growable block, a PropertyStore header with its items behind
 * it. Lookups are binary searches, so each insertion must keep the order. Items are moved and
 * dropped as raw bytes: nothing here releases what a value holds, which is left to the caller.
 * Functions that may replace the block take the store pointer by reference.
 */
#include "core/internal/property_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/internal/decode_arena.h"

namespace qz::core_internal {
namespace {

std::size_t BlockSize(std::uint32_t capacity) {
  return sizeof(PropertyStore) + capacity * sizeof(TQZVariable);
}

// The old size is computed from the old capacity, so capacity is overwritten only after the
// resize. A new block needs its count set; a grown one keeps it.
PropertyStore* Reallocate(PropertyStore* store, std::uint32_t capacity) {
  auto* grown = static_cast<PropertyStore*>(
      ResizeBlock(store, store ? BlockSize(store->capacity) : 0, BlockSize(capacity)));
  if (!store) grown->count = 0;
  grown->capacity = capacity;
  return grown;
}

TQZVariable* LowerBound(PropertyStore* store, std::int32_t id) {
  return std::lower_bound(store->begin(), store->end(), id,
                          [](const TQZVariable& v, std::int32_t key) { return v.id < key; });
}

}  // namespace

TQZVariable* PropertyStore::Find(PropertyStore* store, std::int32_t id) {
  if (!store) return nullptr;
  TQZVariable* it = LowerBound(store, id);
  return it != store->end() && it->id == id ? it : nullptr;
}

// Growth can move the block, so pointers to items obtained earlier do not outlast an insertion.
TQZVariable* PropertyStore::FindOrInsert(PropertyStore*& store, std::int32_t id) {
  if (!store) store = Reallocate(nullptr, 4);
  // Decoding mostly meets properties in id order: try the end first.
  TQZVariable* it =
      store->count == 0 || store->end()[-1].id < id ? store->end() : LowerBound(store, id);
  if (it != store->end() && it->id == id) return it;
  // Kept as an index because Reallocate may invalidate the pointer. Inserting 7 into ids 2, 5, 9
  // gives index 2 and shifts one item.
  const auto index = static_cast<std::uint32_t>(it - store->begin());
  if (store->count == store->capacity) store = Reallocate(store, store->capacity * 2);
  TQZVariable* items = store->Items();
  std::memmove(static_cast<void*>(items + index + 1), items + index,
               (store->count - index) * sizeof(TQZVariable));
  ++store->count;
  // The slot still holds the bytes of the item shifted away, so it is reset before use.
  items[index] = TQZVariable();
  items[index].id = id;
  return &items[index];
}

void PropertyStore::Remove(PropertyStore* store, std::int32_t id) {
  TQZVariable* it = Find(store, id);
  if (!it) return;
  std::memmove(static_cast<void*>(it), it + 1,
               static_cast<std::size_t>(store->end() - it - 1) * sizeof(TQZVariable));
  --store->count;
}

// The items must already be sorted by id, without duplicates, and must not lie in the old store,
// which is freed first. Their bytes are copied, so whatever they refer to is now referred to from
// here as well.
void PropertyStore::Adopt(PropertyStore*& store, const TQZVariable* items, std::size_t count) {
  Free(store);
  store = Reallocate(nullptr, static_cast<std::uint32_t>(count));
  std::memcpy(static_cast<void*>(store->Items()), items, count * sizeof(TQZVariable));
  store->count = static_cast<std::uint32_t>(count);
}

void PropertyStore::Free(PropertyStore*& store) {
  if (store) FreeBlock(store, BlockSize(store->capacity));
  store = nullptr;
}

}  // namespace qz::core_internal
