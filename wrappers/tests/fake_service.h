// A registered service component without operations, for tests of the wrapper base: scopes "a"
// (default) and "b", its own private state.
#pragma once

#include "core/datatypes/rest_service.h"
#include "core/datatypes/type_info.h"
#include "platform/rtl/component.h"

namespace qz::testing {

class TFakeService : public TQZRestService {
 public:
  static TQZTypeNode type_node;
  explicit TFakeService(rtl::Component* owner = nullptr) : TQZRestService(type_node, owner) {}
};

}  // namespace qz::testing
