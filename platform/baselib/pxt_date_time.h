// The base library's date-time holder: an object around one platform date-time value (days since
// 1899-12-30, the fraction being the time of day).
#pragma once

namespace qz {

class TPXTDateTime {
 public:
  TPXTDateTime() = default;
  explicit TPXTDateTime(double value) : DateTime(value) {}
  void Assign(const TPXTDateTime& other) { DateTime = other.DateTime; }

  double DateTime = 0;
};

}  // namespace qz
