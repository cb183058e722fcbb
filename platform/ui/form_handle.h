// An opaque number per form, for code that passes windows around as plain values (an owner
// window given to a dialog function), and the way back from the number to the form.
#pragma once

#include <cstdint>

#include "platform/qz_export.h"

namespace qz::ui {

class Form;

using WindowHandle = std::uintptr_t;

// The form's handle (0 for null); the same form always gets the same one, and no other form
// ever gets it, also after this one is gone.
QZ_EXPORT WindowHandle HandleOfForm(const Form* form);
// The living form of the handle, or null (0, an unknown handle, a destroyed form).
QZ_EXPORT Form* FormOfHandle(WindowHandle handle);

}  // namespace qz::ui
