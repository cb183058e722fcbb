// The operating-system version the libraries test against. The layer reports a fixed 10.0, so
// every branch for versions above 5 takes the modern path; code for version 5 and older is not
// built (each place that would hold it says so).
#pragma once

namespace qz::ui {

struct OsVersion {
  static constexpr int Major() { return 10; }
  static constexpr int Minor() { return 0; }
};

}  // namespace qz::ui
