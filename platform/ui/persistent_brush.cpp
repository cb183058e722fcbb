#include "platform/ui/persistent_brush.h"

namespace qz::ui {

// Named as programs know the class, which is what brush properties give as their type.
const rtl::ClassInfo& PersistentBrush::StaticClass() {
  static const rtl::ClassInfo info("TBrush", &rtl::Persistent::StaticClass());
  return info;
}

void PersistentBrush::Assign(const Brush& value) {
  if (value == value_) return;
  value_ = value;
  if (on_change) on_change(*this);
}

void PersistentBrush::Assign(const rtl::Persistent& source) {
  if (const auto* brush = dynamic_cast<const PersistentBrush*>(&source)) {
    Assign(brush->Value());
  } else {
    rtl::Persistent::Assign(source);
  }
}

}  // namespace qz::ui
