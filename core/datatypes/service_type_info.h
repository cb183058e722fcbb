// The parsed form of a service descriptor ('R'): the service component's server host, state
// class, description, OAuth scopes and operations. The service component class names it as its
// TTypeInfo.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/datatypes/object.h"
#include "core/datatypes/type_info.h"
#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT TQZServiceTypeInfo final : public TQZTypeInfo {
 public:
  struct TScope {
    std::string scope;
    bool is_default;
  };
  struct TOper {
    std::string name;
    const QZObject::TTypeInfo* request;
    const TQZTypeInfo* response;  // nullptr for an operation without result
  };

  TQZServiceTypeInfo();
  ~TQZServiceTypeInfo() override;

  const std::string& Server() const { return server_; }
  // The state class named by "<.stt>" (nullptr when the descriptor names none).
  const TQZStateClass* StateClass() const { return state_class_; }
  const std::string& Description() const { return description_; }
  std::span<const TScope> Scopes() const { return scopes_; }
  std::span<const TOper> Operations() const { return operations_; }

  void DoInit(TQZDescriptorCursor& cursor) override;
  // Services have no value: GetValue and SetValue report none.
  bool GetValue(TQZVariable& v, TQZValData*& p, bool by_ref) const override;
  bool SetValue(TQZVariable& v, bool has_value, TQZValData*& p, bool own_data) const override;

 private:
  std::string server_;
  const TQZStateClass* state_class_ = nullptr;
  std::string description_;
  std::vector<TScope> scopes_;
  std::vector<TOper> operations_;
};

}  // namespace qz
