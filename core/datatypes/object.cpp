#include "core/datatypes/object.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/datatypes/errors.h"
#include "core/datatypes/union.h"
#include "core/internal/decode_arena.h"
#include "core/internal/descriptor_cursor.h"
#include "core/internal/json_reader.h"
#include "core/internal/member_convert_error.h"
#include "core/internal/property_store.h"
#include "core/internal/typed_accessors_impl.h"

namespace qz {

using core_internal::PropertyStore;

namespace core_internal {

// The store and type of an object, for the accessors and the type information; also the
// accessors' policy (core/internal/typed_accessors_impl.h).
struct ObjectAccess {
  static PropertyStore*& Store(const QZObject* o) { return const_cast<QZObject*>(o)->store_; }

  // The property `id` of the object's type, checked to be of `kind` (vkObject also admits
  // nothing else; a mismatch is a caller's error the cells must not suffer from).
  static const QZObject::TProperty& Prop(const QZObject* o, std::int32_t id, TQZValueKind kind) {
    const QZObject::TProperty* prop = o->type_->GetPropById(id);
    if (!prop) throw EQZInvalidType("Property id " + std::to_string(id) + " is not declared");
    if (prop->type->Kind() != kind) throw rtl::InvalidCast();
    return *prop;
  }

  // The variable of a set property of `kind`, or nullptr.
  static TQZVariable* Find(const QZObject* o, std::int32_t id, TQZValueKind kind) {
    TQZVariable* item = PropertyStore::Find(o->store_, id);
    if (item) Prop(o, id, kind);
    return item;
  }

  // The variable of property `id` of `kind`, created empty when unset.
  static TQZVariable& Make(QZObject* o, std::int32_t id, TQZValueKind kind) {
    Prop(o, id, kind);
    TQZVariable* item = PropertyStore::FindOrInsert(o->store_, id);
    item->has_value = true;
    return *item;
  }

  // Removes the property, freeing what it holds.
  static void Clear(QZObject* o, std::int32_t id) {
    TQZVariable* item = PropertyStore::Find(o->store_, id);
    if (!item) return;
    o->type_->GetPropById(id)->type->ClearVariable(*item, true);
    PropertyStore::Remove(o->store_, id);
  }

