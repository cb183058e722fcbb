// The base of the task dialog's option objects: a change-notifying persistent that knows its
// dialog, and the property shapes every option class uses.
#pragma once

#include "dialogs/QVTypes.h"
#include "platform/qz_export.h"

namespace qz {

class TQVCustomDialog;

class QZ_EXPORT TQVDialogOwnedPersistent : public TQVChangePersistent {
  QZ_UI_CLASS(TQVDialogOwnedPersistent)
  explicit TQVDialogOwnedPersistent(TQVCustomDialog* ADialog) : FDialog(ADialog) {}
  // The owning dialog, or null.
  const TQVCustomDialog* Dialog() const { return FDialog; }

 protected:
  TQVCustomDialog* FDialog;  // the owning dialog; may be null for a free-standing copy
};

class QZ_EXPORT TQVTextSection : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVTextSection)
  using TQVDialogOwnedPersistent::TQVDialogOwnedPersistent;
};

}  // namespace qz

// A property whose setter stores a different value and reports the change.
#define QZ_QV_NOTIFY_PROPERTY(Type, Name, Field) \
  Type Name() const { return Field; }            \
  void Set##Name(Type value) {                   \
    if (value == Field) return;                  \
    Field = value;                               \
    DoChange();                                  \
  }

// A property whose setter only stores.
#define QZ_QV_PLAIN_PROPERTY(Type, Name, Field) \
  Type Name() const { return Field; }           \
  void Set##Name(Type value) { Field = value; }
