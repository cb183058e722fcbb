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
  auto* wrapper = dynamic_cast<TQZRestWrapper*>(GetComponent(0));
  if (wrapper == nullptr) throw rtl::InvalidCast();
  if (TQZScopesEditorDialog::Execute(wrapper->Service())) Modified();
}

}  // namespace qz::design