  // A materialised by-reference property: its storage, created when unset.
  static void* ByRef(QZObject* o, std::int32_t id, TQZValueKind kind) {
    const QZObject::TProperty& prop = Prop(o, id, kind);
    TQZVariable* item = PropertyStore::FindOrInsert(o->store_, id);
    TQZValData* p = nullptr;
    prop.type->GetValue(*item, p, true);
    return p->p;
  }
};

}  // namespace core_internal

using core_internal::ObjectAccess;

// --- QZObject ---------------------------------------------------------------------------------

QZObject::QZObject(const TQZTypeInfo* type) : type_(static_cast<const TTypeInfo*>(type)) {
  if (!type || type->Kind() != vkObject) throw EQZInvalidType("Not an object type");
}

QZObject::~QZObject() {
  if (!store_) return;
  for (TQZVariable& item : *store_) type_->GetPropById(item.id)->type->ClearVariable(item, true);
  PropertyStore::Free(store_);
}

void* QZObject::operator new(std::size_t size) { return core_internal::AllocateBlock(size); }
void QZObject::operator delete(void* p, std::size_t size) noexcept {
  core_internal::FreeBlock(p, size);
}

std::string QZObject::ToString() const {
  TQZValData cell{};
  cell.p = const_cast<QZObject*>(this);
  std::string out;
  type_->ToStr(cell, "", out);
  return out;
}

// --- Accessors --------------------------------------------------------------------------------

namespace core_internal {

template <>
struct AccessPolicy<QZObject> : ObjectAccess {};
template class TypedAccessors<QZObject>;

}  // namespace core_internal

bool QZObject::TData::GetProp(const QZObject* o, std::int32_t id, TQZValData*& p) {
  TQZVariable* item = PropertyStore::Find(ObjectAccess::Store(o), id);
  if (!item) return false;
  return o->GetType()->GetPropById(id)->type->GetValue(*item, p, false);
}

bool QZObject::TData::GetByRef(QZObject* o, std::int32_t id, TQZValData*& p) {
  const TProperty* prop = o->GetType()->GetPropById(id);
  if (!prop) throw EQZInvalidType("Property id " + std::to_string(id) + " is not declared");
  TQZVariable* item = PropertyStore::Find(ObjectAccess::Store(o), id);
  if (!item) {
    if (!prop->by_ref) return false;
    item = PropertyStore::FindOrInsert(ObjectAccess::Store(o), id);
  }
  prop->type->GetValue(*item, p, true);
  return true;
}

bool QZObject::TData::SetProp(QZObject* o, std::int32_t id, bool has_value, TQZValData*& p) {
  const TProperty* prop = o->GetType()->GetPropById(id);
  if (!prop) throw EQZInvalidType("Property id " + std::to_string(id) + " is not declared");
  if (!has_value) {
    ObjectAccess::Clear(o, id);
    return false;
  }
  return prop->type->SetValue(*PropertyStore::FindOrInsert(ObjectAccess::Store(o), id), true, p,
                              true);
}

std::vector<std::int32_t> QZObject::TData::PropIds(const QZObject* o) {
  std::vector<std::int32_t> ids;
  if (PropertyStore* store = ObjectAccess::Store(o)) {
    for (const TQZVariable& item : *store) ids.push_back(item.id);
  }
  return ids;
}

// --- Type information -------------------------------------------------------------------------

struct QZObject::TTypeInfo::Extra {
  std::string_view subtype_field;
  std::vector<TSubtype> subtypes;
  std::vector<const TSubtype*> subtypes_by_tag;  // sorted as the name index compares
  std::string_view def_conf;
  std::vector<std::string_view> confs;
  TQZExecProc exec_proc = nullptr;
  std::string_view description;
};

namespace {

// The members of the objects being decoded on this thread, a stack of runs. A run has a slot for
// every property of its object's type, in id order, and a bit for each slot that holds a value, so
// that a member lands in its place in whatever order the answer lists it, and the object's store
// is allocated once, at its exact size. Slots hold a value only while their bit is set; the
// vectors only grow, so a run's slots need no clearing.
struct MemberScratch {
  std::vector<TQZVariable> slots;
  std::vector<std::uint64_t> bits;
  std::size_t slots_used = 0;
  std::size_t bits_used = 0;
};
thread_local MemberScratch member_scratch;

// One object's run; clears what a failed decode left in it.
class ScratchRun {
 public:
  explicit ScratchRun(const QZObject::TTypeInfo* type)
      : scratch_(member_scratch),
        type_(type),
        slots_base_(scratch_.slots_used),
        bits_base_(scratch_.bits_used) {
    const std::size_t words = (type->PropCount() + 63) / 64;
    Reserve(scratch_.slots, slots_base_ + type->PropCount());
    Reserve(scratch_.bits, bits_base_ + words);
    scratch_.slots_used = slots_base_ + type->PropCount();
    scratch_.bits_used = bits_base_ + words;
    std::fill_n(scratch_.bits.begin() + static_cast<std::ptrdiff_t>(bits_base_), words, 0);
  }
  ~ScratchRun() {
    ForEachSet([&](std::size_t index) {
      TQZVariable& slot = scratch_.slots[slots_base_ + index];
      type_->GetPropById(slot.id)->type->ClearVariable(slot, true);
    });
    Truncate();
  }
  // Stores a decoded value of `prop`; a repeated member replaces the earlier value.
  void Put(const QZObject::TProperty& prop, const TQZVariable& value) {
    TQZVariable& slot = SlotOf(prop);
    std::uint64_t& word = WordOf(prop);
    const std::uint64_t bit = BitOf(prop);
    if (word & bit) prop.type->ClearVariable(slot, true);
    word |= bit;
    std::memcpy(static_cast<void*>(&slot), &value, sizeof slot);
  }
  // The slot of `prop`, set, for a value to be decoded into: empty, or holding the value of a
  // repeated member for the decode to replace. It stays in place while no object is decoded.
  TQZVariable& Fill(const QZObject::TProperty& prop) {
    TQZVariable& slot = SlotOf(prop);
    std::uint64_t& word = WordOf(prop);
    const std::uint64_t bit = BitOf(prop);
    if (!(word & bit)) {
      word |= bit;
      slot = TQZVariable();
      slot.id = prop.id;
      slot.has_value = true;
    }
    return slot;
  }
  void Remove(const QZObject::TProperty& prop) {
    std::uint64_t& word = WordOf(prop);
    const std::uint64_t bit = BitOf(prop);
    if (!(word & bit)) return;
    word &= ~bit;
    prop.type->ClearVariable(SlotOf(prop), true);
  }
  // Moves the values into the object's store, in id order.
  void MoveTo(QZObject* obj) {
    TQZVariable* slots = scratch_.slots.data() + slots_base_;
    std::size_t count = 0;
    ForEachSet([&](std::size_t index) {
      std::memcpy(static_cast<void*>(&slots[count++]), &slots[index], sizeof *slots);
    });
    if (count > 0) PropertyStore::Adopt(ObjectAccess::Store(obj), slots, count);
    Truncate();
  }

