/*
 * Creates, fills and commits the replacement inside one wrapper, which words their errors alike.
 */
#include "apps/shared/internal/write_file.h"

#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/text.h"
#include "platform/rtl/replacing_file.h"

namespace qz::setup_internal {

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  WithWriterErrors("Cannot create file \"" + Echo(path) + "\": ", [&] {
    rtl::ReplacingFile file(path, rtl::ReplacingFile::LinkAtTarget::kReplace);
    file.Write(bytes.data(), bytes.size());
    // Must stay last: a throwing Write skips it, so the old file remains.
    file.Commit();
  });
}

}  // namespace qz::setup_internal
