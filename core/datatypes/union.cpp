#include "core/datatypes/union.h"

#include <unordered_map>
#include <utility>

#include "core/datatypes/errors.h"
#include "core/http/http_request.h"
#include "core/internal/descriptor_cursor.h"
#include "core/internal/json_reader.h"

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

struct UnionAccess {
  // The value of the current tag, which must be `tag_id` and of `kind`.
  static TQZVariable& Current(const QZUnion* u, std::int32_t tag_id) {
    if (!u || !u->tag_ || u->tag_->id != tag_id) QZUnion::InvalidTagError();
    return const_cast<QZUnion*>(u)->value_;
  }
  static TQZVariable& Current(const QZUnion* u, std::int32_t tag_id, TQZValueKind kind) {
    TQZVariable& value = Current(u, tag_id);
    if (!u->tag_->type || u->tag_->type->Kind() != kind) throw rtl::InvalidCast();
    return value;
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
  static TQZVariable& Select(QZUnion* u, std::int32_t tag_id, TQZValueKind kind) {
    const QZUnion::TTag* tag = u->type_->GetTagById(tag_id);
    if (tag && (!tag->type || tag->type->Kind() != kind)) throw rtl::InvalidCast();
    return Select(u, tag_id);
  }
  static void* ByRef(QZUnion* u, std::int32_t tag_id, TQZValueKind kind) {
    TQZVariable& value = Current(u, tag_id, kind);
    TQZValData* p = nullptr;
    u->tag_->type->GetValue(value, p, true);
    return p->p;
  }
  template <class Data>
  static void SetShared(QZUnion* u, std::int32_t tag_id, TQZValueKind kind, Data* data,
                        bool empty) {
    if (empty) return u->ClearValue();
    TQZVariable& value = Select(u, tag_id, kind);
    data->AddRef();
    if (value.data.p) static_cast<Data*>(value.data.p)->Release();
    value.data.p = data;
  }
  template <class T>
  static void SetOwned(QZUnion* u, std::int32_t tag_id, TQZValueKind kind,
                       std::unique_ptr<T> owned) {
    if (!owned) return u->ClearValue();
    TQZVariable& value = Select(u, tag_id, kind);
    T* old = static_cast<T*>(value.data.p);
    value.data.p = owned.release();
    if (old != value.data.p) delete old;
  }
};

}  // namespace core_internal

using core_internal::UnionAccess;

namespace {

template <class R>
R Read(const QZUnion* u, std::int32_t tag_id, TQZValueKind kind, auto read) {
  return read(UnionAccess::Current(u, tag_id, kind).data);
}

template <class R>
void Write(QZUnion* u, std::int32_t tag_id, TQZValueKind kind, const R& value, auto write) {
  if (!value.HasValue()) return u->ClearValue();
  write(UnionAccess::Select(u, tag_id, kind).data, value.Value());
}

}  // namespace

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

QZString QZUnion::TData::GetS(const QZUnion* u, std::int32_t tag_id) {
  return Read<QZString>(u, tag_id, vkString,
                        [](const TQZValData& d) { return QZString(std::string(d.Str())); });
}
void QZUnion::TData::SetS(QZUnion* u, std::int32_t tag_id, const QZString& value) {
  Write(u, tag_id, vkString, value, [](TQZValData& d, const std::string& v) { d.SetStr(v); });
}
QZInteger QZUnion::TData::GetI(const QZUnion* u, std::int32_t tag_id) {
  return Read<QZInteger>(u, tag_id, vkInteger, [](const TQZValData& d) { return QZInteger(d.i); });
}
void QZUnion::TData::SetI(QZUnion* u, std::int32_t tag_id, QZInteger value) {
  Write(u, tag_id, vkInteger, value, [](TQZValData& d, std::int32_t v) { d.i = v; });
}
QZInt64 QZUnion::TData::GetL(const QZUnion* u, std::int32_t tag_id) {
  return Read<QZInt64>(u, tag_id, vkInt64, [](const TQZValData& d) { return QZInt64(d.l); });
}
void QZUnion::TData::SetL(QZUnion* u, std::int32_t tag_id, QZInt64 value) {
  Write(u, tag_id, vkInt64, value, [](TQZValData& d, std::int64_t v) { d.l = v; });
}
QZBoolean QZUnion::TData::GetB(const QZUnion* u, std::int32_t tag_id) {
  return Read<QZBoolean>(u, tag_id, vkBoolean, [](const TQZValData& d) { return QZBoolean(d.b); });
}
void QZUnion::TData::SetB(QZUnion* u, std::int32_t tag_id, QZBoolean value) {
  Write(u, tag_id, vkBoolean, value, [](TQZValData& d, bool v) { d.b = v; });
}
QZFloat QZUnion::TData::GetF(const QZUnion* u, std::int32_t tag_id) {
  return Read<QZFloat>(u, tag_id, vkFloat, [](const TQZValData& d) { return QZFloat(d.f); });
}
void QZUnion::TData::SetF(QZUnion* u, std::int32_t tag_id, QZFloat value) {
  Write(u, tag_id, vkFloat, value, [](TQZValData& d, double v) { d.f = v; });
}
QZDateTime QZUnion::TData::GetT(const QZUnion* u, std::int32_t tag_id) {
  return Read<QZDateTime>(u, tag_id, vkDateTime,
                          [](const TQZValData& d) { return QZDateTime(d.f); });
}
void QZUnion::TData::SetT(QZUnion* u, std::int32_t tag_id, QZDateTime value) {
  Write(u, tag_id, vkDateTime, value, [](TQZValData& d, double v) { d.f = v; });
}
QZDate QZUnion::TData::GetD(const QZUnion* u, std::int32_t tag_id) {
  return Read<QZDate>(u, tag_id, vkDate, [](const TQZValData& d) { return QZDate(d.f); });
}
void QZUnion::TData::SetD(QZUnion* u, std::int32_t tag_id, QZDate value) {
  Write(u, tag_id, vkDate, value, [](TQZValData& d, double v) { d.f = v; });
}

