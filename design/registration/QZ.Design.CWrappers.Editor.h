// The property editor of the Scopes of a wrapper or a service component: "..." opens the scopes
// editor on the service component (the one the wrapper owns).
#pragma once

#include "platform/ide/property_editor.h"

namespace qz::design {

class TQZScopesPropEditor : public ide::TClassProperty {
 public:
  using ide::TClassProperty::TClassProperty;
  // A dialog, and the list is not unfolded in place.
  ide::TPropertyAttributes GetAttributes() const override;
  // Edits the scopes of the first selected component's service; a confirmed dialog counts as a
  // change even when no tick changed. Throws rtl::InvalidCast ("Invalid class typecast") when
  // the first selected component is neither a wrapper nor a service component.
  void Edit() override;
};

}  // namespace qz::design
