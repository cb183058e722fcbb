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
  // By the base class, so it covers the Scopes of every wrapper.
  ide::RegisterPropertyEditor("TStrings", &TQZRestWrapper::StaticClass(), "Scopes",
                              ide::EditorClassOf<TQZScopesPropEditor>(), "TQZScopesPropEditor");
  ide::RegisterComponents("QZ Connection Wrappers",
                          {&TQZGDriveWrapper::StaticClass(), &TQZGTasksWrapper::StaticClass(),
                           &TQZGCalendarsWrapper::StaticClass(), &TQZGPeopleWrapper::StaticClass(),
                           &TQZDropBoxWrapper::StaticClass(), &TQZBoxNetWrapper::StaticClass()});
}

}  // namespace qz::design