QZAny QZUnion::TData::GetY(const QZUnion* u, std::int32_t tag_id) {
  return TQZValueTraits<QZAny>::Load(UnionAccess::Current(u, tag_id, vkAny));
}
void QZUnion::TData::SetY(QZUnion* u, std::int32_t tag_id, const QZAny& value) {
  if (!value.GetHasValue()) return u->ClearValue();
  UnionAccess::Select(u, tag_id, vkAny).data.SetStr(value.Json());
}

QZUpload QZUnion::TData::GetU(QZUnion* u, std::int32_t tag_id) {
  return QZUpload(
      TQZRefPtr(static_cast<QZUpload::TData*>(UnionAccess::ByRef(u, tag_id, vkUpload))));
}
void QZUnion::TData::SetU(QZUnion* u, std::int32_t tag_id, const QZUpload& value) {
  UnionAccess::SetShared(u, tag_id, vkUpload, value.Data(), value.IsEmpty());
}
QZList<> QZUnion::TData::GetA(QZUnion* u, std::int32_t tag_id) {
  return QZList<>(TQZRefPtr(static_cast<IQZListData*>(UnionAccess::ByRef(u, tag_id, vkList))));
}
void QZUnion::TData::SetA(QZUnion* u, std::int32_t tag_id, const QZList<>& value) {
  UnionAccess::SetShared(u, tag_id, vkList, value.Data(), value.IsEmpty());
}
QZMap<> QZUnion::TData::GetM(QZUnion* u, std::int32_t tag_id) {
  return QZMap<>(TQZRefPtr(static_cast<IQZMapData*>(UnionAccess::ByRef(u, tag_id, vkMap))));
}
void QZUnion::TData::SetM(QZUnion* u, std::int32_t tag_id, const QZMap<>& value) {
  UnionAccess::SetShared(u, tag_id, vkMap, value.Data(), value.IsEmpty());
}
QZObject* QZUnion::TData::GetO(const QZUnion* u, std::int32_t tag_id) {
  return static_cast<QZObject*>(UnionAccess::Current(u, tag_id, vkObject).data.p);
}
void QZUnion::TData::SetO(QZUnion* u, std::int32_t tag_id, std::unique_ptr<QZObject> value) {
  UnionAccess::SetOwned(u, tag_id, vkObject, std::move(value));
}
QZUnion* QZUnion::TData::GetN(QZUnion* u, std::int32_t tag_id) {
  return static_cast<QZUnion*>(UnionAccess::ByRef(u, tag_id, vkUnion));
}
void QZUnion::TData::SetN(QZUnion* u, std::int32_t tag_id, std::unique_ptr<QZUnion> value) {
  UnionAccess::SetOwned(u, tag_id, vkUnion, std::move(value));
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
      tags_.push_back({id, std::string(name), type && type->SupportsByRef(), type});
    }
  }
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
      tag->type->DecodeNotNull(value, UnionAccess::Select(u.get(), tag->id).data);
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
  core_internal::JsonObjectReader members = jv.GetObject();
  std::unique_ptr<QZUnion> u = DecodeContent(members);
  delete static_cast<QZUnion*>(p.p);
  p.p = u.release();
}

void QZUnion::TTypeInfo::ToHttpBody(const TQZValData& p, std::string_view content_type,
                                    TQZHttpRequest& request) const {
  TQZJson::TBuilder builder = TQZJson::Encode(false);
  EncodeNotNull(p, builder);
  request.Body(content_type, builder);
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
