// The nullable value records QZString, QZInteger, QZInt64, QZBoolean, QZFloat, QZDateTime and
// QZDate: a has-value flag beside the value. Assigning QZNull makes one null; reading the value
// of a null one throws EQZNullError "Value is null".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/datatypes/type_info.h"
#include "core/datatypes/value_data.h"
#include "platform/qz_export.h"

namespace qz {

// Throws EQZNullError "Value is null".
[[noreturn]] QZ_EXPORT void ThrowValueIsNull();

template <class V, TQZValueKind K>
class QZNullable {
 public:
  using TValue = V;
  static constexpr TQZValueKind kKind = K;

  QZNullable() = default;
  QZNullable(TQZNullType) {}
  QZNullable(V value) : value_(std::move(value)), has_value_(true) {}
  template <class U>
  requires(std::is_same_v<V, std::string>&& std::is_convertible_v<U, std::string_view> &&
           !std::is_same_v<std::decay_t<U>, std::string>) QZNullable(U&& text)
      : value_(std::string_view(text)), has_value_(true) {}

  QZNullable& operator=(TQZNullType) {
    *this = QZNullable();
    return *this;
  }

  // The registration node of the record type (one per kind, defined by cloudcore).
  static TQZTypeNode type_node;

  bool HasValue() const { return has_value_; }
  // The value; throws EQZNullError "Value is null" when null.
  const V& Value() const {
    if (!has_value_) ThrowValueIsNull();
    return value_;
  }
  V ValueOrDefault(V default_value) const { return has_value_ ? value_ : default_value; }
  // The value, or the empty value of V (empty text, 0, false) when null; never throws.
  operator const V&() const { return value_; }

  friend bool operator==(const QZNullable& a, const QZNullable& b) {
    return a.has_value_ == b.has_value_ && (!a.has_value_ || a.value_ == b.value_);
  }
  friend bool operator==(const QZNullable& a, const V& b) { return a.has_value_ && a.value_ == b; }
  friend bool operator==(const QZNullable& a,
                         const char* b) requires std::is_same_v<V, std::string> {
    return a.has_value_ && a.value_ == b;
  }

 private:
  V value_{};  // the empty value of V while null
  bool has_value_ = false;
};

using QZString = QZNullable<std::string, vkString>;
using QZInteger = QZNullable<std::int32_t, vkInteger>;
using QZInt64 = QZNullable<std::int64_t, vkInt64>;
using QZBoolean = QZNullable<bool, vkBoolean>;
using QZFloat = QZNullable<double, vkFloat>;
// Date-times and dates are the platform's double: days since 1899-12-30 in local time.
using QZDateTime = QZNullable<double, vkDateTime>;
using QZDate = QZNullable<double, vkDate>;

template <>
QZ_EXPORT TQZTypeNode QZString::type_node;
template <>
QZ_EXPORT TQZTypeNode QZInteger::type_node;
template <>
QZ_EXPORT TQZTypeNode QZInt64::type_node;
template <>
QZ_EXPORT TQZTypeNode QZBoolean::type_node;
template <>
QZ_EXPORT TQZTypeNode QZFloat::type_node;
template <>
QZ_EXPORT TQZTypeNode QZDateTime::type_node;
template <>
QZ_EXPORT TQZTypeNode QZDate::type_node;

template <class V, TQZValueKind K>
struct TQZValueTraits<QZNullable<V, K>> {
  using TItem = QZNullable<V, K>;
  using TParam = const QZNullable<V, K>&;
  static const TQZTypeInfo* Type() { return core_internal::PrimitiveType<QZNullable<V, K>, K>(); }
  // `v` holds no value before, or one of this kind when `value` is set (a text is replaced).
  static void Store(TQZVariable& v, TParam value) {
    v.has_value = value.HasValue();
    if (!v.has_value) return;
    if constexpr (K == vkString) {
      v.data.SetStr(static_cast<const std::string&>(value));
    } else if constexpr (K == vkInteger) {
      v.data.i = value;
    } else if constexpr (K == vkInt64) {
      v.data.l = value;
    } else if constexpr (K == vkBoolean) {
      v.data.b = value;
    } else {
      v.data.f = value;
    }
  }
  static TItem Load(const TQZVariable& v) {
    if (!v.has_value) return QZNull;
    if constexpr (K == vkString) {
      return std::string(v.data.Str());
    } else if constexpr (K == vkInteger) {
      return v.data.i;
    } else if constexpr (K == vkInt64) {
      return v.data.l;
    } else if constexpr (K == vkBoolean) {
      return v.data.b;
    } else {
      return v.data.f;
    }
  }
};

}  // namespace qz
