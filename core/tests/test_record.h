// A small registered data class that the HTTP-road tests decode answers into and send as bodies:
// name (S, id 0) and size (L, id 1).
#pragma once

#include "core/QZ.Connection.DataTypes.h"

namespace qz::test {

class TTestRecord : public QZObject {
 public:
  using QZObject::QZObject;
  static TQZTypeNode type_node;
  static const TQZTypeInfo* Type() { return TQZTypeInfo::GetRef(type_node); }

  QZString GetName() const { return TData::GetS(this, 0); }
  void SetName(const QZString& value) { TData::SetS(this, 0, value); }
  QZInt64 GetSize() const { return TData::GetL(this, 1); }
};

inline constexpr TQZRef kTestRecordRefs[] = {TQZRef(&NewObjectOf<TTestRecord>)};
inline constinit TQZTypeNode TTestRecord::type_node{"QZ.Test.TTestRecord", "O<.cls>@<name>S<size>L",
                                                    kTestRecordRefs};

}  // namespace qz::test
