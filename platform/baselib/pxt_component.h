// The base library's component base: every component of the family names its package, which the
// About property shows.
#pragma once

#include "platform/qz_export.h"

namespace qz {

// The About property's value: the identity of the component's package.
using TPXTAboutVar = int;

class QZ_EXPORT TPXTCustomComponent {
 public:
  TPXTCustomComponent() = default;
  virtual ~TPXTCustomComponent();
  TPXTCustomComponent(const TPXTCustomComponent&) = delete;
  TPXTCustomComponent& operator=(const TPXTCustomComponent&) = delete;

  // The package's entry in the base library's package table; 0 for none.
  virtual int getPXTPackage() const;
  TPXTAboutVar About() const { return getPXTPackage(); }
};

}  // namespace qz
