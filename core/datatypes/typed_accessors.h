// The typed static accessors that QZObject::TData (by property id) and QZUnion::TData (by tag id)
// share: one getter and one setter per value kind, plus the typed forms for lists, maps and
// classes. Both owners bring the same four primitives (core/internal/typed_accessors_impl.h);
// the accessors are written once over them and instantiated in cloudcore for each owner.
#pragma once

#include <cstdint>
#include <memory>

#include "core/datatypes/any.h"
#include "core/datatypes/list.h"
#include "core/datatypes/map.h"
#include "core/datatypes/nullable.h"
#include "core/datatypes/upload_download.h"
#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz {

class QZObject;
class QZUnion;

namespace core_internal {

template <class Owner>
class QZ_EXPORT TypedAccessors {
 public:
  static QZString GetS(const Owner* o, std::int32_t id);
  static void SetS(Owner* o, std::int32_t id, const QZString& value);
  static QZInteger GetI(const Owner* o, std::int32_t id);
  static void SetI(Owner* o, std::int32_t id, QZInteger value);
  static QZInt64 GetL(const Owner* o, std::int32_t id);
  static void SetL(Owner* o, std::int32_t id, QZInt64 value);
  static QZBoolean GetB(const Owner* o, std::int32_t id);
  static void SetB(Owner* o, std::int32_t id, QZBoolean value);
  static QZFloat GetF(const Owner* o, std::int32_t id);
  static void SetF(Owner* o, std::int32_t id, QZFloat value);
  static QZDateTime GetT(const Owner* o, std::int32_t id);
  static void SetT(Owner* o, std::int32_t id, QZDateTime value);
  static QZDate GetD(const Owner* o, std::int32_t id);
  static void SetD(Owner* o, std::int32_t id, QZDate value);
  static QZAny GetY(const Owner* o, std::int32_t id);
  static void SetY(Owner* o, std::int32_t id, const QZAny& value);
  static QZUpload GetU(Owner* o, std::int32_t id);
  static void SetU(Owner* o, std::int32_t id, const QZUpload& value);
  static QZList<> GetA(Owner* o, std::int32_t id);
  static void SetA(Owner* o, std::int32_t id, const QZList<>& value);
  static QZMap<> GetM(Owner* o, std::int32_t id);
  static void SetM(Owner* o, std::int32_t id, const QZMap<>& value);
  static QZObject* GetO(const Owner* o, std::int32_t id);
  static void SetO(Owner* o, std::int32_t id, std::unique_ptr<QZObject> value);
  static QZUnion* GetN(Owner* o, std::int32_t id);
  static void SetN(Owner* o, std::int32_t id, std::unique_ptr<QZUnion> value);

  template <class T>
  static QZList<T> GetA(Owner* o, std::int32_t id) {
    return QZList<T>(GetA(o, id));
  }
  template <class T>
  static void SetA(Owner* o, std::int32_t id, const QZList<T>& value) {
    SetA(o, id, value.Untyped());
  }
  template <class T>
  static QZMap<T> GetM(Owner* o, std::int32_t id) {
    return QZMap<T>(GetM(o, id));
  }
  template <class T>
  static void SetM(Owner* o, std::int32_t id, const QZMap<T>& value) {
    SetM(o, id, value.Untyped());
  }
  // The object or union held, checked to be a T; throws rtl::InvalidCast for one of another
  // class.
  template <class T>
  static T* GetO(const Owner* o, std::int32_t id) {
    return CheckedCast<T>(GetO(o, id));
  }
  template <class T>
  static T* GetN(Owner* o, std::int32_t id) {
    return CheckedCast<T>(GetN(o, id));
  }

  // The owner's type information, or nullptr for a null owner.
  static const typename Owner::TTypeInfo* Type(const Owner* o) {
    return o ? o->GetType() : nullptr;
  }

  template <class T, class U>
  static T* CheckedCast(U* value) {
    if (!value) return nullptr;
    T* result = dynamic_cast<T*>(value);
    if (!result) throw rtl::InvalidCast();
    return result;
  }
};

}  // namespace core_internal
}  // namespace qz
