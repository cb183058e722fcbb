#include "core/datatypes/errors.h"

namespace qz {

// Out-of-line destructors anchor each class's type information in cloudcore, so that catching
// works across shared libraries.
EQZRestError::~EQZRestError() = default;
EQZNullError::~EQZNullError() = default;
EQZRangeError::~EQZRangeError() = default;
EQZNotFoundError::~EQZNotFoundError() = default;
EQZInvalidType::~EQZInvalidType() = default;
EQZInvalidTag::~EQZInvalidTag() = default;
EQZCannotExec::~EQZCannotExec() = default;
EQZStreamError::~EQZStreamError() = default;

}  // namespace qz
