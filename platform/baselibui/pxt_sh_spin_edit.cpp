#include "platform/baselibui/pxt_sh_spin_edit.h"

#include <algorithm>

#include "platform/rtl/published_property.h"

namespace qz {

QZ_UI_DEFINE_COMPONENT_CLASS(
    TPXTShSpinEdit, ui::SpinEdit,
    {rtl::PublishedProperty<TPXTShSpinEdit>("MinValue", "Integer", &TPXTShSpinEdit::MinValue,
                                            &TPXTShSpinEdit::SetMinValue),
     rtl::PublishedProperty<TPXTShSpinEdit>("MaxValue", "Integer", &TPXTShSpinEdit::MaxValue,
                                            &TPXTShSpinEdit::SetMaxValue),
     rtl::PublishedProperty<TPXTShSpinEdit>("Value", "Integer", &TPXTShSpinEdit::Value,
                                            &TPXTShSpinEdit::SetValue)})

void TPXTShSpinEdit::SetMinValue(int value) { SetRange(value, std::max(value, MaxValue())); }

void TPXTShSpinEdit::SetMaxValue(int value) { SetRange(std::min(value, MinValue()), value); }

}  // namespace qz