 private:
  // Where the run keeps `prop`'s value, and the word and bit that say whether it holds one.
  TQZVariable& SlotOf(const QZObject::TProperty& prop) {
    return scratch_.slots[slots_base_ + prop.index];
  }
  std::uint64_t& WordOf(const QZObject::TProperty& prop) {
    return scratch_.bits[bits_base_ + prop.index / 64];
  }
  static std::uint64_t BitOf(const QZObject::TProperty& prop) {
    return std::uint64_t{1} << (prop.index % 64);
  }
  template <class T>
  static void Reserve(std::vector<T>& items, std::size_t size) {
    if (items.size() < size) items.resize(std::max(size, items.size() * 2));
  }
  template <class Each>
  void ForEachSet(Each each) {
    for (std::size_t w = bits_base_; w < scratch_.bits_used; ++w) {
      for (std::uint64_t word = scratch_.bits[w]; word != 0; word &= word - 1) {
        each((w - bits_base_) * 64 + static_cast<std::size_t>(std::countr_zero(word)));
      }
    }
  }
  void Truncate() {
    scratch_.slots_used = slots_base_;
    scratch_.bits_used = bits_base_;
  }

  MemberScratch& scratch_;  // thread-local lookups cost a call in a shared library
  const QZObject::TTypeInfo* type_;
  std::size_t slots_base_;
  std::size_t bits_base_;
};

}  // namespace

QZObject::TTypeInfo::TTypeInfo() : TQZTypeInfo(vkObject) {}
QZObject::TTypeInfo::~TTypeInfo() = default;

QZObject::TTypeInfo::Extra& QZObject::TTypeInfo::MakeExtra() {
  if (!extra_) extra_ = std::make_unique<Extra>();
  return *extra_;
}

std::string_view QZObject::TTypeInfo::SubtypeField() const {
  return extra_ ? extra_->subtype_field : std::string_view();
}
std::span<const QZObject::TSubtype> QZObject::TTypeInfo::Subtypes() const {
  return extra_ ? std::span<const TSubtype>(extra_->subtypes) : std::span<const TSubtype>();
}
std::string_view QZObject::TTypeInfo::DefConf() const {
  return extra_ ? extra_->def_conf : std::string_view();
}
std::span<const std::string_view> QZObject::TTypeInfo::Confs() const {
  return extra_ ? std::span<const std::string_view>(extra_->confs)
                : std::span<const std::string_view>();
}
TQZExecProc QZObject::TTypeInfo::ExecProc() const { return extra_ ? extra_->exec_proc : nullptr; }
std::string_view QZObject::TTypeInfo::Description() const {
  return extra_ ? extra_->description : std::string_view();
}

namespace {

// The properties of the object types being read gather here, a list per nesting level (a
// property's type may be an object type read on the way), so that each type's own list is
// allocated once, at its final size. The lists are kept for the thread's next parse.
struct PropertyGathering {
  std::deque<std::vector<QZObject::TProperty>> levels;  // stays in place as it grows
  std::size_t depth = 0;
};
thread_local PropertyGathering property_gathering;

class GatheringLevel {
 public:
  GatheringLevel() : gathering_(property_gathering) {
    if (gathering_.levels.size() == gathering_.depth) gathering_.levels.emplace_back();
    list_ = &gathering_.levels[gathering_.depth++];
    list_->clear();
  }
  ~GatheringLevel() { --gathering_.depth; }
  GatheringLevel(const GatheringLevel&) = delete;
  GatheringLevel& operator=(const GatheringLevel&) = delete;

