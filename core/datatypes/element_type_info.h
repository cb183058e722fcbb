// The base of the list and map type information: the element type, and the reference access
// that materialises empty counted storage of elements.
#pragma once

#include "core/datatypes/type_info.h"
#include "core/datatypes/value_data.h"
#include "platform/qz_export.h"

namespace qz::core_internal {

// Data is the storage (IQZListData, IQZMapData) and K the kind.
template <class Data, TQZValueKind K>
class QZ_EXPORT ElementTypeInfo : public TQZTypeInfo {
 public:
  explicit ElementTypeInfo(const TQZTypeInfo* elem) : TQZTypeInfo(K), elem_(elem) {}

  const TQZTypeInfo* Elem() const { return elem_; }

  bool SupportsByRef() const override { return true; }
  // Without storage: false, or with `by_ref` new empty storage and true; with storage, true
  // when it has elements or for `by_ref`.
  bool GetValue(TQZVariable& v, TQZValData*& p, bool by_ref) const override {
    p = &v.data;
    if (!v.data.p) {
      if (!by_ref) return false;
      auto* data = new Data(elem_);
      data->AddRef();
      v.data.p = data;
      v.has_value = true;
      return true;
    }
    return by_ref || static_cast<Data*>(v.data.p)->Count() > 0;
  }

 protected:
  const TQZTypeInfo* elem_;
};

}  // namespace qz::core_internal
