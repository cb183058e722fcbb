#include "core/datatypes/errors.h"

#include <utility>

namespace qz {

EQZRestError::EQZRestError(std::string message, std::string error_info)
    : rtl::Exception(std::move(message)), error_info_(std::move(error_info)) {}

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
