#include "core/datatypes/nullable.h"

#include "core/datatypes/errors.h"

namespace qz {

void ThrowValueIsNull() { throw EQZNullError("Value is null"); }

}  // namespace qz
