#include "platform/ui/url_opener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/rtl/ascii_text.h"

extern char** environ;

namespace qz::ui {
namespace {

std::function<bool(const std::string&)>& Launcher() {
  static std::function<bool(const std::string&)> launcher;
  return launcher;
}

std::string FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + program;
      struct stat st;
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

// Starts `xdg-open url` detached: a child forks the launcher and exits at once, so the launcher is
// adopted by init and nothing waits for the browser. Input comes from /dev/null.
bool SpawnXdgOpen(const std::string& url) {
  std::string program = FindInPath("xdg-open");
  if (program.empty()) return false;
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                             nullptr};
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) {
      ::dup2(null_fd, STDIN_FILENO);
      if (null_fd != STDIN_FILENO) ::close(null_fd);
    }
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execve(argv[0], argv.data(), environ);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
  return url.size() > scheme.size() && url[scheme.size()] == ':' &&
         rtl::StartsWithText(url, scheme);
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  for (char ch : url) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return false;
  }
  if (HasScheme(url, "http") || HasScheme(url, "https")) {
    std::string_view rest = url.substr(url.find(':') + 1);
    return rest.size() > 2 && rest.substr(0, 2) == "//";
  }
  return HasScheme(url, "mailto");
}

bool OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) return false;
  if (Launcher()) return Launcher()(url);
  return SpawnXdgOpen(url);
}

void SetUrlLauncher(std::function<bool(const std::string& url)> launcher) {
  Launcher() = std::move(launcher);
}

}  // namespace qz::ui
