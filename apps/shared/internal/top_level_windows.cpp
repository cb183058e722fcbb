#include "apps/shared/internal/top_level_windows.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qz::setup_internal {
namespace {

constexpr std::size_t kMaxClassName = 255;
constexpr std::size_t kMaxCaption = 128;

std::string ReadSmallFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
