// The test package's component class and the trace its units write.
#pragma once

#include <string>

#include "platform/rtl/component.h"

namespace qz::ide::testing {

class TTestComponent : public rtl::Component {
  QZ_CLASS(TTestComponent)
  using rtl::Component::Component;
};

// Shared by the test and the package (it lives in the test library).
std::string& PackageTrace();

}  // namespace qz::ide::testing
