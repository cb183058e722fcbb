// The bodies of the typed accessors (core/datatypes/typed_accessors.h), written over four
// primitives of the owner, which object.cpp and union.cpp define as AccessPolicy<QZObject> and
// AccessPolicy<QZUnion> before they instantiate TypedAccessors. Only those two include this.
//
//   TQZVariable* Find(const Owner*, id, kind): the variable to read, or nullptr when it is null
//   TQZVariable& Make(Owner*, id, kind): the variable to write, created or selected, marked set
//   void Clear(Owner*, id): what a null or empty value written does
//   void* ByRef(Owner*, id, kind): the materialised storage of a by-reference kind
//
// Each checks `kind` against the declared type and throws rtl::InvalidCast on a mismatch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/datatypes/typed_accessors.h"

namespace qz::core_internal {

template <class Owner>
struct AccessPolicy;

namespace typed_accessors {

// Nullable records move through their value traits.
template <class R, class Owner>
R Read(const Owner* o, std::int32_t id) {
  TQZVariable* item = AccessPolicy<Owner>::Find(o, id, R::kKind);
  return item ? TQZValueTraits<R>::Load(*item) : R(QZNull);
}

template <class R, class Owner>
void Write(Owner* o, std::int32_t id, const R& value) {
  if (!value.HasValue()) return AccessPolicy<Owner>::Clear(o, id);
  TQZValueTraits<R>::Store(AccessPolicy<Owner>::Make(o, id, R::kKind), value);
}

// Stores counted storage `data` (null or empty: clears).
template <class Owner, class Data>
void SetShared(Owner* o, std::int32_t id, TQZValueKind kind, Data* data, bool empty) {
  if (empty) return AccessPolicy<Owner>::Clear(o, id);
  TQZVariable& item = AccessPolicy<Owner>::Make(o, id, kind);
  data->AddRef();
  if (item.data.p) static_cast<Data*>(item.data.p)->Release();
  item.data.p = data;
}

// Stores an owned object or union; what the variable held before is freed.
template <class Owner, class T>
void SetOwned(Owner* o, std::int32_t id, TQZValueKind kind, std::unique_ptr<T> value) {
  if (!value) return AccessPolicy<Owner>::Clear(o, id);
  TQZVariable& item = AccessPolicy<Owner>::Make(o, id, kind);
  T* old = static_cast<T*>(item.data.p);
  item.data.p = value.release();
  if (old != item.data.p) delete old;
}

template <class Data, class Owner>
Data* ByRef(Owner* o, std::int32_t id, TQZValueKind kind) {
  return static_cast<Data*>(AccessPolicy<Owner>::ByRef(o, id, kind));
}

}  // namespace typed_accessors

template <class Owner>
QZString TypedAccessors<Owner>::GetS(const Owner* o, std::int32_t id) {
  return typed_accessors::Read<QZString>(o, id);
}
template <class Owner>
void TypedAccessors<Owner>::SetS(Owner* o, std::int32_t id, const QZString& value) {
  typed_accessors::Write(o, id, value);
}
template <class Owner>
QZInteger TypedAccessors<Owner>::GetI(const Owner* o, std::int32_t id) {
  return typed_accessors::Read<QZInteger>(o, id);
}
template <class Owner>
void TypedAccessors<Owner>::SetI(Owner* o, std::int32_t id, QZInteger value) {
  typed_accessors::Write(o, id, value);
}
template <class Owner>
QZInt64 TypedAccessors<Owner>::GetL(const Owner* o, std::int32_t id) {
  return typed_accessors::Read<QZInt64>(o, id);
}
template <class Owner>
void TypedAccessors<Owner>::SetL(Owner* o, std::int32_t id, QZInt64 value) {
  typed_accessors::Write(o, id, value);
}
template <class Owner>
QZBoolean TypedAccessors<Owner>::GetB(const Owner* o, std::int32_t id) {
  return typed_accessors::Read<QZBoolean>(o, id);
}
template <class Owner>
void TypedAccessors<Owner>::SetB(Owner* o, std::int32_t id, QZBoolean value) {
  typed_accessors::Write(o, id, value);
}
template <class Owner>
QZFloat TypedAccessors<Owner>::GetF(const Owner* o, std::int32_t id) {
  return typed_accessors::Read<QZFloat>(o, id);
}
template <class Owner>
void TypedAccessors<Owner>::SetF(Owner* o, std::int32_t id, QZFloat value) {
  typed_accessors::Write(o, id, value);
}
template <class Owner>
QZDateTime TypedAccessors<Owner>::GetT(const Owner* o, std::int32_t id) {
  return typed_accessors::Read<QZDateTime>(o, id);
}
template <class Owner>
void TypedAccessors<Owner>::SetT(Owner* o, std::int32_t id, QZDateTime value) {
  typed_accessors::Write(o, id, value);
}
template <class Owner>
QZDate TypedAccessors<Owner>::GetD(const Owner* o, std::int32_t id) {
  return typed_accessors::Read<QZDate>(o, id);
}
template <class Owner>
void TypedAccessors<Owner>::SetD(Owner* o, std::int32_t id, QZDate value) {
  typed_accessors::Write(o, id, value);
}

template <class Owner>
QZAny TypedAccessors<Owner>::GetY(const Owner* o, std::int32_t id) {
  TQZVariable* item = AccessPolicy<Owner>::Find(o, id, vkAny);
  return item ? TQZValueTraits<QZAny>::Load(*item) : QZAny();
}
template <class Owner>
void TypedAccessors<Owner>::SetY(Owner* o, std::int32_t id, const QZAny& value) {
  if (!value.GetHasValue()) return AccessPolicy<Owner>::Clear(o, id);
  AccessPolicy<Owner>::Make(o, id, vkAny).data.SetStr(value.Json());
}

template <class Owner>
QZUpload TypedAccessors<Owner>::GetU(Owner* o, std::int32_t id) {
  return QZUpload(TQZRefPtr(typed_accessors::ByRef<QZUpload::TData>(o, id, vkUpload)));
}
template <class Owner>
void TypedAccessors<Owner>::SetU(Owner* o, std::int32_t id, const QZUpload& value) {
  typed_accessors::SetShared(o, id, vkUpload, value.Data(), value.IsEmpty());
}
template <class Owner>
QZList<> TypedAccessors<Owner>::GetA(Owner* o, std::int32_t id) {
  return QZList<>(TQZRefPtr(typed_accessors::ByRef<IQZListData>(o, id, vkList)));
}
template <class Owner>
void TypedAccessors<Owner>::SetA(Owner* o, std::int32_t id, const QZList<>& value) {
  typed_accessors::SetShared(o, id, vkList, value.Data(), value.IsEmpty());
}
template <class Owner>
QZMap<> TypedAccessors<Owner>::GetM(Owner* o, std::int32_t id) {
  return QZMap<>(TQZRefPtr(typed_accessors::ByRef<IQZMapData>(o, id, vkMap)));
}
template <class Owner>
void TypedAccessors<Owner>::SetM(Owner* o, std::int32_t id, const QZMap<>& value) {
  typed_accessors::SetShared(o, id, vkMap, value.Data(), value.IsEmpty());
}
template <class Owner>
QZObject* TypedAccessors<Owner>::GetO(const Owner* o, std::int32_t id) {
  TQZVariable* item = AccessPolicy<Owner>::Find(o, id, vkObject);
  return item ? static_cast<QZObject*>(item->data.p) : nullptr;
}
template <class Owner>
void TypedAccessors<Owner>::SetO(Owner* o, std::int32_t id, std::unique_ptr<QZObject> value) {
  typed_accessors::SetOwned(o, id, vkObject, std::move(value));
}
template <class Owner>
QZUnion* TypedAccessors<Owner>::GetN(Owner* o, std::int32_t id) {
  return typed_accessors::ByRef<QZUnion>(o, id, vkUnion);
}
template <class Owner>
void TypedAccessors<Owner>::SetN(Owner* o, std::int32_t id, std::unique_ptr<QZUnion> value) {
  typed_accessors::SetOwned(o, id, vkUnion, std::move(value));
}

}  // namespace qz::core_internal