  std::vector<QZObject::TProperty>& List() { return *list_; }

 private:
  PropertyGathering& gathering_;
  std::vector<QZObject::TProperty>* list_;
};

}  // namespace

void QZObject::TTypeInfo::DoInit(TQZDescriptorCursor& cursor) {
  using Kind = TQZRef::TKind;
  GatheringLevel level;
  std::vector<TProperty>& props = level.List();
  while (cursor.Peek() == '<') {
    const std::string_view name = cursor.ReadName();
    if (name == ".cls") {
      cursor.SkipRefMarker();
      instance_class_ = ConsumeRef(cursor, Kind::kObjectClass).ObjectClass();
    } else if (name == ".inh") {
      const TQZTypeInfo* base = Init(cursor);
      if (base->Kind() != vkObject || base == this) cursor.Fail("the base is no object type");
      // A base parsed while this type was pending may inherit from it: the chain would loop.
      for (auto* above = static_cast<const TTypeInfo*>(base); above; above = above->base_) {
        if (above == this) cursor.Fail("the base inherits from this type");
      }
      base_ = static_cast<const TTypeInfo*>(base);
    } else if (name == ".sbt") {
      cursor.SkipRefMarker();
      Extra& extra = MakeExtra();
      extra.subtype_field = ConsumeRef(cursor, Kind::kString).Text();
      while (cursor.Peek() == '@') {
        cursor.Next();
        std::string tag = ConsumeRef(cursor, Kind::kString).Text();
        const TQZTypeInfo* type = Init(cursor);
        if (type->Kind() != vkObject) cursor.Fail("a subtype is no object type");
        extra.subtypes.push_back({std::move(tag), type});
      }
      has_subtypes_ = !extra.subtypes.empty();
    } else if (name == ".dsr") {
      cursor.SkipRefMarker();
      MakeExtra().description = ConsumeRef(cursor, Kind::kString).Text();
    } else if (name == ".conf") {
      cursor.SkipRefMarker();
      const std::string_view conf = ConsumeRef(cursor, Kind::kString).Text();
      if (HasFlag(InitFlags(cursor), pfDefault)) {
        MakeExtra().def_conf = conf;
      } else {
        MakeExtra().confs.push_back(conf);
      }
    } else if (name == ".exec") {
      cursor.SkipRefMarker();
      MakeExtra().exec_proc = ConsumeRef(cursor, Kind::kExec).Exec();
    } else if (!name.empty() && name.front() == '.') {
      // An unknown key carries no argument.
    } else {
      if (props.size() == 256) cursor.Fail("more than 256 properties");
      const TQZTypeInfo* type = Init(cursor);
      props.push_back({name, type, 0, type->SupportsByRef(), 0});
    }
  }
  props_.assign(props.begin(), props.end());  // at its final size
}

namespace {

// The order of the indexes: by length first, so that most comparisons of a search compare sizes.
bool KeyBefore(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The first element of a sorted vector whose key (`key_of`) is not before `key`.
template <class T, class KeyOf>
auto LowerBound(const std::vector<T>& sorted, std::string_view key, KeyOf key_of) {
  return std::lower_bound(
      sorted.begin(), sorted.end(), key,
      [&](const T& item, std::string_view k) { return KeyBefore(key_of(item), k); });
}

// Sorts by key; throws naming the first key declared twice.
template <class T, class KeyOf>
void SortUnique(std::vector<T>& items, KeyOf key_of, const char* what) {
  std::sort(items.begin(), items.end(),
            [&](const T& a, const T& b) { return KeyBefore(key_of(a), key_of(b)); });
  auto twice = std::adjacent_find(items.begin(), items.end(),
                                  [&](const T& a, const T& b) { return key_of(a) == key_of(b); });
  if (twice != items.end()) {
    throw EQZInvalidType("Invalid type descriptor: " + std::string(what) + " " +
                         std::string(key_of(*twice)) + " is declared twice");
  }
}

std::string_view SubtypeTag(const QZObject::TSubtype* s) { return s->tag; }

// Decodes remember which member followed which: a slot for the first member, one after each
// property, and this many shared by the members no type declares.
constexpr std::size_t kUndeclaredFollowerSlots = 16;
// Types with at most this many properties (their bases' included) keep no name index.
constexpr std::size_t kMaxNamesInOrder = 8;

// Whether two member names are equal.
inline bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && core_internal::SameBytes(a.data(), b.data(), a.size());
}

// Up to eight bytes of `text` from `from` on, as one number (little-endian, as a load).
std::uint64_t Load8(std::string_view text, std::size_t from) {
  if (text.size() - from >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + from, 8);
    return word;
  }
  std::uint64_t word = 0;
  for (std::size_t i = text.size(); i-- > from;) {
    word = word << 8 | static_cast<unsigned char>(text[i]);
  }
  return word;
}

// The first slot to probe for `name` in a table of mask + 1 slots. Member names differ mostly in
// length, head or tail, so these are all that is hashed: every member of an answer is looked up,
// known or not, and a full string hash stood out in the decode's profile.
std::size_t NameSlot(std::string_view name, std::size_t mask) {
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15u;
  std::uint64_t h = (name.size() + 1) * kMix;
  if (!name.empty()) {
    h = (h ^ Load8(name, 0)) * kMix;
    if (name.size() > 8) h = (h ^ Load8(name, name.size() - 8)) * kMix;
  }
  return static_cast<std::size_t>(h ^ (h >> 29)) & mask;
}

// What the decodes on one thread remember of the answers before. Per object type (by its
// prediction number), the member that followed the start, each property and (by a few shared
// slots) undeclared members: answers of one type mostly repeat their member order, so most names
// are found without a search. And member names that no type declared, each as a property of no
// type (numbered from 0 in its id), so that a decode remembers them as it remembers properties:
// answers carry members our definitions do not model, and each lookup of those costs a search; a
// bounded number of short names is kept (answers are outside input). Each thread keeps its own,
// so that decodes on several threads at once write nothing another one reads.
class ThreadPredictions {
 public:
  // The table of the type numbered `number`, of `count` slots, made empty on first use.
  const QZObject::TProperty** Table(std::uint32_t number, std::uint32_t count) {
    if (number >= tables_.size()) tables_.resize(number + 1);
    std::unique_ptr<const QZObject::TProperty*[]>& table = tables_[number];
    if (!table) table = std::make_unique<const QZObject::TProperty*[]>(count);
    return table.get();
  }

