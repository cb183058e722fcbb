#include "core/datatypes/map.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/datatypes/errors.h"
#include "core/internal/json_reader.h"

namespace qz {

// --- Storage ----------------------------------------------------------------------------------

IQZMapData::IQZMapData(const TQZTypeInfo* elem_type)
    : elem_type_(elem_type), by_ref_(elem_type->SupportsByRef()) {}

IQZMapData::~IQZMapData() { Clear(); }

void IQZMapData::Clear() {
  for (auto& [key, value] : items_) elem_type_->ClearVariable(value);
  items_.clear();
}

void IQZMapData::Remove(std::string_view key) {
  auto it = items_.find(key);
  if (it == items_.end()) return;
  elem_type_->ClearVariable(it->second);
  items_.erase(it);
}

std::vector<std::string> IQZMapData::OrderedKeys() const {
  std::vector<std::pair<std::int32_t, const std::string*>> order;
  order.reserve(items_.size());
  for (const auto& [key, value] : items_) order.emplace_back(value.id, &key);
  std::sort(order.begin(), order.end());
  std::vector<std::string> keys;
  keys.reserve(order.size());
  for (const auto& entry : order) keys.push_back(*entry.second);
  return keys;
}

TQZVariable* IQZMapData::Find(std::string_view key) const {
  auto it = items_.find(key);
  return it == items_.end() ? nullptr : const_cast<TQZVariable*>(&it->second);
}

TQZVariable* IQZMapData::GetItem(std::string_view key) {
  TQZVariable* entry = Find(key);
  if (!entry) QZMap<>::NotFoundError();
  return entry;
}

TQZVariable* IQZMapData::SetItem(std::string_view key) {
  TQZVariable* entry = &items_.try_emplace(std::string(key)).first->second;
  // Order numbers are 32-bit; when they run out the entries are numbered anew, in order.
  if (order_id_ == std::numeric_limits<std::int32_t>::max()) Renumber();
  entry->id = ++order_id_;
  return entry;
}

void IQZMapData::Renumber() {
  order_id_ = 0;
  for (const std::string& key : OrderedKeys()) items_.find(key)->second.id = ++order_id_;
}

// --- Untyped record ---------------------------------------------------------------------------

void QZMap<>::NotFoundError() { throw EQZNotFoundError("Key is not found"); }
void QZMap<>::NotInitedError() { throw EQZNullError("Map instance is not initialized"); }

void QZMap<>::NewMap(const TQZTypeInfo* map_type) {
  static_cast<const TTypeInfo*>(map_type)->Elem()->InitMapOf(*this);
}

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
  TQZRefPtr<IQZMapData> data(new IQZMapData(elem_));
  for (auto members = jv.GetObject(); !members.AtEnd(); members.Next()) {
    elem_->Decode(&members.Value(), *data->SetItem(members.Key()));
  }
  IQZMapData* old = MapOf(p);
  p.p = data.Detach();
  if (old) old->Release();
}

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
