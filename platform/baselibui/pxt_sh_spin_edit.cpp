#include "platform/baselibui/pxt_sh_spin_edit.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <variant>

namespace qz {
namespace {

using Getter = int (*)(const TPXTShSpinEdit&);
using Setter = void (*)(TPXTShSpinEdit&, int);

rtl::PropertyInfo IntegerProperty(std::string_view name, Getter get, Setter set) {
  return {.name = name,
          .get = [get](const rtl::Object& o) -> rtl::PropertyValue {
            return std::int64_t{get(static_cast<const TPXTShSpinEdit&>(o))};
          },
          .set =
              [set](rtl::Object& o, const rtl::PropertyValue& value) {
                if (const auto* number = std::get_if<std::int64_t>(&value))
                  set(static_cast<TPXTShSpinEdit&>(o), static_cast<int>(*number));
              },
          .type_name = "Integer"};
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTShSpinEdit, ui::SpinEdit,
                             {IntegerProperty(
                                  "MinValue", [](const TPXTShSpinEdit& s) { return s.MinValue(); },
                                  [](TPXTShSpinEdit& s, int value) { s.SetMinValue(value); }),
                              IntegerProperty(
                                  "MaxValue", [](const TPXTShSpinEdit& s) { return s.MaxValue(); },
                                  [](TPXTShSpinEdit& s, int value) { s.SetMaxValue(value); }),
                              IntegerProperty(
                                  "Value", [](const TPXTShSpinEdit& s) { return s.Value(); },
                                  [](TPXTShSpinEdit& s, int value) { s.SetValue(value); })})

void TPXTShSpinEdit::SetMinValue(int value) { SetRange(value, std::max(value, MaxValue())); }

void TPXTShSpinEdit::SetMaxValue(int value) { SetRange(std::min(value, MinValue()), value); }

}  // namespace qz
