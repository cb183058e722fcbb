#include "core/datatypes/list.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "core/datatypes/errors.h"
#include "core/internal/decode_arena.h"
#include "core/internal/json_reader.h"
#include "core/internal/kept_buffers.h"
#include "core/internal/member_convert_error.h"

namespace qz {

// --- Storage ----------------------------------------------------------------------------------

namespace {
std::size_t ItemsSize(std::int32_t capacity) {
  return static_cast<std::size_t>(capacity) * sizeof(TQZVariable);
}
}  // namespace

void* IQZListData::operator new(std::size_t size) { return core_internal::AllocateBlock(size); }
void IQZListData::operator delete(void* p, std::size_t size) noexcept {
  core_internal::FreeBlock(p, size);
}

IQZListData::IQZListData(const TQZTypeInfo* elem_type)
    : elem_type_(elem_type), by_ref_(elem_type->SupportsByRef()) {}

IQZListData::~IQZListData() { Clear(); }

void IQZListData::Grow(std::int32_t needed) {
  std::int32_t capacity = capacity_ == 0 ? 4 : capacity_ * 2;
  if (capacity < needed) capacity = needed;
  // Variables are plain memory (texts and storages are owned through raw pointers), so the slots
  // move by copying bytes.
  void* items = core_internal::ResizeBlock(items_, ItemsSize(capacity_), ItemsSize(capacity));
  items_ = static_cast<TQZVariable*>(items);
  for (std::int32_t i = capacity_; i < capacity; ++i) new (&items_[i]) TQZVariable();
  capacity_ = capacity;
}

TQZVariable* IQZListData::Add() {
  if (count_ == capacity_) Grow(count_ + 1);
  return &items_[count_++];
}

void IQZListData::Append(const TQZVariable* items, std::int32_t count) {
  if (count == 0) return;
  if (capacity_ < count_ + count) Grow(count_ + count);
  std::memcpy(static_cast<void*>(&items_[count_]), items,
              static_cast<std::size_t>(count) * sizeof(TQZVariable));
  count_ += count;
}

TQZVariable* IQZListData::Insert(std::int32_t index) {
  if (index < 0 || index > count_) QZList<>::RangeError();
  if (capacity_ < count_ + 1) Grow(count_ + 1);
  std::memmove(static_cast<void*>(&items_[index + 1]), &items_[index],
               static_cast<std::size_t>(count_ - index) * sizeof(TQZVariable));
  items_[index] = TQZVariable();
  ++count_;
  return &items_[index];
}

void IQZListData::Delete(std::int32_t index) {
  if (index < 0 || index >= count_) return;
  elem_type_->ClearVariable(items_[index]);
  std::memmove(static_cast<void*>(&items_[index]), &items_[index + 1],
               static_cast<std::size_t>(count_ - index - 1) * sizeof(TQZVariable));
  --count_;
  items_[count_] = TQZVariable();
}

void IQZListData::Clear() {
  for (std::int32_t i = 0; i < count_; ++i) elem_type_->ClearVariable(items_[i]);
  core_internal::FreeBlock(items_, ItemsSize(capacity_));
  items_ = nullptr;
  count_ = 0;
  capacity_ = 0;
}

TQZVariable* IQZListData::GetItem(std::int32_t index) {
  if (index < 0 || index >= count_) QZList<>::RangeError();
  return &items_[index];
}

// --- Untyped record ---------------------------------------------------------------------------

void QZList<>::NotInitedError() { throw EQZNullError("List instance is not initialized"); }
void QZList<>::RangeError() { throw EQZRangeError("Index out of bounds"); }

IQZListData& QZList<>::Storage() const {
  if (!data_) NotInitedError();
  return *data_;
}

void QZList<>::NewList(const TQZTypeInfo* list_type) {
  static_cast<const TTypeInfo*>(list_type)->Elem()->InitListOf(*this);
}

bool QZList<>::Add(bool has_value, TQZValData*& p) {
  IQZListData& data = Storage();
  return data.ElemType()->SetValue(*data.Add(), has_value, p, true);
}

bool QZList<>::Insert(std::int32_t index, bool has_value, TQZValData*& p) {
  IQZListData& data = Storage();
  return data.ElemType()->SetValue(*data.Insert(index), has_value, p, true);
}

bool QZList<>::SetItem(std::int32_t index, bool has_value, TQZValData*& p) {
  IQZListData& data = Storage();
  return data.ElemType()->SetValue(*data.GetItem(index), has_value, p, true);
}

bool QZList<>::GetItem(std::int32_t index, TQZValData*& p) const {
  if (!data_) return false;
  return data_->ElemType()->GetValue(*data_->GetItem(index), p, false);
}

bool QZList<>::GetByRef(std::int32_t index, TQZValData*& p) const {
  if (!data_) return false;
  return data_->ElemType()->GetValue(*data_->GetItem(index), p, true);
}

void QZList<>::Delete(std::int32_t index) {
  if (data_) data_->Delete(index);
}

void QZList<>::Clear() {
  if (data_) data_->Clear();
}

std::string QZList<>::ToString() const {
  if (!data_) return "[]";
  TQZValData cell{};
  cell.p = data_.Get();
  std::string out;
  data_->ElemType()->GetListOf()->ToStr(cell, "", out);
  return out;
}

// --- Type information -------------------------------------------------------------------------

QZList<>::TTypeInfo::~TTypeInfo() = default;

namespace {
IQZListData* ListOf(const TQZValData& p) { return static_cast<IQZListData*>(p.p); }
}  // namespace

void QZList<>::TTypeInfo::EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const {
  b.Value(TQZJson::jvBeginArray);
  if (IQZListData* data = ListOf(p)) {
    for (std::int32_t i = 0; i < data->Count(); ++i) {
      b.Elem();
      const TQZVariable& item = *data->GetItem(i);
      // An empty list inside a list is written [], not null (DESIGN, fault fixes): only an
      // element without value is null.
      if (elem_->Kind() == vkList && item.has_value) {
        elem_->EncodeNotNull(item.data, b);
      } else {
        elem_->Encode(item, b);
      }
    }
  }
  b.EndArray();
}

namespace {

// The elements of the lists being decoded on this thread, a stack of runs: each list's storage is
// allocated once, at its exact size. Kept within a bound (core/internal/kept_buffers.h).
thread_local std::vector<TQZVariable> list_scratch;

}  // namespace

namespace core_internal {
std::size_t ThreadListScratchBytes() { return list_scratch.capacity() * sizeof(TQZVariable); }
}  // namespace core_internal

void QZList<>::TTypeInfo::DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const {
  if (jv.Type() != TQZJsonValue::TType::kArray)
    throw core_internal::ValueKindError(jv.CompactJson(), "list");
  std::vector<TQZVariable>& scratch = list_scratch;
  const std::size_t base = scratch.size();
  try {
    jv.ForEachElement([&](TQZJsonValue& element) {
      TQZVariable decoded;  // decoded aside: nested lists grow the scratch stack
      elem_->Decode(&element, decoded);
      scratch.push_back(decoded);
    });
  } catch (...) {
    for (std::size_t i = base; i < scratch.size(); ++i) elem_->ClearVariable(scratch[i]);
    scratch.resize(base);
    core_internal::GiveBackIfLarge(scratch);
    throw;
  }
  TQZRefPtr<IQZListData> data(new IQZListData(elem_));
  data->Append(scratch.data() + base, static_cast<std::int32_t>(scratch.size() - base));
  scratch.resize(base);
  core_internal::GiveBackIfLarge(scratch);
  IQZListData* old = ListOf(p);
  p.p = data.Detach();
  if (old) old->Release();
}

void QZList<>::TTypeInfo::ToStr(const TQZValData& p, std::string_view indent,
                                std::string& out) const {
  out += '[';
  IQZListData* data = ListOf(p);
  const std::int32_t count = data ? data->Count() : 0;
  const std::string inner = std::string(indent) + "  ";
  for (std::int32_t i = 0; i < count; ++i) {
    out += "\r\n";
    out += inner;
    TQZValData* cell = nullptr;
    if (elem_->GetValue(*data->GetItem(i), cell, false)) {
      elem_->ToStr(*cell, inner, out);
    } else {
      out += "null";
    }
  }
  if (count > 0) {
    out += "\r\n";
    out += indent;
  }
  out += ']';
}

}  // namespace qz
