// String-keyed maps: the untyped record QZMap<> over a shared, counted storage IQZMapData, and the
// typed record QZMap<T>. Keys are compared exactly (case-sensitive); every assignment of a key
// moves it to the end of the order that Keys and OrderedKeys report and JSON encoding follows.
// Ownership of objects and unions is as for lists, and so are the thread rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/datatypes/counted_records.h"
#include "core/datatypes/element_type_info.h"
#include "core/datatypes/ref_counted.h"
#include "core/datatypes/type_info.h"
#include "core/datatypes/value_data.h"
#include "platform/qz_export.h"

namespace qz {

// The storage of one map: each entry (its variable and key) is a block of its own, so that the
// variable's address stays valid while other keys come and go, found through an open-addressing
// table of entry pointers.
class QZ_EXPORT IQZMapData final : public TQZRefCounted {
 public:
  explicit IQZMapData(const TQZTypeInfo* elem_type);
  ~IQZMapData() override;
  // Maps decoded from an answer live in the answer's arena, entries and table too
  // (core/internal/decode_arena.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  const TQZTypeInfo* ElemType() const { return elem_type_; }
  void Clear();
  // Removes the entry (freeing an object or union); a missing key does nothing.
  void Remove(std::string_view key);
  // The keys in the order of their last assignment, oldest first.
  std::vector<std::string> Keys() const { return OrderedKeys(); }
  std::vector<std::string> OrderedKeys() const;
  bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
  std::int32_t Count() const { return static_cast<std::int32_t>(count_); }
  // The entry's variable; throws EQZNotFoundError "Key is not found" for a missing key.
  TQZVariable* GetItem(std::string_view key);
  TQZVariable* GetItem(std::string_view key, bool& by_ref) {
    by_ref = by_ref_;
    return GetItem(key);
  }
  // The variable of the existing or a new entry, moved to the end of the order.
  TQZVariable* SetItem(std::string_view key);

 private:
  struct Entry;

  // The slot holding `key`, or the empty slot where it would go; needs a table.
  Entry** Slot(std::string_view key, std::uint32_t hash) const;
  TQZVariable* Find(std::string_view key) const;
  void Grow();
  // The entries in the order of their last assignment.
  std::vector<Entry*> InOrder() const;
  void Renumber();

  const TQZTypeInfo* elem_type_;
  bool by_ref_;
  std::int32_t order_id_ = 0;  // the last order number handed out (TQZVariable::id)
  std::uint32_t count_ = 0;
  std::uint32_t slot_count_ = 0;  // a power of two, or 0 without table
  Entry** slots_ = nullptr;
};

template <>
class QZ_EXPORT QZMap<void> {
 public:
  class TTypeInfo;
  using TData = IQZMapData;

  QZMap() = default;
  QZMap(TQZEmptyType) {}
  explicit QZMap(TQZRefPtr<IQZMapData> data) : data_(std::move(data)) {}

  void NewMap(const TQZTypeInfo* map_type);
  // Throws EQZNullError "Map instance is not initialized" without storage.
  bool SetItem(std::string_view key, bool has_value, TQZValData*& p);
  // Throw EQZNotFoundError "Key is not found" for a missing key or without storage.
  bool GetItem(std::string_view key, TQZValData*& p) const;
  bool GetByRef(std::string_view key, TQZValData*& p) const;
  void Remove(std::string_view key);
  void Clear();
  bool ContainsKey(std::string_view key) const { return data_ && data_->ContainsKey(key); }
  std::vector<std::string> Keys() const {
    return data_ ? data_->Keys() : std::vector<std::string>();
  }
  std::vector<std::string> OrderedKeys() const { return Keys(); }
  std::int32_t Count() const { return data_ ? data_->Count() : 0; }
  bool IsEmpty() const { return Count() == 0; }
  std::string ToString() const;

  [[noreturn]] static void NotFoundError();
  [[noreturn]] static void NotInitedError();

  IQZMapData* Data() const { return data_.Get(); }

 private:
  TQZRefPtr<IQZMapData> data_;
};

template <class T>
class QZMap {
 public:
  using TItem = typename TQZValueTraits<T>::TItem;

  QZMap() = default;
  QZMap(TQZEmptyType) {}
  explicit QZMap(QZMap<> map) : map_(std::move(map)) {}

  void Clear() { map_.Clear(); }
  void Remove(std::string_view key) { map_.Remove(key); }
  bool ContainsKey(std::string_view key) const { return map_.ContainsKey(key); }
  std::vector<std::string> Keys() const { return map_.Keys(); }
  std::vector<std::string> OrderedKeys() const { return map_.OrderedKeys(); }
  std::int32_t Count() const { return map_.Count(); }
  // The value of `key`; throws EQZNotFoundError "Key is not found". An empty nested record is
  // materialised in place first.
  TItem Items(std::string_view key) const {
    IQZMapData* data = map_.Data();
    if (!data) QZMap<>::NotFoundError();
    return core_internal::LoadElement<T>(*data, key);
  }
  TItem operator[](std::string_view key) const { return Items(key); }
  std::string ToString() const { return map_.ToString(); }

  const QZMap<>& Untyped() const { return map_; }

 private:
  QZMap<> map_;
};

template <class T>
struct TQZValueTraits<QZMap<T>> : TQZSharedRecordTraits<QZMap<T>, QZMap<>> {
  static const TQZTypeInfo* Type() { return TypeOf<T>()->GetMapOf(); }
};

class QZ_EXPORT QZMap<void>::TTypeInfo final
    : public core_internal::ElementTypeInfo<IQZMapData, vkMap> {
 public:
  using ElementTypeInfo::ElementTypeInfo;
  ~TTypeInfo() override;

  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override;
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override;
  void ToStr(const TQZValData& p, std::string_view indent, std::string& out) const override;
};

}  // namespace qz
