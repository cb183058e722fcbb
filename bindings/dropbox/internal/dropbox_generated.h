// What the generated units of the Dropbox binding define for the hand-written code and the tests:
// the hosts taken from the definition file (host names only, without scheme) and the table of
// the registration nodes of its data classes and operation records.
#pragma once

#include <span>

#include "core/QZ.Connection.DataTypes.h"

namespace qz::dropbox_internal {

// The API host (the component's server and the token endpoint) and the web host of the
// authorization page.
extern const char kApiHost[];
extern const char kWebHost[];

// The registration nodes of every data class of QZ.Connection.DropBoxTypes, in table order.
std::span<const TQZTypeNode* const> DataTypeNodes();
// The registration nodes of the operation records of TQZDropBox, in service order.
std::span<const TQZTypeNode* const> OperationNodes();

}  // namespace qz::dropbox_internal
