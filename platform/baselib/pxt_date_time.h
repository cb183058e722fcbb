// The base library's date-time holder: a persistent object (class TPXTDateTime) around one
// platform date-time value (days since 1899-12-30, the fraction being the time of day), so that a
// published date-time property can hand it to its editor. Copies copy the value.
#pragma once

#include "platform/qz_export.h"
#include "platform/rtl/persistent.h"

namespace qz {

class QZ_EXPORT TPXTDateTime : public rtl::Persistent {
 public:
  static const rtl::ClassInfo& StaticClass();
  const rtl::ClassInfo& GetClass() const override { return StaticClass(); }

  TPXTDateTime() = default;
  explicit TPXTDateTime(double value) : DateTime(value) {}
  TPXTDateTime(const TPXTDateTime& other) : rtl::Persistent(), DateTime(other.DateTime) {}
  TPXTDateTime& operator=(const TPXTDateTime& other) {
    DateTime = other.DateTime;
    return *this;
  }
  void Assign(const TPXTDateTime& other) { DateTime = other.DateTime; }
  // From another date-time; other sources throw EConvertError as Persistent's Assign does.
  void Assign(const rtl::Persistent& source) override;

  double DateTime = 0;
};

}  // namespace qz
