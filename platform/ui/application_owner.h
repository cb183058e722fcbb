// The application as an owner: the root component that owns what a program hands to "the
// application" (windows made without another owner). Like the Qt application object, it is
// never freed; what it still owns at exit goes with the process.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/component.h"

namespace qz::ui {

QZ_EXPORT Component& ApplicationOwner();

}  // namespace qz::ui
