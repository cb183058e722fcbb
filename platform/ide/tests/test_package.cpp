// A design-time package for the loader's tests: two units whose initialisation, Register and
// finalisation leave a trace the test reads back.
#include <string>

#include "platform/ide/package.h"
#include "platform/ide/registry.h"
#include "platform/ide/tests/test_package.h"

namespace qz::ide::testing {

QZ_DEFINE_COMPONENT_CLASS(TTestComponent, rtl::Component)

namespace {

void InitFirst() { PackageTrace() += "init first;"; }
void InitSecond() { PackageTrace() += "init second;"; }
void FinalFirst() { PackageTrace() += "final first;"; }
void RegisterFirst() {
  PackageTrace() += "register first;";
  RegisterComponents("Test Page", {&TTestComponent::StaticClass()});
}
void RegisterSecond() {
  PackageTrace() += "register second;";
  ForceDemandLoadState(TDemandLoadState::dlOnDemand);
}

}  // namespace
}  // namespace qz::ide::testing

using namespace qz::ide::testing;

QZ_DESIGN_PACKAGE("dcltest", {"Test.First", InitFirst, FinalFirst, RegisterFirst},
                  {"Test.Second", InitSecond, nullptr, RegisterSecond})
