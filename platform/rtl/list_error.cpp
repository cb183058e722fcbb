/*
 * Puts the index into the exception's text: -1 ends it with "(-1)".
 */
#include "platform/rtl/list_error.h"

#include <string>

namespace qz::rtl {

ListError::ListError(int index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
ListError::~ListError() = default;

}  // namespace qz::rtl
