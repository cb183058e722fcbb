// The access hook of TQZDropBox, the one member of the generated component written by hand.
#include "bindings/dropbox/QZ.Connection.DropBox.h"

namespace qz {

void TQZDropBox::RefreshAccess() {
  CheckAuthParams();
  auto* state = dynamic_cast<TQZDropBoxState*>(&State());
  if (!state) throw rtl::InvalidCast();
  state->RefreshAccess(Http());
}

}  // namespace qz
