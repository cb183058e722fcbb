// The application as an owner: the root component that owns what a program hands to "the
// application" (windows made without another owner). What it still owns at exit is freed at the
// end of the layer (application.h); the root itself is never freed.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/component.h"

namespace qz::ui {

QZ_EXPORT Component& ApplicationOwner();

}  // namespace qz::ui
