#include "apps/shared/internal/top_level_windows.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

namespace qz::setup_internal {
namespace {

constexpr std::size_t kMaxClassName = 255;
constexpr std::size_t kMaxCaption = 128;

// The contents of a file under /proc, or "" when it cannot be read. A process may end while we
// read its files; that must not fail the listing (a stream would throw on the failed read).
std::string ReadSmallFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      if (n < 0) text.clear();
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace

std::vector<TopLevelWindow> ListTopLevelWindows() {
  std::vector<TopLevelWindow> windows;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    std::string pid = entry.path().filename().string();
    if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid[0]))) continue;
    std::string comm = ReadSmallFile(entry.path() / "comm");
    if (comm.empty()) continue;  // the process ended meanwhile
    if (comm.back() == '\n') comm.pop_back();
    std::string cmdline = ReadSmallFile(entry.path() / "cmdline");
    std::size_t program_end = cmdline.find('\0');
    std::string caption =
        program_end == std::string::npos ? std::string() : cmdline.substr(program_end + 1);
    while (!caption.empty() && caption.back() == '\0') caption.pop_back();
    for (char& c : caption) {
      if (c == '\0') c = ' ';
    }
    windows.push_back({comm.substr(0, kMaxClassName), caption.substr(0, kMaxCaption)});
  }
  return windows;
}

}  // namespace qz::setup_internal
