// TQZAuthToken: the JSON answer of an OAuth 2.0 token endpoint.
#pragma once

#include "core/datatypes/nullable.h"
#include "core/datatypes/object.h"
#include "core/datatypes/type_info.h"
#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT TQZAuthToken : public QZObject {
 public:
  static TQZTypeNode type_node;
  TQZAuthToken() : QZObject(TypeOf<TQZAuthToken>()) {}
  explicit TQZAuthToken(const TQZTypeInfo* type) : QZObject(type) {}

  QZString GetAccessToken() const { return TData::GetS(this, 0); }
  void SetAccessToken(const QZString& value) { TData::SetS(this, 0, value); }
  QZString GetTokenType() const { return TData::GetS(this, 1); }
  void SetTokenType(const QZString& value) { TData::SetS(this, 1, value); }
  // Seconds the token is valid for.
  QZInteger GetExpiresIn() const { return TData::GetI(this, 2); }
  void SetExpiresIn(QZInteger value) { TData::SetI(this, 2, value); }
  QZString GetRefreshToken() const { return TData::GetS(this, 3); }
  void SetRefreshToken(const QZString& value) { TData::SetS(this, 3, value); }
};

}  // namespace qz
