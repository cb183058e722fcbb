/*
 * Finds a launcher on PATH and runs it as a detached grandchild process. Everything that allocates
 * memory happens before the first fork, so the children make only plain system calls. The caller
 * waits just for the short-lived middle process, whose exit status reports whether the second fork
 * worked.
 */
#include "platform/ui/internal/xdg_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

// Declared at global scope, since inside the namespace it would name a different variable.
extern char** environ;

namespace qz::ui::ui_internal {
namespace {

std::string FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty PATH entry traditionally means the current directory; it is skipped here.
    if (!dir.empty()) {
      std::string candidate = dir + "/" + program;
      // Directories can carry the execute bit too, hence the test for a regular file.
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

}  // namespace

// Started detached: a child forks the launcher and exits at once, so the launcher is
// adopted by init and nothing waits for the browser. Input comes from /dev/null.
bool SpawnXdgOpen(const std::string& argument) {
  std::string program = FindInPath("xdg-open");
  if (program.empty()) return false;
  // The array borrows both strings, which must outlive it; execve does not write to them.
  std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                             const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) {
      ::dup2(null_fd, STDIN_FILENO);
      // With standard input closed, open can return descriptor 0 itself, and closing it would undo
      // the redirection.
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
  // A signal can interrupt the wait, which is then repeated; the wait also keeps the middle
  // process from staying behind as a zombie.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // The exit code means something only after a normal exit, so that is tested first.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qz::ui::ui_internal
