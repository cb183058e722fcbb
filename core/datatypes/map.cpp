/*
 * Stores string keys in an open-addressing hash table of pointers to separately allocated entries,
 * and exposes that storage through the untyped map record and its type information. Lookup,
 * assignment and removal all probe through Slot, which relies on Grow having left free slots.
 * Table position says nothing about order: each assignment stamps the entry with a rising number,
 * and listing, JSON encoding and text output sort by it. What an entry holds is read, written and
 * freed only through the element type.
 */
#include "core/datatypes/map.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/datatypes/errors.h"
#include "core/internal/decode_arena.h"
#include "core/internal/json_reader.h"
#include "core/internal/member_convert_error.h"

namespace qz {

// --- Storage ----------------------------------------------------------------------------------

struct IQZMapData::Entry {
  TQZVariable value;  // first: its address is the entry's
  // Kept so that Grow and Remove can place entries without hashing their keys again, and so that
  // Slot compares key bytes only when the hashes agree.
  std::uint32_t hash;
  std::uint32_t key_size;

  // The key's bytes follow the entry in the same block, without a terminator; the view is valid
  // only as long as the entry.
  std::string_view Key() const {
    return std::string_view(reinterpret_cast<const char*>(this + 1), key_size);
  }
  // Must equal the size SetItem allocated, because FreeBlock is given the size again.
  std::size_t BlockSize() const { return sizeof(Entry) + key_size; }
};

namespace {

constexpr std::uint32_t kFirstSlotCount = 8;

std::uint32_t HashOf(std::string_view key) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>()(key));
}

std::size_t TableSize(std::uint32_t slot_count) { return slot_count * sizeof(void*); }

}  // namespace

void* IQZMapData::operator new(std::size_t size) { return core_internal::AllocateBlock(size); }
void IQZMapData::operator delete(void* p, std::size_t size) noexcept {
  core_internal::FreeBlock(p, size);
}

// The element type is kept as a plain pointer and is still needed by the destructor, so it must
// outlive the storage.
IQZMapData::IQZMapData(const TQZTypeInfo* elem_type)
    : elem_type_(elem_type), by_ref_(elem_type->SupportsByRef()) {}

IQZMapData::~IQZMapData() { Clear(); }

// Leaves the map usable: the next SetItem allocates a new table. The order number is not reset and
// simply counts on.
void IQZMapData::Clear() {
  for (std::uint32_t i = 0; i < slot_count_; ++i) {
    if (Entry* entry = slots_[i]) {
      elem_type_->ClearVariable(entry->value);
      core_internal::FreeBlock(entry, entry->BlockSize());
    }
  }
  if (slots_) core_internal::FreeBlock(slots_, TableSize(slot_count_));
  slots_ = nullptr;
  slot_count_ = 0;
  count_ = 0;
}

// Needs a power-of-two table with at least one empty slot, since only a match or an empty slot
// ends the loop. With 8 slots and hash 15 the probe visits 7, 0, 1 and so on.
IQZMapData::Entry** IQZMapData::Slot(std::string_view key, std::uint32_t hash) const {
  const std::uint32_t mask = slot_count_ - 1;
  for (std::uint32_t i = hash & mask;; i = (i + 1) & mask) {
    Entry* entry = slots_[i];
    if (!entry || (entry->hash == hash && entry->Key() == key)) return &slots_[i];
  }
}

TQZVariable* IQZMapData::Find(std::string_view key) const {
  // Also covers the map without a table, where Slot would have nothing to read.
  if (count_ == 0) return nullptr;
  Entry* entry = *Slot(key, HashOf(key));
  return entry ? &entry->value : nullptr;
}

