// The check every wrapper's tests share: once the fake answers every request with 500, each
// operation fails with EQZHttpWrapperError carrying that status.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "wrappers/QZ.CWrappers.Storage.h"

namespace qz::testing {

using NamedOperations = std::vector<std::pair<const char*, std::function<void()>>>;

// Expects each operation to throw EQZHttpWrapperError with `status` and
// "HTTP <status> Internal Server Error".
void ExpectEveryOperationFails(const NamedOperations& operations, int status);

// The same for the storage operations on a root folder and a file in it: list, download, upload,
// create a file and a folder, delete.
void ExpectEveryStorageOperationFails(const TQZCloudFile& root, const TQZCloudFile& file,
                                      int status);

}  // namespace qz::testing
