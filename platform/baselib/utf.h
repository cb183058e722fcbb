// The base library's UTF-8 and UTF-16 conversions are the run-time library's.
#pragma once

#include "platform/rtl/utf16.h"

namespace qz::baselib {

using rtl::IsValidUtf8;
using rtl::Utf16ToUtf8;
using rtl::Utf8ToUtf16;

}  // namespace qz::baselib
