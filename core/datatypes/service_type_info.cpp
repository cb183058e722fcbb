/*
 * Turns the body of an 'R' descriptor into one service's host, state class, description, scopes
 * and operations. DoInit reads `<name>` entries in order: a name with a leading dot is a setting,
 * any other name is an operation followed by its type expressions. The text and the reference list
 * advance separately, so both must keep the same order.
 */
#include "core/datatypes/service_type_info.h"

#include "core/internal/descriptor_cursor.h"

namespace qz {

TQZServiceTypeInfo::TQZServiceTypeInfo() : TQZTypeInfo(vkService) {}
TQZServiceTypeInfo::~TQZServiceTypeInfo() = default;

void TQZServiceTypeInfo::DoInit(TQZDescriptorCursor& cursor) {
  using Kind = TQZRef::TKind;
  while (cursor.Peek() == '<') {
    const std::string_view name = cursor.ReadName();
    if (name == ".stt") {
      cursor.SkipRefMarker();
      state_class_ = ConsumeRef(cursor, Kind::kStateClass).StateClass()();
    } else if (name == ".svr") {
      cursor.SkipRefMarker();
      server_ = ConsumeRef(cursor, Kind::kString).Text();
    } else if (name == ".dsr") {
      cursor.SkipRefMarker();
      description_ = ConsumeRef(cursor, Kind::kString).Text();
    } else if (name == ".scp") {
      cursor.SkipRefMarker();
      std::string scope = ConsumeRef(cursor, Kind::kString).Text();
      scopes_.push_back({std::move(scope), HasFlag(InitFlags(cursor), pfDefault)});
    } else if (!name.empty() && name.front() == '.') {
      // An unknown key carries no argument.
    } else {
      const TQZTypeInfo* request = Init(cursor);
      if (request->Kind() != vkObject) cursor.Fail("an operation's request is no object type");
      const TQZTypeInfo* response = nullptr;
      // 'V' takes the response's place when there is none: "<list>@V" uses one type reference, for
      // the request, and leaves response null.
      if (cursor.Peek() == 'V') {
        cursor.Next();
      } else {
        response = Init(cursor);
      }
      operations_.push_back(
          {std::string(name), static_cast<const QZObject::TTypeInfo*>(request), response});
    }
  }
}

bool TQZServiceTypeInfo::GetValue(TQZVariable& v, TQZValData*& p, bool) const {
  p = &v.data;
  return false;
}

// p is set although nothing is stored, because TQZTypeInfo::Decode dereferences it without looking
// at the returned bool.
bool TQZServiceTypeInfo::SetValue(TQZVariable& v, bool, TQZValData*& p, bool) const {
  p = &v.data;
  return false;
}

}  // namespace qz