  const QZObject::TProperty* Undeclared(std::string_view name) {
    if (name.size() > kMaxNameBytes) return nullptr;
    auto it = undeclared_.find(name);
    if (it != undeclared_.end()) return &it->second;
    if (undeclared_.size() == kMaxNames) return nullptr;
    const auto number = static_cast<std::int32_t>(undeclared_.size());
    it = undeclared_.emplace(std::string(name), QZObject::TProperty{}).first;
    it->second = {it->first, nullptr, number, false, 0};  // the node's key stays where it is
    return &it->second;
  }

 private:
  static constexpr std::size_t kMaxNames = 4096;
  static constexpr std::size_t kMaxNameBytes = 64;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>()(s);
    }
  };
  std::vector<std::unique_ptr<const QZObject::TProperty*[]>> tables_;
  std::unordered_map<std::string, QZObject::TProperty, Hash, std::equal_to<>> undeclared_;
};
thread_local ThreadPredictions thread_predictions;

// Numbers the object types as they finish parsing, for their tables in ThreadPredictions.
std::atomic<std::uint32_t> next_prediction_number{0};

// The slot of the member that follows `previous` in the table of `type`: 0 after none (the first
// member), then one after each property of the type, its own first and then its bases', then
// the slots shared by undeclared members.
std::size_t FollowerSlotPast(const QZObject::TTypeInfo* type, const QZObject::TProperty* previous) {
  std::size_t slot = 1;
  if (!previous->type) {
    for (; type; type = type->Base()) slot += type->Props().size();
    return slot + static_cast<std::size_t>(previous->id) % kUndeclaredFollowerSlots;
  }
  const std::int32_t level = previous->id >> 8;
  for (; type->Level() > level; type = type->Base()) slot += type->Props().size();
  return slot + static_cast<std::size_t>(previous->id & 255);
}
inline std::size_t FollowerSlot(const QZObject::TTypeInfo* type,
                                const QZObject::TProperty* previous) {
  if (!previous) return 0;
  if (previous->type && previous->id >> 8 == type->Level()) {
    return 1 + static_cast<std::size_t>(previous->id & 255);  // the most common: own properties
  }
  return FollowerSlotPast(type, previous);
}

