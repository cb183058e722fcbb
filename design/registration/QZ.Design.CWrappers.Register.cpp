#include "design/registration/QZ.Design.CWrappers.Register.h"

#include "design/registration/QZ.Design.CWrappers.Editor.h"
#include "platform/ide/registry.h"
#include "wrappers/QZ.CWrappers.BoxNet.h"
#include "wrappers/QZ.CWrappers.DropBox.h"
#include "wrappers/QZ.CWrappers.Google.h"
#include "wrappers/QZ.CWrappers.GoogleCalendars.h"
#include "wrappers/QZ.CWrappers.GooglePeople.h"
#include "wrappers/QZ.CWrappers.GoogleTasks.h"

namespace qz::design {

void RegisterWrapperComponents() {
  // By the base classes, so it covers the Scopes of every wrapper and of every service
  // component, whose scope list is the same kind of value.
  for (const rtl::ClassInfo* base :
       {&TQZRestWrapper::StaticClass(), &TQZRestService::StaticClass()})
    ide::RegisterPropertyEditor("TStrings", base, "Scopes",
                                ide::EditorClassOf<TQZScopesPropEditor>(), "TQZScopesPropEditor");
  ide::RegisterComponents("QZ Connection Wrappers",
                          {&TQZGDriveWrapper::StaticClass(), &TQZGTasksWrapper::StaticClass(),
                           &TQZGCalendarsWrapper::StaticClass(), &TQZGPeopleWrapper::StaticClass(),
                           &TQZDropBoxWrapper::StaticClass(), &TQZBoxNetWrapper::StaticClass()});
}

}  // namespace qz::design
