// The copy of one regular file, as TFileUtils::CopyFile and the tree copy make it.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/rtl/replacing_file.h"

namespace qz::setup_internal {

// Writes the bytes of the regular file open at `in_fd` (`source` is its fstat) to `out`, gives
// them the source's mode (ReplacingFile::KeepModeOf) and commits. A read error raises EOSError:
// `prefix` and the system's text; the writer's errors are the writer's (WithWriterErrors).
void CopyOpenFile(int in_fd, const struct stat& source, rtl::ReplacingFile& out,
                  const std::string& prefix);

}  // namespace qz::setup_internal
