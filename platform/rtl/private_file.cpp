#include "platform/rtl/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/unique_fd.h"

namespace qz::rtl {
FileOpenError::FileOpenError(const std::string& path, int error)
    : Exception("Cannot open file \"" + path + "\". " + std::strerror(error)) {}
FileOpenError::~FileOpenError() = default;

Bytes ReadWholeFile(const std::string& path, std::size_t max_bytes) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) throw FileOpenError(path, errno);
  Bytes data;
  std::uint8_t buffer[8192];
  while (true) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileOpenError(path, errno);
    if (got == 0) return data;
    if (static_cast<std::size_t>(got) > max_bytes - data.size()) throw ReadError();
    data.insert(data.end(), buffer, buffer + got);
  }
}

void WritePrivateFile(const std::string& path, const Bytes& data) {
  std::string temp = path + ".XXXXXX";
  UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));  // created with mode 0600
  if (fd.Get() < 0) throw FileOpenError(path, errno);
  const auto fail = [&](int error) {
    ::unlink(temp.c_str());
    throw FileOpenError(path, error);
  };
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = ::write(fd.Get(), data.data() + done, data.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) fail(errno);
    done += static_cast<std::size_t>(put);
  }
  if (::fchmod(fd.Get(), S_IRUSR | S_IWUSR) < 0 || ::fsync(fd.Get()) < 0) fail(errno);
  if (::close(fd.Release()) < 0) fail(errno);
  if (::rename(temp.c_str(), path.c_str()) < 0) fail(errno);
}

}  // namespace qz::rtl
