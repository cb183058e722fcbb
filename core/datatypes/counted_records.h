// What the records over counted storage share (uploads, downloads and the typed lists and maps):
// their value traits, one counted reference per cell, and the typed reading of one list or map
// element.
#pragma once

#include <type_traits>

#include "core/datatypes/ref_counted.h"
#include "core/datatypes/type_info.h"
#include "core/datatypes/value_data.h"

namespace qz {

// The value traits of record R whose storage is held by `Untyped` (R itself, or the untyped
// record that a typed list or map wraps). A cell holds a counted reference to the storage, null
// for none.
template <class R, class Untyped = R>
struct TQZSharedRecordTraits {
  using TItem = R;
  using TParam = const R&;
  static void Store(TQZVariable& v, TParam value) {
    v.has_value = true;
    if (auto* data = UntypedOf(value).Data()) {
      data->AddRef();
      v.data.p = data;
    }
  }
  static TItem Load(const TQZVariable& v) {
    using TData = typename Untyped::TData;
    return R(Untyped(TQZRefPtr<TData>(static_cast<TData*>(v.data.p))));
  }

 private:
  static const Untyped& UntypedOf(TParam value) {
    if constexpr (std::is_same_v<R, Untyped>) {
      return value;
    } else {
      return value.Untyped();
    }
  }
};

namespace core_internal {

// The element of list or map storage `data` at `key` as a T (an index or a key; the storage's
// GetItem throws for a missing one). An empty nested record is materialised in place first, so
// changes through the result reach the element.
template <class T, class Data, class Key>
typename TQZValueTraits<T>::TItem LoadElement(Data& data, Key key) {
  bool by_ref = false;
  TQZVariable* slot = data.GetItem(key, by_ref);
  if (by_ref) {
    TQZValData* p = nullptr;
    data.ElemType()->GetValue(*slot, p, true);
  }
  return TQZValueTraits<T>::Load(*slot);
}

}  // namespace core_internal
}  // namespace qz
