// The shared type information of the primitive kinds (strings, numbers, Booleans, date-times,
// dates, any-values, uploads and downloads).
#pragma once

#include <memory>

#include "core/datatypes/type_info.h"

namespace qz::core_internal {

// The information of a kind from vkString to vkDownload.
std::unique_ptr<TQZTypeInfo> NewPrimitiveTypeInfo(TQZValueKind kind);

}  // namespace qz::core_internal
