#include "platform/rtl/exceptions.h"

#include <utility>

namespace qz::rtl {

Exception::Exception(std::string message) : message_(std::move(message)) {}
Exception::~Exception() = default;
const char* Exception::what() const noexcept { return message_.c_str(); }

ConvertError::~ConvertError() = default;

InvalidCast::InvalidCast() : Exception("Invalid class typecast") {}
InvalidCast::~InvalidCast() = default;

NotImplemented::~NotImplemented() = default;

Abort::Abort() : Exception("Operation aborted") {}
Abort::~Abort() = default;

}  // namespace qz::rtl
