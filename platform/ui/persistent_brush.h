// A brush as a persistent object (class TBrush): what a component publishes as its brush, so that
// a brush property can hand it to its editor. It holds a canvas brush value and reports changes.
#pragma once

#include <functional>

#include "platform/qz_export.h"
#include "platform/rtl/persistent.h"
#include "platform/ui/canvas.h"

namespace qz::ui {

class QZ_EXPORT PersistentBrush : public rtl::Persistent {
 public:
  static const rtl::ClassInfo& StaticClass();
  const rtl::ClassInfo& GetClass() const override { return StaticClass(); }

  PersistentBrush() = default;
  explicit PersistentBrush(const Brush& value) : value_(value) {}

  const Brush& Value() const { return value_; }
  Color GetColor() const { return value_.color; }
  void SetColor(Color color) { Assign(Brush{color, value_.style}); }
  BrushStyle Style() const { return value_.style; }
  void SetStyle(BrushStyle style) { Assign(Brush{value_.color, style}); }

  // Takes the value and fires the change handler when it differed.
  void Assign(const Brush& value);
  // From another brush; other sources throw EConvertError as Persistent's Assign does.
  void Assign(const rtl::Persistent& source) override;

  std::function<void(PersistentBrush& sender)> on_change;

 private:
  Brush value_;
};

}  // namespace qz::ui
