// Arrow keys inside a group of like controls (radio buttons, command links): the controls of one
// parent that a test accepts, in child order, stepped through as the platform's dialogs do.
#pragma once

#include <functional>

#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/types.h"

namespace qz::ui {

// Whether `key` steps forward (Down, Right) or back (Up, Left) through a group.
enum class ArrowStep { asNone, asForward, asBack };
QZ_EXPORT ArrowStep ArrowStepOf(std::uint16_t key, ShiftState shift);

// The next member of `from`'s group after it (before it when going back), going round the group;
// only members that are visible and enabled count. Null when `from` has no parent or no other
// member qualifies.
QZ_EXPORT Control* NextInArrowGroup(const Control& from, ArrowStep step,
                                    const std::function<bool(const Control&)>& member);

}  // namespace qz::ui
