/*
 * Spools bytes to a file without a name, which the system frees when its last descriptor closes.
 * The folder is chosen first, CreateUnnamed opens the descriptor there, and FileStream adopts it.
 */
#include "platform/rtl/temporary_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/rtl/internal/write_all.h"
#include "platform/rtl/private_file.h"

namespace qz::rtl {
namespace {

// TMPDIR counts only as an absolute path: unset, empty or relative, such as "tmp", it gives /tmp.
std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && folder[0] == '/' ? folder : "/tmp";
}

// An unnamed file in `folder`: O_TMPFILE where the file system has it, else a new file whose
// name goes at once. Throws FileOpenError.
int CreateUnnamed(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // EISDIR comes from kernels that do not know O_TMPFILE and see a folder opened for writing.
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
    std::string name = folder + "/.qz-spool-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
  }
  if (fd < 0) throw FileOpenError(folder, errno);
  return fd;
}

}  // namespace

TemporaryStream::TemporaryStream() : TemporaryStream(TemporaryFolder()) {}

TemporaryStream::TemporaryStream(const std::string& folder)
    : FileStream(Adopted{CreateUnnamed(folder)}, folder + "/(temporary)") {}

TemporaryStream::~TemporaryStream() = default;

std::size_t TemporaryStream::Write(const void* buffer, std::size_t count) {
  // WriteAll gives 0 or an errno value, so a return means that all `count` bytes were written.
  if (const int error = internal::WriteAll(Handle(), buffer, count); error != 0) {
    throw FileWriteError(Path(), error);
  }
  return count;
}

}  // namespace qz::rtl