// The current member, which the prediction missed: looked up, and remembered in `slot`, known or
// not, unless its key was written with escapes (a prediction compares keys as written); `met` is
// the member met. Kept out of line so that a hit needs no stack frame.
[[gnu::noinline]] const QZObject::TProperty* LookUpAndRemember(
    const QZObject::TTypeInfo& type, core_internal::JsonObjectReader& members,
    const QZObject::TProperty*& slot, const QZObject::TProperty*& met) {
  const std::string_view name = members.Key();
  const QZObject::TProperty* prop = type.GetPropByName(name);
  met = prop ? prop : thread_predictions.Undeclared(name);
  if (met && !members.KeyEscaped()) slot = met;
  return prop;
}

}  // namespace

void QZObject::TTypeInfo::FinishProps() {
  if (finished_) return;
  if (base_) {
    const_cast<TTypeInfo*>(base_)->FinishProps();
    level_ = base_->level_ + 1;
  }
  std::size_t count = 0;
  for (const TTypeInfo* type = this; type; type = type->base_) {
    count += type->props_.size();
  }
  const std::uint32_t first_index = base_ ? base_->prop_count_ : 0;
  for (std::size_t i = 0; i < props_.size(); ++i) {
    props_[i].id = level_ * 256 + static_cast<std::int32_t>(i);
    props_[i].index = first_index + static_cast<std::uint32_t>(i);
  }
  prop_count_ = static_cast<std::uint32_t>(count);
  auto declared_twice = [](std::string_view name) {
    throw EQZInvalidType("Invalid type descriptor: property " + std::string(name) +
                         " is declared twice");
  };
  if (count <= kMaxNamesInOrder) {
    for (const TTypeInfo* type = this; type; type = type->base_) {
      for (const TProperty& prop : type->props_) {
        if (GetPropByName(prop.name) != &prop) declared_twice(prop.name);
      }
    }
  } else {
    std::size_t slots = 4;
    while (slots < 2 * count) slots *= 2;
    auto by_name = std::make_unique<std::uint32_t[]>(slots);
    for (const TTypeInfo* type = this; type; type = type->base_) {
      for (const TProperty& prop : type->props_) {
        std::size_t slot = NameSlot(prop.name, slots - 1);
        for (; by_name[slot]; slot = (slot + 1) & (slots - 1)) {
          if (GetPropById(static_cast<std::int32_t>(by_name[slot] - 1))->name == prop.name) {
            declared_twice(prop.name);
          }
        }
        by_name[slot] = static_cast<std::uint32_t>(prop.id) + 1;
      }
    }
    name_mask_ = static_cast<std::uint32_t>(slots - 1);
    by_name_ = std::move(by_name);
  }
  if (extra_) {
    extra_->subtypes.shrink_to_fit();
    extra_->subtypes_by_tag.reserve(extra_->subtypes.size());
    for (const TSubtype& subtype : extra_->subtypes) extra_->subtypes_by_tag.push_back(&subtype);
    SortUnique(extra_->subtypes_by_tag, SubtypeTag, "subtype tag");
  }
  predicted_count_ = static_cast<std::uint32_t>(1 + count + kUndeclaredFollowerSlots);
  prediction_number_ = next_prediction_number.fetch_add(1, std::memory_order_relaxed);
  finished_ = true;
}

