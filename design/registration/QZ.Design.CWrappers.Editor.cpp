#include "design/registration/QZ.Design.CWrappers.Editor.h"

#include "core/QZ.Connection.ScopesEditor.h"
#include "platform/rtl/exceptions.h"
#include "wrappers/QZ.CWrappers.WrapperUtils.h"

namespace qz::design {

ide::TPropertyAttributes TQZScopesPropEditor::GetAttributes() const {
  return ide::TClassProperty::GetAttributes()
      .Include(ide::TPropertyAttribute::paDialog)
      .Exclude(ide::TPropertyAttribute::paSubProperties);
}

void TQZScopesPropEditor::Edit() {
  rtl::Component* selected = GetComponent(0);
  auto* service = dynamic_cast<TQZRestService*>(selected);
  if (auto* wrapper = dynamic_cast<TQZRestWrapper*>(selected)) service = &wrapper->Service();
  if (service == nullptr) throw rtl::InvalidCast();
  // The caption names the component the developer placed, the wrapper.
  if (TQZScopesEditorDialog::Execute(*service, selected->Name())) Modified();
}

}  // namespace qz::design