void IQZMapData::Remove(std::string_view key) {
  if (count_ == 0) return;
  Entry** slot = Slot(key, HashOf(key));
  Entry* entry = *slot;
  if (!entry) return;
  elem_type_->ClearVariable(entry->value);
  core_internal::FreeBlock(entry, entry->BlockSize());
  --count_;
  // Entries after the hole that would not be found past it move into it (linear probing keeps
  // no tombstones).
  const std::uint32_t mask = slot_count_ - 1;
  auto hole = static_cast<std::uint32_t>(slot - slots_);
  // The scan ends at the first empty slot, as no probe sequence runs across one. Example with 8
  // slots, the hole at 6 and an entry at 1: with home 7 it stays, since its probe starts after the
  // hole; with home 6 it moves, since a lookup would stop at the hole.
  for (std::uint32_t i = (hole + 1) & mask; slots_[i]; i = (i + 1) & mask) {
    const std::uint32_t home = slots_[i]->hash & mask;
    // Whether `home` lies cyclically in (hole, i]: then the entry stays.
    const bool stays = hole <= i ? hole < home && home <= i : hole < home || home <= i;
    if (!stays) {
      slots_[hole] = slots_[i];
      hole = i;
    }
  }
  slots_[hole] = nullptr;
}

std::vector<IQZMapData::Entry*> IQZMapData::InOrder() const {
  std::vector<Entry*> entries;
  entries.reserve(count_);
  for (std::uint32_t i = 0; i < slot_count_; ++i) {
    if (slots_[i]) entries.push_back(slots_[i]);
  }
  // Order numbers are unique within a map, so the unstable sort still gives one definite order.
  std::sort(entries.begin(), entries.end(),
            [](const Entry* a, const Entry* b) { return a->value.id < b->value.id; });
  return entries;
}

std::vector<std::string> IQZMapData::OrderedKeys() const {
  std::vector<std::string> keys;
  keys.reserve(count_);
  for (const Entry* entry : InOrder()) keys.emplace_back(entry->Key());
  return keys;
}

TQZVariable* IQZMapData::GetItem(std::string_view key) {
  TQZVariable* entry = Find(key);
  if (!entry) QZMap<>::NotFoundError();
  return entry;
}

// Grows the table so that it stays at most three quarters full with one more entry.
void IQZMapData::Grow() {
  const std::uint32_t slot_count = slot_count_ == 0 ? kFirstSlotCount : slot_count_ * 2;
  auto** slots = static_cast<Entry**>(core_internal::AllocateBlock(TableSize(slot_count)));
  std::memset(static_cast<void*>(slots), 0, TableSize(slot_count));
  const std::uint32_t mask = slot_count - 1;
  // Only pointers move, so variables handed out earlier keep their addresses. The keys are known
  // to differ, so any empty slot will do and no key is compared.
  for (std::uint32_t i = 0; i < slot_count_; ++i) {
    if (Entry* entry = slots_[i]) {
      std::uint32_t j = entry->hash & mask;
      while (slots[j]) j = (j + 1) & mask;
      slots[j] = entry;
    }
  }
  if (slots_) core_internal::FreeBlock(slots_, TableSize(slot_count_));
  slots_ = slots;
  slot_count_ = slot_count;
}

TQZVariable* IQZMapData::SetItem(std::string_view key) {
  // The entry stores the key's length in 32 bits.
  if (key.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("map key too long");
  }
  // Runs before the probe, because growing would invalidate the slot found. Eight slots take six
  // entries (6 * 4 > 24 is false); with six present, 28 > 24 doubles the table, even if the key
  // turns out to exist.
  if ((std::uint64_t{count_} + 1) * 4 > std::uint64_t{slot_count_} * 3) Grow();
  const std::uint32_t hash = HashOf(key);
  Entry** slot = Slot(key, hash);
  if (!*slot) {
    auto* entry = static_cast<Entry*>(core_internal::AllocateBlock(sizeof(Entry) + key.size()));
    entry->value = TQZVariable();
    entry->hash = hash;
    entry->key_size = static_cast<std::uint32_t>(key.size());
    // An empty key may come with a null data pointer, which memcpy must not be given.
    if (!key.empty()) std::memcpy(entry + 1, key.data(), key.size());
    *slot = entry;
    ++count_;
  }
  // Order numbers are 32-bit; when they run out the entries are numbered anew, in order.
  if (order_id_ == std::numeric_limits<std::int32_t>::max()) Renumber();
  (*slot)->value.id = ++order_id_;
  return &(*slot)->value;
}

// Numbers 5, 9 and 2147483647 become 1, 2 and 3, and the next assignment gets 4. InOrder has
// sorted by the old numbers before the first one is overwritten.
void IQZMapData::Renumber() {
  order_id_ = 0;
  for (Entry* entry : InOrder()) entry->value.id = ++order_id_;
}

