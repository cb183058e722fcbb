// The sparse property store of a data object: one heap block with the set properties'
// variables, sorted by property id (kept in TQZVariable::id). A null store is empty.
#pragma once

#include <cstdint>

#include "core/datatypes/value_data.h"

namespace qz::core_internal {

struct PropertyStore {
  std::uint32_t count;
  std::uint32_t capacity;

  TQZVariable* Items() { return reinterpret_cast<TQZVariable*>(this + 1); }
  TQZVariable* begin() { return Items(); }
  TQZVariable* end() { return Items() + count; }

  // The variable of `id`, or nullptr.
  static TQZVariable* Find(PropertyStore* store, std::int32_t id);
  // The variable of `id`, inserted empty when missing; may move the store.
  static TQZVariable* FindOrInsert(PropertyStore*& store, std::int32_t id);
  // Removes the (already cleared) variable of `id`.
  static void Remove(PropertyStore* store, std::int32_t id);
  // Replaces an empty store by one holding a copy of `count` sorted variables.
  static void Adopt(PropertyStore*& store, const TQZVariable* items, std::size_t count);
  static void Free(PropertyStore*& store);
};
static_assert(sizeof(PropertyStore) == 8);

}  // namespace qz::core_internal
