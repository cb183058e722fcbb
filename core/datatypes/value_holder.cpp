#include "core/datatypes/value_holder.h"

namespace qz {

TQZValueHolder::TQZValueHolder(const TQZTypeInfo* type, bool own_data)
    : type_(type), by_ref_(type->SupportsByRef()), own_data_(own_data) {}

TQZValueHolder::TQZValueHolder(const TQZTypeInfo* type, const TQZVariable& v, bool own_data)
    : TQZValueHolder(type, own_data) {
  SetVar(v);
}

TQZValueHolder::TQZValueHolder(const TQZValueHolder& other, bool own_data)
    : TQZValueHolder(other.type_, other.value_, own_data) {}

TQZValueHolder::~TQZValueHolder() { Clear(); }

bool TQZValueHolder::GetValue(TQZValData*& p) {
  if (by_ref_) return type_->GetValue(value_, p, false);
  p = &value_.data;
  return value_.has_value;
}

bool TQZValueHolder::GetByRef(TQZValData*& p) {
  if (by_ref_) {
    value_.has_value = true;
    return type_->GetValue(value_, p, true);
  }
  p = &value_.data;
  return value_.has_value;
}

bool TQZValueHolder::SetValue(bool has_value, TQZValData*& p) {
  if (!has_value) value_.data.Clear(type_, own_data_);
  value_.has_value = has_value;
  p = &value_.data;
  return has_value;
}

void TQZValueHolder::Clear() {
  TQZValData* p = nullptr;
  SetValue(false, p);
}

bool TQZValueHolder::HasValue() {
  TQZValData* p = nullptr;
  return GetValue(p);
}

void TQZValueHolder::GetVar(TQZVariable& v) const {
  TQZValData* p = nullptr;
  const bool present = const_cast<TQZValueHolder*>(this)->GetValue(p);
  type_->SetValue(v, present, p, false);
  if (present) TQZValData::CopyNotNull(type_, *p, value_.data);
}

void TQZValueHolder::SetVar(const TQZVariable& v) {
  value_.data.Clear(type_, own_data_);
  TQZValData* p = nullptr;
  value_.has_value = type_->GetValue(const_cast<TQZVariable&>(v), p, false);
  if (value_.has_value) TQZValData::CopyNotNull(type_, value_.data, *p);
}

void TQZValueHolder::ReleaseCopy(TQZVariable& v) const { v.data.Clear(type_, false); }

void TQZValueHolder::Replace(TQZVariable& v) {
  value_.data.Clear(type_, own_data_);
  value_ = v;
}

std::string TQZValueHolder::ToString() const {
  TQZValData* p = nullptr;
  if (!const_cast<TQZValueHolder*>(this)->GetValue(p)) return "null";
  std::string out;
  type_->ToStr(*p, "", out);
  return out;
}

}  // namespace qz
