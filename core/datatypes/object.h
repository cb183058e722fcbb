// QZObject: the base of every generated data class. An object declares no fields: it holds its
// type information and a sparse store of the properties that are set, keyed by property id
// (level * 256 + index, where the level counts the type's ancestors). Generated property
// accessors are one call each to the static accessors of QZObject::TData. An object owns what
// its store holds: objects and unions are freed when their property is removed or replaced and
// when the owner is destroyed.
//
// Threads: an object, with everything it owns, is used on one thread at a time, or only read on
// several; different objects are independent (the type information they share is thread-safe).
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/datatypes/any.h"
#include "core/datatypes/list.h"
#include "core/datatypes/map.h"
#include "core/datatypes/nullable.h"
#include "core/datatypes/type_info.h"
#include "core/datatypes/typed_accessors.h"
#include "core/datatypes/upload_download.h"
#include "core/datatypes/value_data.h"
#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz {

namespace core_internal {
struct PropertyStore;
struct ObjectAccess;
class JsonObjectReader;
}  // namespace core_internal

class QZ_EXPORT QZObject {
 public:
  class TTypeInfo;
  class TData;

  // Property names and the texts of operation records are views into the descriptors and
  // references of their types, which live as long as the types.
  struct TProperty {
    std::string_view name;  // the JSON member name
    const TQZTypeInfo* type;
    std::int32_t id;
    bool by_ref;  // type->SupportsByRef()
    // The property's place among all properties of its type and of the types derived from it,
    // in id order (its bases' properties first): what a decode gathers its values by.
    std::uint32_t index;
  };
  struct TSubtype {
    std::string tag;
    const TQZTypeInfo* type;
  };

  // An empty object of the given object type information.
  explicit QZObject(const TQZTypeInfo* type);
  QZObject(const QZObject&) = delete;
  QZObject& operator=(const QZObject&) = delete;
  virtual ~QZObject();
  // Objects decoded from an answer live in the answer's arena (core/internal/decode_arena.h);
  // `delete` frees either kind.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // The object's own type information (for an instance of a subtype, the subtype's).
  const TTypeInfo* GetType() const { return type_; }
  // The debug text.
  std::string ToString() const;

 private:
  friend struct core_internal::ObjectAccess;

  const TTypeInfo* type_;
  core_internal::PropertyStore* store_ = nullptr;
};

// Static accessors by property id. Getters return the null or empty form of an unset property;
// the getters of lists, maps, uploads and unions materialise the property, so that changes
// through the result reach the object. A setter given a null or empty value removes the
// property. Objects and unions are taken over by the setter (what the property held before is
// freed) and handed out as borrowed pointers that die with the property.
class QZ_EXPORT QZObject::TData : public core_internal::TypedAccessors<QZObject> {
 public:
  // The untyped protocol of the API explorer and the request interpreter: the property's
  // value cell and whether it holds a value. GetProp does not materialise; GetByRef does and
  // returns true for by-reference kinds; SetProp with `has_value` finds or creates the property
  // and hands out its cell (still holding the previous value), without removes it.
  static bool GetProp(const QZObject* o, std::int32_t id, TQZValData*& p);
  static bool GetByRef(QZObject* o, std::int32_t id, TQZValData*& p);
  static bool SetProp(QZObject* o, std::int32_t id, bool has_value, TQZValData*& p);
  // The ids in the store, ascending.
  static std::vector<std::int32_t> PropIds(const QZObject* o);
};

// The parsed form of an object descriptor: properties, base type, subtypes chosen by a
// discriminator member, instance class, and, for operation records, request configurations,
// exec procedure and description.
class QZ_EXPORT QZObject::TTypeInfo final : public TQZTypeInfo {
 public:
  TTypeInfo();
  ~TTypeInfo() override;

  const TTypeInfo* Base() const { return base_; }
  // The number of ancestors.
  std::int32_t Level() const { return level_; }
  std::string_view SubtypeField() const;
  std::span<const TSubtype> Subtypes() const;
  bool HasSubtypes() const { return has_subtypes_; }
  // The type's own properties in descriptor order.
  std::span<const TProperty> Props() const { return props_; }
  // The number of properties of the type and its bases.
  std::uint32_t PropCount() const { return prop_count_; }
  std::string_view DefConf() const;
  std::span<const std::string_view> Confs() const;
  TQZExecProc ExecProc() const;
  std::string_view Description() const;
  bool HasInstanceClass() const { return instance_class_ != nullptr; }

  // A property of this type or a base by JSON name or by id; nullptr when there is none.
  const TProperty* GetPropByName(std::string_view name) const;
  const TProperty* GetPropById(std::int32_t id) const;
  const TSubtype* GetSubtypeByTag(std::string_view tag) const;
  // The subtype entry whose type is `type`; nullptr also for this type itself.
  const TSubtype* GetSubtypeByType(const TQZTypeInfo* type) const;

  // A new empty instance of the instance class; throws EQZInvalidType without one (operation
  // records), which are made with the QZObject constructor instead.
  std::unique_ptr<QZObject> CreateInstance() const;
  // The members of an object of this declared type into an open JSON object: the discriminator
  // first when the object is of a listed subtype, then every set property.
  void EncodeContent(const QZObject* obj, TQZJson::TBuilder& b) const;
  // Decodes the members from the reader's current member on into a new instance (of the subtype
  // that a leading discriminator names). Nothing is left behind when it throws.
  std::unique_ptr<QZObject> DecodeContent(core_internal::JsonObjectReader& members) const;

  void DoInit(TQZDescriptorCursor& cursor) override;
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override;
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override;
  std::string ToHttpString(const TQZValData& p) const override;
  void ToStr(const TQZValData& p, std::string_view indent, std::string& out) const override;
  bool GetValue(TQZVariable& v, TQZValData*& p, bool by_ref) const override;

  // Writes the member lines of the debug text (also for unions that flatten an object).
  void ToStrContent(const QZObject* obj, std::string_view indent, bool& any,
                    std::string& out) const;
  // Builds the property index; called once the whole parse has finished, bases first.
  void FinishProps();

 private:
  struct Extra;

  Extra& MakeExtra();

  const TTypeInfo* base_ = nullptr;
  std::int32_t level_ = 0;
  bool has_subtypes_ = false;
  bool finished_ = false;  // FinishProps has run
  // The name index: open addressing over every property of the type and its bases, each slot
  // the property's id + 1 (0 when empty); name_mask_ + 1 slots, a power of two. Types of few
  // properties have none: their names are compared in order.
  std::uint32_t name_mask_ = 0;
  std::unique_ptr<std::uint32_t[]> by_name_;
  std::vector<TProperty> props_;
  std::uint32_t prop_count_ = 0;
  TQZObjectFactory instance_class_ = nullptr;
  // The slots of the type's member predictions, which each decoding thread keeps of its own
  // under the type's number (core/datatypes/object.cpp).
  std::uint32_t predicted_count_ = 0;
  std::uint32_t prediction_number_ = 0;
  std::unique_ptr<Extra> extra_;  // what few types have: subtypes, operation record parts
};

// Registered data classes: held by owned pointer, handed out borrowed.
template <class T>
requires std::derived_from<T, QZObject>
struct TQZValueTraits<T> : core_internal::OwnedClassTraits<T, QZObject> {
};

template <class T>
requires std::derived_from<T, QZObject> QZObject* NewObjectOf(const TQZTypeInfo* type) {
  return new T(type);
}

}  // namespace qz
