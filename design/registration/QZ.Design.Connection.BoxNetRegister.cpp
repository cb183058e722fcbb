#include "design/registration/QZ.Design.Connection.BoxNetRegister.h"

#include "bindings/box/QZ.Connection.BoxNet.h"
#include "platform/ide/registry.h"

namespace qz::design {

void RegisterBoxNetComponents() {
  ide::RegisterComponents("QZ Connection", {&boxnet::TQZBoxNet::StaticClass()});
  ide::ForceDemandLoadState(ide::TDemandLoadState::dlOnDemand);
}

}  // namespace qz::design