const QZObject::TProperty* QZObject::TTypeInfo::GetPropByName(std::string_view name) const {
  if (!by_name_) {
    for (const TTypeInfo* type = this; type; type = type->base_) {
      for (const TProperty& prop : type->props_) {
        if (prop.name == name) return &prop;
      }
    }
    return nullptr;
  }
  for (std::size_t slot = NameSlot(name, name_mask_); by_name_[slot];
       slot = (slot + 1) & name_mask_) {
    const TProperty* prop = GetPropById(static_cast<std::int32_t>(by_name_[slot] - 1));
    if (SameName(prop->name, name)) return prop;
  }
  return nullptr;
}

const QZObject::TProperty* QZObject::TTypeInfo::GetPropById(std::int32_t id) const {
  const std::int32_t level = id >> 8;
  if (id < 0 || level > level_) return nullptr;
  const TTypeInfo* type = this;
  for (std::int32_t above = level_; above > level; --above) type = type->base_;
  const auto position = static_cast<std::size_t>(id & 255);
  return position < type->props_.size() ? &type->props_[position] : nullptr;
}

const QZObject::TSubtype* QZObject::TTypeInfo::GetSubtypeByTag(std::string_view tag) const {
  if (!extra_) return nullptr;
  const std::vector<const TSubtype*>& sorted = extra_->subtypes_by_tag;
  auto it = LowerBound(sorted, tag, SubtypeTag);
  return it != sorted.end() && (*it)->tag == tag ? *it : nullptr;
}

const QZObject::TSubtype* QZObject::TTypeInfo::GetSubtypeByType(const TQZTypeInfo* type) const {
  for (const TSubtype& subtype : Subtypes()) {
    if (subtype.type == type) return &subtype;
  }
  return nullptr;
}

std::unique_ptr<QZObject> QZObject::TTypeInfo::CreateInstance() const {
  if (!instance_class_) throw EQZInvalidType("Type has no instance class");
  return std::unique_ptr<QZObject>(instance_class_(this));
}

void QZObject::TTypeInfo::EncodeContent(const QZObject* obj, TQZJson::TBuilder& b) const {
  if (const TSubtype* subtype = HasSubtypes() ? GetSubtypeByType(obj->type_) : nullptr) {
    b.Prop(extra_->subtype_field).Value(subtype->tag);
  }
  PropertyStore* store = ObjectAccess::Store(obj);
  if (!store) return;
  for (TQZVariable& item : *store) {
    const TProperty* prop = obj->type_->GetPropById(item.id);
    TQZValData* p = nullptr;
    if (!prop->type->HasJsonForm() || !prop->type->GetValue(item, p, false)) continue;
    b.Prop(prop->name);
    prop->type->EncodeNotNull(*p, b);
  }
}

