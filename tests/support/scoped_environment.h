// Sets or removes an environment variable for the lifetime of the object and restores the old
// value afterwards. Setting TZ also makes the C library read the time zone again.
#pragma once

#include <optional>
#include <string>

namespace qz::testing {

class ScopedEnvironment {
 public:
  // A null value removes the variable.
  ScopedEnvironment(std::string name, std::optional<std::string> value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_value_;
};

}  // namespace qz::testing
