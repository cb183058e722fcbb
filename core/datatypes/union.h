// QZUnion: the base of generated tagged unions, a value that is exactly one of several named
// tags, each without value or carrying a value of one type. The union owns its value: an object
// or union held is freed when another value or tag is stored, when the union is emptied and when
// it is destroyed. Tag ids are the tags' positions in the descriptor.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/datatypes/any.h"
#include "core/datatypes/list.h"
#include "core/datatypes/map.h"
#include "core/datatypes/nullable.h"
#include "core/datatypes/object.h"
#include "core/datatypes/type_info.h"
#include "core/datatypes/typed_accessors.h"
#include "core/datatypes/upload_download.h"
#include "core/datatypes/value_data.h"
#include "platform/qz_export.h"

namespace qz {

namespace core_internal {
struct UnionAccess;
}  // namespace core_internal

class QZ_EXPORT QZUnion {
 public:
  class TTypeInfo;
  class TData;

  struct TTag {
    std::string name;  // as written in JSON
    const TQZTypeInfo* type;  // nullptr for a tag without value
    std::int32_t id;
    bool by_ref;
  };

  explicit QZUnion(const TQZTypeInfo* type);
  QZUnion(const QZUnion&) = delete;
  QZUnion& operator=(const QZUnion&) = delete;
  virtual ~QZUnion();

  const TTypeInfo* GetType() const { return type_; }
  bool IsEmpty() const { return tag_ == nullptr; }
  // Frees the value of the current tag and leaves the union empty.
  void ClearValue();
  std::string ToString() const;
  // Throws EQZInvalidTag "Invalid union tag data read".
  [[noreturn]] static void InvalidTagError();

 private:
  friend struct core_internal::UnionAccess;

  const TTypeInfo* type_;
  const TTag* tag_ = nullptr;
  TQZVariable value_;
};

// Static accessors by tag id. Reading through a tag that is not current (or any tag of an empty
// union) throws EQZInvalidTag "Invalid union tag data read". Setting a value selects its tag;
// a null or empty value empties the union.
class QZ_EXPORT QZUnion::TData : public core_internal::TypedAccessors<QZUnion> {
 public:
  // The current tag, or nullptr for an empty or null union.
  static const TTag* GetTag(const QZUnion* u);
  static bool GetTag(const QZUnion* u, std::int32_t tag_id, TQZValData*& p);
  static bool GetByRef(QZUnion* u, std::int32_t tag_id, TQZValData*& p);
  // With `has_value` selects the tag (the old value is freed when the tag changes) and hands out
  // its cell; without, empties the union whatever `tag_id` says.
  static bool SetTag(QZUnion* u, std::int32_t tag_id, bool has_value, TQZValData*& p);
  // Tags without value: true when `tag_id` is current; true selects, false empties.
  static bool GetV(const QZUnion* u, std::int32_t tag_id);
  static void SetV(QZUnion* u, std::int32_t tag_id, bool value);
};

class QZ_EXPORT QZUnion::TTypeInfo final : public TQZTypeInfo {
 public:
  TTypeInfo();
  ~TTypeInfo() override;

  // The name of the JSON member that carries the tag.
  const std::string& TagField() const { return tag_field_; }
  std::span<const TTag> Tags() const { return tags_; }
  const TTag* GetTagByName(std::string_view name) const;
  const TTag* GetTagById(std::int32_t id) const;
  // A new empty union of the instance class.
  std::unique_ptr<QZUnion> CreateInstance() const;
  // True for an object type without subtypes: such a tag value is flattened into the union's
  // JSON object.
  static bool EncodeAsContent(const TQZTypeInfo* type);
  void EncodeContent(const QZUnion* u, TQZJson::TBuilder& b) const;
  // Decodes a union whose tag is the reader's current member. Throws EQZNotFoundError "Union tag
  // is not found or has invalid value" when it is not.
  std::unique_ptr<QZUnion> DecodeContent(core_internal::JsonObjectReader& members) const;
  [[noreturn]] static void DecodeTagError();

  void DoInit(TQZDescriptorCursor& cursor) override;
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override;
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override;
  void ToStr(const TQZValData& p, std::string_view indent, std::string& out) const override;
  bool SupportsByRef() const override { return true; }
  bool GetValue(TQZVariable& v, TQZValData*& p, bool by_ref) const override;

 private:
  std::string tag_field_;
  std::vector<TTag> tags_;
  TQZUnionFactory instance_class_ = nullptr;
};

template <class T>
requires std::derived_from<T, QZUnion>
struct TQZValueTraits<T> : core_internal::OwnedClassTraits<T, QZUnion> {
};

template <class T>
requires std::derived_from<T, QZUnion> QZUnion* NewUnionOf(const TQZTypeInfo* type) {
  return new T(type);
}

// The "<.cls>" reference of a data class or union class.
template <class T>
constexpr TQZRef ClassRef() {
  if constexpr (std::derived_from<T, QZUnion>) {
    return TQZRef(static_cast<TQZUnionFactory>(&NewUnionOf<T>));
  } else {
    return TQZRef(static_cast<TQZObjectFactory>(&NewObjectOf<T>));
  }
}

}  // namespace qz
