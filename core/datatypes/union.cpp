#include "core/datatypes/union.h"

#include <unordered_map>
#include <utility>

#include "core/datatypes/errors.h"
#include "core/internal/descriptor_cursor.h"
#include "core/internal/json_reader.h"
#include "core/internal/member_convert_error.h"
#include "core/internal/typed_accessors_impl.h"

namespace qz {

// --- QZUnion ----------------------------------------------------------------------------------

QZUnion::QZUnion(const TQZTypeInfo* type) : type_(static_cast<const TTypeInfo*>(type)) {
  if (!type || type->Kind() != vkUnion) throw EQZInvalidType("Not a union type");
}

QZUnion::~QZUnion() { ClearValue(); }

void QZUnion::ClearValue() {
  if (tag_ && tag_->type) tag_->type->ClearVariable(value_, true);
  value_ = TQZVariable();
  tag_ = nullptr;
}

std::string QZUnion::ToString() const {
  TQZValData cell{};
  cell.p = const_cast<QZUnion*>(this);
  std::string out;
  type_->ToStr(cell, "", out);
  return out;
}

void QZUnion::InvalidTagError() { throw EQZInvalidTag("Invalid union tag data read"); }

// --- Accessors --------------------------------------------------------------------------------

namespace core_internal {

// The tag and value of a union, for the accessors and the type information; also the accessors'
// policy (core/internal/typed_accessors_impl.h).
struct UnionAccess {
  // The value of the current tag, which must be `tag_id`.
  static TQZVariable& Current(const QZUnion* u, std::int32_t tag_id) {
    if (!u || !u->tag_ || u->tag_->id != tag_id) QZUnion::InvalidTagError();
    return const_cast<QZUnion*>(u)->value_;
  }
  // Current for a tag of `kind`; never nullptr.
  static TQZVariable* Find(const QZUnion* u, std::int32_t tag_id, TQZValueKind kind) {
    TQZVariable& value = Current(u, tag_id);
    if (!u->tag_->type || u->tag_->type->Kind() != kind) throw rtl::InvalidCast();
    return &value;
  }
  // Selects the tag (freeing the old value when the tag changes) and returns its variable.
  static TQZVariable& Select(QZUnion* u, std::int32_t tag_id) {
    const QZUnion::TTag* tag = u->type_->GetTagById(tag_id);
    if (!tag) throw EQZInvalidType("Tag id " + std::to_string(tag_id) + " is not declared");
    if (tag != u->tag_) {
      u->ClearValue();
      u->tag_ = tag;
    }
    u->value_.has_value = true;
    return u->value_;
  }
  // Select for a tag of `kind`.
  static TQZVariable& Make(QZUnion* u, std::int32_t tag_id, TQZValueKind kind) {
    const QZUnion::TTag* tag = u->type_->GetTagById(tag_id);
    if (tag && (!tag->type || tag->type->Kind() != kind)) throw rtl::InvalidCast();
    return Select(u, tag_id);
  }
  // Empties the union, whatever `tag_id` says.
  static void Clear(QZUnion* u, std::int32_t) { u->ClearValue(); }
  static void* ByRef(QZUnion* u, std::int32_t tag_id, TQZValueKind kind) {
    TQZVariable& value = *Find(u, tag_id, kind);
    TQZValData* p = nullptr;
    u->tag_->type->GetValue(value, p, true);
    return p->p;
  }
};

template <>
struct AccessPolicy<QZUnion> : UnionAccess {};

template class TypedAccessors<QZUnion>;

}  // namespace core_internal

using core_internal::UnionAccess;

const QZUnion::TTag* QZUnion::TData::GetTag(const QZUnion* u) { return u ? u->tag_ : nullptr; }

bool QZUnion::TData::GetTag(const QZUnion* u, std::int32_t tag_id, TQZValData*& p) {
  TQZVariable& value = UnionAccess::Current(u, tag_id);
  if (u->tag_->type) return u->tag_->type->GetValue(value, p, false);
  p = &value.data;
  return true;
}

bool QZUnion::TData::GetByRef(QZUnion* u, std::int32_t tag_id, TQZValData*& p) {
  TQZVariable& value = UnionAccess::Current(u, tag_id);
  p = &value.data;
  if (u->tag_->type) u->tag_->type->GetValue(value, p, true);
  return true;
}

bool QZUnion::TData::SetTag(QZUnion* u, std::int32_t tag_id, bool has_value, TQZValData*& p) {
  if (!has_value) {
    u->ClearValue();
    return false;
  }
  p = &UnionAccess::Select(u, tag_id).data;
  return true;
}

bool QZUnion::TData::GetV(const QZUnion* u, std::int32_t tag_id) {
  UnionAccess::Current(u, tag_id);
  return true;
}

void QZUnion::TData::SetV(QZUnion* u, std::int32_t tag_id, bool value) {
  if (value) {
    UnionAccess::Select(u, tag_id);
  } else {
    u->ClearValue();
  }
}

// --- Type information -------------------------------------------------------------------------

QZUnion::TTypeInfo::TTypeInfo() : TQZTypeInfo(vkUnion) {}
QZUnion::TTypeInfo::~TTypeInfo() = default;

void QZUnion::TTypeInfo::DoInit(TQZDescriptorCursor& cursor) {
  using Kind = TQZRef::TKind;
  while (cursor.Peek() == '<') {
    const std::string_view name = cursor.ReadName();
    if (name == ".cls") {
      cursor.SkipRefMarker();
      instance_class_ = ConsumeRef(cursor, Kind::kUnionClass).UnionClass();
    } else if (name == ".tag") {
      cursor.SkipRefMarker();
      tag_field_ = ConsumeRef(cursor, Kind::kString).Text();
    } else if (!name.empty() && name.front() == '.') {
      // An unknown key carries no argument.
    } else {
      const TQZTypeInfo* type = nullptr;
      if (cursor.Peek() == 'V') {
        cursor.Next();
      } else {
        type = Init(cursor);
      }
      if (GetTagByName(name)) cursor.Fail("a tag is declared twice");
      const auto id = static_cast<std::int32_t>(tags_.size());
      tags_.push_back({std::string(name), type, id, type && type->SupportsByRef()});
    }
  }
  tags_.shrink_to_fit();
}

const QZUnion::TTag* QZUnion::TTypeInfo::GetTagByName(std::string_view name) const {
  for (const TTag& tag : tags_) {
    if (tag.name == name) return &tag;
  }
  return nullptr;
}

const QZUnion::TTag* QZUnion::TTypeInfo::GetTagById(std::int32_t id) const {
  return id >= 0 && static_cast<std::size_t>(id) < tags_.size() ? &tags_[id] : nullptr;
}

std::unique_ptr<QZUnion> QZUnion::TTypeInfo::CreateInstance() const {
  if (!instance_class_) throw EQZInvalidType("Type has no instance class");
  return std::unique_ptr<QZUnion>(instance_class_(this));
}

bool QZUnion::TTypeInfo::EncodeAsContent(const TQZTypeInfo* type) {
  return type && type->Kind() == vkObject &&
         !static_cast<const QZObject::TTypeInfo*>(type)->HasSubtypes();
}

void QZUnion::TTypeInfo::DecodeTagError() {
  throw EQZNotFoundError("Union tag is not found or has invalid value");
}

void QZUnion::TTypeInfo::EncodeContent(const QZUnion* u, TQZJson::TBuilder& b) const {
  const TTag* tag = u->tag_;
  b.Prop(tag_field_).Value(tag->name);
  TQZValData* p = nullptr;
  if (!tag->type || !tag->type->HasJsonForm() ||
      !tag->type->GetValue(const_cast<TQZVariable&>(u->value_), p, false)) {
    return;
  }
  if (EncodeAsContent(tag->type)) {
    static_cast<const QZObject::TTypeInfo*>(tag->type)->EncodeContent(
        static_cast<const QZObject*>(p->p), b);
  } else {
    b.Prop(tag->name);
    tag->type->EncodeNotNull(*p, b);
  }
}

std::unique_ptr<QZUnion> QZUnion::TTypeInfo::DecodeContent(
    core_internal::JsonObjectReader& members) const {
  // The tag must be the first member.
  if (members.AtEnd() || members.Key() != tag_field_ ||
      members.Value().Type() != TQZJsonValue::TType::kString) {
    DecodeTagError();
  }
  const TTag* tag = GetTagByName(members.Value().GetString());
  if (!tag) DecodeTagError();
  std::unique_ptr<QZUnion> u = CreateInstance();
  members.Next();
  if (!tag->type) {
    UnionAccess::Select(u.get(), tag->id);
  } else if (EncodeAsContent(tag->type)) {
    // The struct's members follow the tag in the same JSON object.
    std::unique_ptr<QZObject> obj =
        static_cast<const QZObject::TTypeInfo*>(tag->type)->DecodeContent(members);
    UnionAccess::Select(u.get(), tag->id).data.p = obj.release();
  } else {
    bool found = false;
    for (; !members.AtEnd(); members.Next()) {
      TQZJsonValue& value = members.Value();
      if (found || members.Key() != tag->name) {
        value.Walk();
        continue;
      }
      found = true;
      // A missing or null value leaves the union empty.
      if (value.Type() == TQZJsonValue::TType::kNull) {
        value.Walk();
        continue;
      }
      core_internal::DecodeMember(tag->name, [&] {
        tag->type->DecodeNotNull(value, UnionAccess::Select(u.get(), tag->id).data);
      });
    }
  }
  members.WalkRest();
  return u;
}

void QZUnion::TTypeInfo::EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const {
  const auto* u = static_cast<const QZUnion*>(p.p);
  b.Value(TQZJson::jvBeginObject);
  if (!u->IsEmpty()) EncodeContent(u, b);
  b.EndObject();
}

void QZUnion::TTypeInfo::DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const {
  if (jv.Type() != TQZJsonValue::TType::kObject)
    throw core_internal::ValueKindError(jv.CompactJson(), "object");
  core_internal::JsonObjectReader members = jv.GetObject();
  std::unique_ptr<QZUnion> u = DecodeContent(members);
  delete static_cast<QZUnion*>(p.p);
  p.p = u.release();
}

void QZUnion::TTypeInfo::ToStr(const TQZValData& p, std::string_view indent,
                               std::string& out) const {
  const auto* u = static_cast<const QZUnion*>(p.p);
  out += '{';
  if (const TTag* tag = u->tag_) {
    const std::string inner = std::string(indent) + "  ";
    out += "\r\n";
    out += inner;
    out += tag_field_;
    out += ": ";
    out += tag->name;
    TQZValData* cell = nullptr;
    if (tag->type && tag->type->GetValue(const_cast<TQZVariable&>(u->value_), cell, false)) {
      if (EncodeAsContent(tag->type)) {
        bool any = true;
        static_cast<const QZObject::TTypeInfo*>(tag->type)->ToStrContent(
            static_cast<const QZObject*>(cell->p), indent, any, out);
      } else {
        out += "\r\n";
        out += inner;
        out += tag->name;
        out += ": ";
        tag->type->ToStr(*cell, inner, out);
      }
    }
    out += "\r\n";
    out += indent;
  }
  out += '}';
}

bool QZUnion::TTypeInfo::GetValue(TQZVariable& v, TQZValData*& p, bool by_ref) const {
  p = &v.data;
  if (!v.data.p) {
    if (!by_ref) return false;
    v.data.p = CreateInstance().release();
    v.has_value = true;
    return true;
  }
  return by_ref || !static_cast<QZUnion*>(v.data.p)->IsEmpty();
}

}  // namespace qz
