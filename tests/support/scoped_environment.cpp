#include "tests/support/scoped_environment.h"

#include <cstdlib>
#include <ctime>

namespace qz::testing {
namespace {

void Apply(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
  if (name == "TZ") tzset();  // the C library reads TZ once until told again
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, std::optional<std::string> value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) old_value_ = old;
  Apply(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { Apply(name_, old_value_); }

}  // namespace qz::testing
