// Lists: the untyped record QZList<> over a shared, counted storage IQZListData, and the typed
// record QZList<T> that generated code and applications use. Copies of a record share the
// elements (no copy-on-write). A list owns the objects and unions it holds: adding one hands it
// over; deleting the element, clearing or destroying the storage frees it; reading one hands out
// a borrowed pointer that dies with the element.
//
// Threads: a list's storage, shared by its copies, is used on one thread at a time, or only read
// on several.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/datatypes/counted_records.h"
#include "core/datatypes/element_type_info.h"
#include "core/datatypes/ref_counted.h"
#include "core/datatypes/type_info.h"
#include "core/datatypes/value_data.h"
#include "platform/qz_export.h"

namespace qz {

// The storage of one list: element variables in order. Capacity starts at 4 and doubles;
// deleting moves the following slots down as raw memory; it never shrinks until cleared.
class QZ_EXPORT IQZListData final : public TQZRefCounted {
 public:
  explicit IQZListData(const TQZTypeInfo* elem_type);
  ~IQZListData() override;
  // Lists decoded from an answer live in the answer's arena (core/internal/decode_arena.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  const TQZTypeInfo* ElemType() const { return elem_type_; }
  // Appends an empty slot and returns it.
  TQZVariable* Add();
  // Opens an empty slot at `index` (0 .. Count); throws EQZRangeError "Index out of bounds".
  TQZVariable* Insert(std::int32_t index);
  // Appends variables, taking over what they hold.
  void Append(const TQZVariable* items, std::int32_t count);
  // Removes the element (freeing an object or union); an index out of range does nothing.
  void Delete(std::int32_t index);
  void Clear();
  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return capacity_; }
  // The slot at `index` (0 .. Count-1); throws EQZRangeError "Index out of bounds".
  TQZVariable* GetItem(std::int32_t index);
  TQZVariable* GetItem(std::int32_t index, bool& by_ref) {
    by_ref = by_ref_;
    return GetItem(index);
  }

 private:
  void Grow(std::int32_t needed);

  const TQZTypeInfo* elem_type_;
  bool by_ref_;
  std::int32_t count_ = 0;
  std::int32_t capacity_ = 0;
  TQZVariable* items_ = nullptr;
};

// The untyped list record: the registry, the JSON mapping, the request interpreter and the API
// explorer move raw element values through it with the element type's value protocol.
template <>
class QZ_EXPORT QZList<void> {
 public:
  class TTypeInfo;
  using TData = IQZListData;

  QZList() = default;
  QZList(TQZEmptyType) {}
  explicit QZList(TQZRefPtr<IQZListData> data) : data_(std::move(data)) {}

  // Replaces the reference by a new, empty storage for the element type of `list_type`.
  void NewList(const TQZTypeInfo* list_type);
  // Append, insert or set a slot and hand out its cell through the element type's SetValue.
  // Throw EQZNullError "List instance is not initialized" without storage.
  bool Add(bool has_value, TQZValData*& p);
  bool Insert(std::int32_t index, bool has_value, TQZValData*& p);
  bool SetItem(std::int32_t index, bool has_value, TQZValData*& p);
  // Read a slot through the element type's GetValue; false without storage. GetByRef first
  // materialises an empty nested list, map, upload, download or union.
  bool GetItem(std::int32_t index, TQZValData*& p) const;
  bool GetByRef(std::int32_t index, TQZValData*& p) const;
  void Delete(std::int32_t index);
  void Clear();
  std::int32_t Count() const { return data_ ? data_->Count() : 0; }
  std::int32_t High() const { return Count() - 1; }
  bool IsEmpty() const { return Count() == 0; }
  std::string ToString() const;

  [[noreturn]] static void NotInitedError();
  [[noreturn]] static void RangeError();

  IQZListData* Data() const { return data_.Get(); }

 private:
  IQZListData& Storage() const;

  TQZRefPtr<IQZListData> data_;
};

// The typed list of T: a nullable record, QZAny, QZUpload, QZDownload, a nested QZList<U> or
// QZMap<U>, or a data class or union class (held as owned pointers, handed out as T*).
template <class T>
class QZList {
 public:
  using TItem = typename TQZValueTraits<T>::TItem;
  using TParam = typename TQZValueTraits<T>::TParam;

  QZList() = default;
  QZList(TQZEmptyType) {}
  explicit QZList(QZList<> list) : list_(std::move(list)) {}

  // Appends a value, creating the storage first when there is none. Nested records share their
  // data with `value`; objects and unions are taken over.
  void Add(TParam value) {
    if (!list_.Data()) TypeOf<T>()->InitListOf(list_);
    TQZValueTraits<T>::Store(*list_.Data()->Add(), std::forward<TParam>(value));
  }
  void Delete(std::int32_t index) { list_.Delete(index); }
  void Clear() { list_.Clear(); }
  std::int32_t Count() const { return list_.Count(); }
  // The element at `index`; throws EQZRangeError "Index out of bounds". An empty nested
  // record is materialised in place first, so changes through the result reach the element.
  TItem Items(std::int32_t index) const {
    IQZListData* data = list_.Data();
    if (!data) QZList<>::RangeError();
    return core_internal::LoadElement<T>(*data, index);
  }
  TItem operator[](std::int32_t index) const { return Items(index); }
  std::vector<TItem> ToArray() const {
    std::vector<TItem> items;
    items.reserve(static_cast<std::size_t>(Count()));
    for (std::int32_t i = 0; i < Count(); ++i) items.push_back(Items(i));
    return items;
  }
  std::string ToString() const { return list_.ToString(); }

  // Reads the elements in order as Items does, for range-for and the standard algorithms:
  // `for (TQZFile* file : list)`. An element deleted while iterating throws EQZRangeError.
  class ConstIterator {
   public:
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::input_iterator_tag;  // elements are read by value
    using value_type = TItem;
    using difference_type = std::ptrdiff_t;
    using reference = TItem;

    ConstIterator() = default;
    TItem operator*() const { return core_internal::LoadElement<T>(*data_, index_); }
    ConstIterator& operator++() {
      ++index_;
      return *this;
    }
    ConstIterator operator++(int) {
      ConstIterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const ConstIterator&, const ConstIterator&) = default;

   private:
    friend class QZList;
    ConstIterator(IQZListData* data, std::int32_t index) : data_(data), index_(index) {}

    IQZListData* data_ = nullptr;
    std::int32_t index_ = 0;
  };
  using const_iterator = ConstIterator;
  using iterator = ConstIterator;

  ConstIterator begin() const { return {list_.Data(), 0}; }
  ConstIterator end() const { return {list_.Data(), Count()}; }

  const QZList<>& Untyped() const { return list_; }

 private:
  QZList<> list_;
};

template <class T>
struct TQZValueTraits<QZList<T>> : TQZSharedRecordTraits<QZList<T>, QZList<>> {
  static const TQZTypeInfo* Type() { return TypeOf<T>()->GetListOf(); }
};

// The type information of the lists whose element type is Elem().
class QZ_EXPORT QZList<void>::TTypeInfo final
    : public core_internal::ElementTypeInfo<IQZListData, vkList> {
 public:
  using ElementTypeInfo::ElementTypeInfo;
  ~TTypeInfo() override;

  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override;
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override;
  void ToStr(const TQZValData& p, std::string_view indent, std::string& out) const override;
};

}  // namespace qz
