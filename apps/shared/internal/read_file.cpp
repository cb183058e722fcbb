#include "apps/shared/internal/read_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/text.h"
#include "platform/rtl/unique_fd.h"

namespace qz::setup_internal {

std::string ReadWholeFile(const std::string& path) {
  const rtl::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) RaiseOSError("Cannot open file \"" + Echo(path) + "\": ", errno);
  std::string bytes;
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(fd.Get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseOSError("Cannot read file \"" + Echo(path) + "\": ", errno);
    if (n == 0) return bytes;
    bytes.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

}  // namespace qz::setup_internal
