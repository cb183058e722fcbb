// The fixed table behind TQZMimeTypes: extension (lower case, without dot) and MIME type per row.
#pragma once

#include <span>

namespace qz::wrappers_internal {

struct TMimeRow {
  const char* ext;
  const char* mime;
};

// Every row, first row first.
std::span<const TMimeRow> MimeRows();

}  // namespace qz::wrappers_internal
