/*
 * Emits the exception's virtual destructor, and with it the vtable, in one place.
 */
#include "platform/rtl/socket_error.h"

namespace qz::rtl {

SocketError::~SocketError() = default;

}  // namespace qz::rtl
