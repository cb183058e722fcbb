// The list of registered sign-in classes behind TQZAuthUI::Register and Find.
#pragma once

#include <vector>

#include "core/datatypes/auth_ui.h"

namespace qz::core_internal {

class AuthUIRegistry {
 public:
  void Register(TAuthUIClass ui_class);
  TAuthUIClass Find(TAuthFeatures required) const;
  const std::vector<TAuthUIClass>& Classes() const { return classes_; }

 private:
  std::vector<TAuthUIClass> classes_;
};

// The process-wide registry.
AuthUIRegistry& AuthUIClasses();

}  // namespace qz::core_internal