std::unique_ptr<QZObject> QZObject::TTypeInfo::DecodeContent(
    core_internal::JsonObjectReader& members) const {
  const TTypeInfo* type = this;
  // The discriminator counts only as the first member read here.
  if (HasSubtypes() && !members.AtEnd() && members.Key() == extra_->subtype_field &&
      members.Value().Type() == TQZJsonValue::TType::kString) {
    if (const TSubtype* subtype = GetSubtypeByTag(members.Value().GetString())) {
      type = static_cast<const TTypeInfo*>(subtype->type);
    }
  }
  // The member's property, predicted from the member before.
  const TProperty** table =
      thread_predictions.Table(type->prediction_number_, type->predicted_count_);
  const TProperty* previous = nullptr;
  auto find_member = [&]() -> const TProperty* {
    const TProperty*& slot = table[FollowerSlot(type, previous)];
    const TProperty* predicted = slot;
    if (predicted && members.KeyIs(predicted->name)) {
      previous = predicted;
      return predicted->type ? predicted : nullptr;
    }
    return LookUpAndRemember(*type, members, slot, previous);
  };
  std::unique_ptr<QZObject> obj = type->CreateInstance();
  ScratchRun run(type);
  for (; !members.AtEnd(); members.Next()) {
    const TProperty* prop = find_member();
    TQZJsonValue& value = members.Value();
    if (!prop) {
      value.Walk();
    } else if (value.Type() == TQZJsonValue::TType::kNull) {
      value.Walk();
      run.Remove(*prop);
    } else if (prop->type->Kind() < vkList) {
      // A value of these kinds holds no object, so that the scratch stack stays in place while
      // it is decoded into its slot.
      TQZVariable& slot = run.Fill(*prop);
      core_internal::DecodeMember(prop->name, [&] { prop->type->DecodeNotNull(value, slot.data); });
    } else {
      TQZVariable decoded;  // decoded aside: nested decodes grow the scratch stack
      decoded.id = prop->id;
      decoded.has_value = true;
      core_internal::DecodeMember(prop->name,
                                  [&] { prop->type->DecodeNotNull(value, decoded.data); });
      run.Put(*prop, decoded);
    }
  }
  run.MoveTo(obj.get());
  return obj;
}

void QZObject::TTypeInfo::EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const {
  b.Value(TQZJson::jvBeginObject);
  EncodeContent(static_cast<const QZObject*>(p.p), b);
  b.EndObject();
}

void QZObject::TTypeInfo::DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const {
  if (jv.Type() != TQZJsonValue::TType::kObject)
    throw core_internal::ValueKindError(jv.CompactJson(), "object");
  core_internal::JsonObjectReader members = jv.GetObject();
  std::unique_ptr<QZObject> obj = DecodeContent(members);
  delete static_cast<QZObject*>(p.p);  // a repeated member replaces the earlier object
  p.p = obj.release();
}

std::string QZObject::TTypeInfo::ToHttpString(const TQZValData& p) const {
  TQZJson::TBuilder builder = TQZJson::Encode(false);
  EncodeNotNull(p, builder);
  return builder.ToString();
}

void QZObject::TTypeInfo::ToStr(const TQZValData& p, std::string_view indent,
                                std::string& out) const {
  const auto* obj = static_cast<const QZObject*>(p.p);
  out += '{';
  bool any = false;
  if (const TSubtype* subtype = HasSubtypes() ? GetSubtypeByType(obj->type_) : nullptr) {
    out += "\r\n";
    out += indent;
    out += "  ";
    out += extra_->subtype_field;
    out += ": ";
    out += subtype->tag;
    any = true;
  }
  ToStrContent(obj, indent, any, out);
  if (any) {
    out += "\r\n";
    out += indent;
  }
  out += '}';
}

void QZObject::TTypeInfo::ToStrContent(const QZObject* obj, std::string_view indent, bool& any,
                                       std::string& out) const {
  PropertyStore* store = ObjectAccess::Store(obj);
  if (!store) return;
  const std::string inner = std::string(indent) + "  ";
  for (TQZVariable& item : *store) {
    const TProperty* prop = obj->type_->GetPropById(item.id);
    TQZValData* p = nullptr;
    if (!prop->type->GetValue(item, p, false)) continue;
    out += "\r\n";
    out += inner;
    out += prop->name;
    out += ": ";
    prop->type->ToStr(*p, inner, out);
    any = true;
  }
}

bool QZObject::TTypeInfo::GetValue(TQZVariable& v, TQZValData*& p, bool) const {
  p = &v.data;
  return v.data.p != nullptr;
}

}  // namespace qz
