#include "tests/support/in_child.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <exception>

namespace qz::testing {
namespace {

struct Child {
  pid_t pid = -1;
  int output = -1;  // the read end of the pipe the child writes its text to
};

// A pipe whose read end reaches end of file when the parent closes the write end; {-1, -1}: none.
struct Gate {
  int read = -1;
  int write = -1;
};

// Forks a child that waits until `gate` opens, runs `work`, writes its text and exits.
Child Fork(const std::function<std::string()>& work, unsigned time_limit_seconds, Gate gate) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    if (time_limit_seconds != 0) ::alarm(time_limit_seconds);
    if (gate.write >= 0) ::close(gate.write);
    for (char byte; gate.read >= 0 && ::read(gate.read, &byte, 1) != 0;) {
    }
    std::string text;
    try {
      text = work();
    } catch (const std::exception& e) {
      text = std::string("threw: ") + e.what();
    }
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(pipe_fds[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  if (child < 0) ::close(pipe_fds[0]);
  return {child, child < 0 ? -1 : pipe_fds[0]};
}

// The child's text, once it has ended.
std::string Collect(const Child& child) {
  if (child.pid < 0) return "no child";
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(child.output, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(child.output);
  int status = 0;
  if (::waitpid(child.pid, &status, 0) != child.pid) return "no child";
  if (WIFSIGNALED(status)) return std::string("died: ") + ::strsignal(WTERMSIG(status));
  return text;
}

}  // namespace

std::string InChild(const std::function<std::string()>& work, unsigned time_limit_seconds) {
  return Collect(Fork(work, time_limit_seconds, Gate{}));
}

std::vector<std::string> InChildren(int count, const std::function<std::string(int)>& work,
                                    unsigned time_limit_seconds) {
  int gate[2];
  if (::pipe2(gate, O_CLOEXEC) != 0) return std::vector<std::string>(count, "no pipe");
  std::vector<Child> children;
  for (int i = 0; i < count; ++i) {
    children.push_back(
        Fork([&work, i] { return work(i); }, time_limit_seconds, Gate{gate[0], gate[1]}));
  }
  ::close(gate[0]);
  ::close(gate[1]);  // every child starts now
  std::vector<std::string> texts;
  for (const Child& child : children) texts.push_back(Collect(child));
  return texts;
}

}  // namespace qz::testing
