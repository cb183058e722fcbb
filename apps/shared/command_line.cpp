// TCommandLine: runs a child process with an argument vector and streams its output lines.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "apps/shared/FileUtils.h"
#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/output_lines.h"
#include "platform/rtl/unique_fd.h"

namespace qz {
namespace {

using setup_internal::RaiseOSError;

constexpr int kPollMilliseconds = 50;
constexpr std::size_t kReadChunk = 256;

struct Pipe {
  rtl::UniqueFd read_end, write_end;
};

void MakePipe(Pipe& pipe) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) RaiseOSError("ExecTask: ", errno);
  pipe.read_end = rtl::UniqueFd(fds[0]);
  pipe.write_end = rtl::UniqueFd(fds[1]);
}

// Reads what the pipe holds now; false once the pipe reached its end.
bool ReadAvailable(int fd, setup_internal::OutputLineSplitter& lines) {
  char buffer[kReadChunk];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      lines.Feed(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
    RaiseOSError("ExecTask: ", errno);
  }
}

std::uint32_t ExitCode(int status) {
  if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<std::uint32_t>(WTERMSIG(status));
  return 0;
}

// Waits for the child; with `block` false returns false while it still runs.
bool Reap(pid_t pid, bool block, int& status) {
  for (;;) {
    pid_t done = waitpid(pid, &status, block ? 0 : WNOHANG);
    if (done == pid) return true;
    if (done == 0) return false;
    if (errno != EINTR) RaiseOSError("ExecTask: ", errno);
  }
}

}  // namespace

std::uint32_t TCommandLine::ExecTask(const std::vector<std::string>& argv,
                                     const TOutputProc& output, bool /*oem_to_ansi*/) {
  if (argv.empty()) RaiseOSError("ExecTask: ", EINVAL);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // Children read /dev/null, so one that asks for input ends instead of waiting for ever.
  rtl::UniqueFd null_input(open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (null_input.Get() < 0) RaiseOSError("ExecTask: ", errno);
  Pipe out, exec_error;
  MakePipe(out);
  MakePipe(exec_error);

  pid_t pid = fork();
  if (pid < 0) RaiseOSError("ExecTask: ", errno);
  if (pid == 0) {
    // Only async-signal-safe calls here; the error pipe closes on a successful exec.
    if (dup2(null_input.Get(), STDIN_FILENO) < 0 || dup2(out.write_end.Get(), STDOUT_FILENO) < 0 ||
        dup2(out.write_end.Get(), STDERR_FILENO) < 0) {
      _exit(127);
    }
    execvp(args[0], args.data());
    int error = errno;
    ssize_t ignored = write(exec_error.write_end.Get(), &error, sizeof error);
    (void)ignored;
    _exit(127);
  }
  out.write_end.Reset();
  exec_error.write_end.Reset();
  null_input.Reset();

  int status = 0;
  int exec_errno = 0;
  ssize_t n;
  do {
    n = read(exec_error.read_end.Get(), &exec_errno, sizeof exec_errno);
  } while (n < 0 && errno == EINTR);
  if (n == sizeof exec_errno) {
    Reap(pid, true, status);
    RaiseOSError("ExecTask: " + argv[0] + ": ", exec_errno);
  }

  fcntl(out.read_end.Get(), F_SETFL, fcntl(out.read_end.Get(), F_GETFL) | O_NONBLOCK);
  setup_internal::OutputLineSplitter lines(output);
  bool open = true;
  try {
    while (!Reap(pid, !open, status)) {
      pollfd wait{out.read_end.Get(), POLLIN, 0};
      poll(&wait, 1, kPollMilliseconds);
      open = ReadAvailable(out.read_end.Get(), lines);
    }
    // What the child wrote before it ended is in the pipe; a grandchild that keeps the pipe open
    // does not hold us up.
    if (open) ReadAvailable(out.read_end.Get(), lines);
  } catch (...) {
    out.read_end.Reset();  // a child still writing gets EPIPE instead of blocking
    Reap(pid, true, status);
    throw;
  }
  return ExitCode(status);
}

}  // namespace qz
