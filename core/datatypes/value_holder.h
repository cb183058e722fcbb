// TQZValueHolder: a boxed value of any registered type, for code that knows a value's type only
// from its type information: the exec procedures of operation records exchange results and
// download targets through one, and the API explorer edits request values with it. Copies
// between variables and holders are shallow by kind (TQZValData::CopyNotNull).
#pragma once

#include <string>

#include "core/datatypes/type_info.h"
#include "core/datatypes/value_data.h"
#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT TQZValueHolder {
 public:
  // An empty holder. With `own_data` the holder frees an object or union it holds when it is
  // cleared or destroyed.
  TQZValueHolder(const TQZTypeInfo* type, bool own_data);
  // A holder with a copy of the variable's value, when it holds one.
  TQZValueHolder(const TQZTypeInfo* type, const TQZVariable& v, bool own_data);
  TQZValueHolder(const TQZValueHolder& other, bool own_data);
  TQZValueHolder(const TQZValueHolder&) = delete;
  TQZValueHolder& operator=(const TQZValueHolder&) = delete;
  ~TQZValueHolder();

  const TQZTypeInfo* Type() const { return type_; }
  bool OwnData() const { return own_data_; }

  // The cell and whether the holder holds a value (a by-reference kind counts when not empty).
  bool GetValue(TQZValData*& p);
  // As GetValue, but a by-reference kind is materialised and reported as a value.
  bool GetByRef(TQZValData*& p);
  // With `has_value` marks the holder set and hands out the cell to fill; without, clears it.
  bool SetValue(bool has_value, TQZValData*& p);
  void Clear();
  bool HasValue();

  // Sets `v` (empty before) to a shallow copy of the holder's value.
  void GetVar(TQZVariable& v) const;
  // Replaces the holder's value by a shallow copy of `v`'s value.
  void SetVar(const TQZVariable& v);
  // The typed forms of GetVar and SetVar. Set<T> takes over an object or union; with own_data
  // off, whoever reads it out with Get<T> owns it.
  template <class T>
  typename TQZValueTraits<T>::TItem Get() const {
    TQZVariable v;
    GetVar(v);
    auto item = TQZValueTraits<T>::Load(v);
    ReleaseCopy(v);
    return item;
  }
  template <class T>
  void Set(typename TQZValueTraits<T>::TParam value) {
    TQZVariable v;
    TQZValueTraits<T>::Store(v, std::forward<typename TQZValueTraits<T>::TParam>(value));
    Replace(v);
  }

  // The value's debug text, or "null" when empty.
  std::string ToString() const;

 private:
  // Drops a shallow copy made by GetVar (its text and counted storage; never objects).
  void ReleaseCopy(TQZVariable& v) const;
  // Replaces the held value by `v`, taking it over.
  void Replace(TQZVariable& v);

  const TQZTypeInfo* type_;
  bool by_ref_;
  bool own_data_;
  TQZVariable value_;
};

}  // namespace qz