// --- Untyped record ---------------------------------------------------------------------------

void QZMap<>::NotFoundError() { throw EQZNotFoundError("Key is not found"); }
void QZMap<>::NotInitedError() { throw EQZNullError("Map instance is not initialized"); }

// The cast is unchecked: the argument must be the type information of a map.
void QZMap<>::NewMap(const TQZTypeInfo* map_type) {
  static_cast<const TTypeInfo*>(map_type)->Elem()->InitMapOf(*this);
}

// The entry is created or moved to the end before the value is set, so a key assigned without a
// value is still listed and counted.
bool QZMap<>::SetItem(std::string_view key, bool has_value, TQZValData*& p) {
  if (!data_) NotInitedError();
  return data_->ElemType()->SetValue(*data_->SetItem(key), has_value, p, true);
}

bool QZMap<>::GetItem(std::string_view key, TQZValData*& p) const {
  if (!data_) NotFoundError();
  return data_->ElemType()->GetValue(*data_->GetItem(key), p, false);
}

bool QZMap<>::GetByRef(std::string_view key, TQZValData*& p) const {
  if (!data_) NotFoundError();
  return data_->ElemType()->GetValue(*data_->GetItem(key), p, true);
}

void QZMap<>::Remove(std::string_view key) {
  if (data_) data_->Remove(key);
}

void QZMap<>::Clear() {
  if (data_) data_->Clear();
}

std::string QZMap<>::ToString() const {
  if (!data_) return "{}";
  TQZValData cell{};
  cell.p = data_.Get();
  std::string out;
  data_->ElemType()->GetMapOf()->ToStr(cell, "", out);
  return out;
}

// --- Type information -------------------------------------------------------------------------

QZMap<>::TTypeInfo::~TTypeInfo() = default;

namespace {
IQZMapData* MapOf(const TQZValData& p) { return static_cast<IQZMapData*>(p.p); }
}  // namespace

// Entries without value are left out.
void QZMap<>::TTypeInfo::EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const {
  b.Value(TQZJson::jvBeginObject);
  if (IQZMapData* data = MapOf(p)) {
    // Keys returns copies in assignment order, and each is looked up again; GetItem cannot miss
    // here, as nothing is removed meanwhile.
    for (const std::string& key : data->Keys()) {
      TQZValData* cell = nullptr;
      if (!elem_->HasJsonForm() || !elem_->GetValue(*data->GetItem(key), cell, false)) continue;
      b.Prop(key);
      elem_->EncodeNotNull(*cell, b);
    }
  }
  b.EndObject();
}

void QZMap<>::TTypeInfo::DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const {
  if (jv.Type() != TQZJsonValue::TType::kObject)
    throw core_internal::ValueKindError(jv.CompactJson(), "map");
  // Filled aside, so that a member that fails to decode leaves the map in the cell untouched. A
  // repeated key decodes into the same variable again and takes the later place in the order.
  TQZRefPtr<IQZMapData> data(new IQZMapData(elem_));
  for (auto members = jv.GetObject(); !members.AtEnd(); members.Next()) {
    elem_->Decode(&members.Value(), *data->SetItem(members.Key()));
  }
  // The old storage is released only once the cell holds the new one.
  IQZMapData* old = MapOf(p);
  p.p = data.Detach();
  if (old) old->Release();
}

// Unlike the JSON encoding, this does not ask whether the element type has a JSON form. Nested
// values receive the deeper indent, and a map with nothing to show prints as "{}" on one line.
void QZMap<>::TTypeInfo::ToStr(const TQZValData& p, std::string_view indent,
                               std::string& out) const {
  out += '{';
  bool any = false;
  const std::string inner = std::string(indent) + "  ";
  if (IQZMapData* data = MapOf(p)) {
    for (const std::string& key : data->Keys()) {
      TQZValData* cell = nullptr;
      if (!elem_->GetValue(*data->GetItem(key), cell, false)) continue;
      out += "\r\n";
      out += inner;
      out += key;
      out += ": ";
      elem_->ToStr(*cell, inner, out);
      any = true;
    }
  }
  if (any) {
    out += "\r\n";
    out += indent;
  }
  out += '}';
}

}  // namespace qz
