// The user-interface layer's names for the component model of the run-time library.
#pragma once

#include "platform/rtl/component.h"
#include "platform/ui/persistent.h"

namespace qz::ui {

using rtl::Component;
using rtl::ComponentRef;
using rtl::ComponentState;
using rtl::csDesigning;
using rtl::csDestroying;
using rtl::csLoading;
using rtl::csReading;
using rtl::NewOwned;
using rtl::Operation;

}  // namespace qz::ui
